#include "blocksets/block_set_list.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "blocksets/block_set_crc.h"
#include "blocksets/block_set_file.h"
#include "blocksets/ini_file.h"
#include "blocksets/ini_lines.h"
#include "store/store_contents.h"

namespace blocksets {

namespace {

constexpr std::string_view kExtension = ".bxs";

// Value names the settings store keeps in the same key as the set flags; a set with one of
// these names would share that value, so such a set is not offered at all.
constexpr std::array<std::string_view, 23> kReservedNames = {
    "Sound", "Music", "Next", "Left", "Top", "MIDI", "TWVis", "TWLeft", "TWTop", "DropSpeed",
    "Resample", "DAOxyg", "CurrSetup", "BWidth", "BHeight", "FFrom", "FTo", "FWith", "DisBlock",
    "AppBlock", "Insects", "Name", "CRC"};

// Bytes are compared unsigned, so those above 0x7F sort after the ASCII letters whether or not the
// platform's char is signed.
bool lessIgnoringCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(foldCase(x)) < static_cast<unsigned char>(foldCase(y));
    });
}

// The set name of a directory entry, or nothing when the entry is not a set file. Only a
// regular file is one: a FIFO would block the reader, a device could feed it without end.
std::optional<std::string> setNameOf(const std::filesystem::directory_entry& entry) {
    const std::string fileName = entry.path().filename().string();
    if (fileName.size() < kExtension.size()) return std::nullopt;
    const std::size_t stem = fileName.size() - kExtension.size();
    if (!equalsIgnoringCase(std::string_view(fileName).substr(stem), kExtension))
        return std::nullopt;
    if (!isRegularFile(entry.path())) return std::nullopt;
    return fileName.substr(0, stem);
}

// The entries of folder in the order the folder yields them; nothing when it cannot be read.
std::vector<std::filesystem::directory_entry> folderEntries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::directory_entry> entries;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    // An error while opening or advancing ends the loop without throwing; entries collected before
    // it are kept.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error))
        entries.push_back(*it);
    return entries;
}

}  // namespace

bool isUsableSetName(std::string_view setName) {
    if (setName.empty()) return false;
    for (char c : setName) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '\\') return false;
    }
    // A set file "Music.bxs", for example, would read its selected flag from the "Music" setting
    // and overwrite that setting when the flag is stored.
    return std::none_of(kReservedNames.begin(), kReservedNames.end(),
                        [&](std::string_view reserved) {
                            return equalsIgnoringCase(setName, reserved);
                        });
}

std::vector<BlockSetFile> findBlockSetFiles(const std::vector<std::filesystem::path>& folders) {
    ListingWork work;
    return findBlockSetFiles(folders, work);
}

std::vector<BlockSetFile> findBlockSetFiles(const std::vector<std::filesystem::path>& folders, ListingWork& work) {
    // Names found so far in their case-folded form, which two names share exactly when
    // equalsIgnoringCase holds for them: one look-up per file, however many came before it.
    const auto sameName = [&work](const std::string& a, const std::string& b) {
        ++work.nameComparisons;
        return a == b;
    };
    std::unordered_set<std::string, std::hash<std::string>, decltype(sameName)> found(0, {}, sameName);
    std::vector<BlockSetFile> files;
    for (const std::filesystem::path& folder : folders) {
        if (folder.empty()) continue;
        for (const auto& entry : folderEntries(folder)) {
            const auto name = setNameOf(entry);
            if (!name || !isUsableSetName(*name) || !found.insert(app::foldedName(*name)).second) continue;
            files.push_back(BlockSetFile{*name, folder, entry.path().filename().string()});
        }
    }
    return files;
}

void sortBySetName(std::vector<BlockSetFile>& files) {
    std::stable_sort(files.begin(), files.end(), [](const BlockSetFile& a, const BlockSetFile& b) {
        return lessIgnoringCase(a.name, b.name);
    });
}

BlockSetListing FillBlockSetList(
    const std::vector<std::filesystem::path>& folders,
    const std::function<bool(const std::string& setName)>& isSelected) {
    BlockSetListing listing;
    std::vector<BlockSetFile> passed;
    for (const BlockSetFile& file : findBlockSetFiles(folders)) {
        // The check runs in folder order, before sorting, so the damaged file reported is the
        // first one met and not the first alphabetically.
        if (!CheckBlockSetCRC(file.folder, file.fileName)) {
            listing.damagedFile = file.fileName;
            break;
        }
        passed.push_back(file);
    }
    sortBySetName(passed);
    for (const BlockSetFile& file : passed)
        listing.entries.push_back(BlockSetEntry{file.name, false, file.folder});
    // After a damaged file isSelected is not even called, and the entries keep their default of
    // false. An empty function likewise leaves everything unselected.
    if (isSelected && !listing.damagedFile)
        for (BlockSetEntry& entry : listing.entries) entry.selected = isSelected(entry.name);
    return listing;
}

BlockSetListing FillBlockSetList(
    const std::filesystem::path& folder,
    const std::function<bool(const std::string& setName)>& isSelected) {
    return FillBlockSetList(std::vector<std::filesystem::path>{folder}, isSelected);
}

std::string blockSetErrorMessage(const std::string& fileName) {
    return "Error opening block set " + fileName +
           ".\rIncorrect CRC. Try to reinstall program or block set...\r"
           "If this won't help remove this block set...";
}

std::string hiddenSetWarning(const std::filesystem::path& hidingFile) {
    return "the game lists the set of this name from " + hidingFile.string() + " instead";
}

std::optional<std::filesystem::path> findBlockSetFile(const std::filesystem::path& folder,
                                                      std::string_view setName) {
    // Walks the folder in the same order as findBlockSetFiles, so that of "a.bxs" and "A.bxs" both
    // pick the same file.
    for (const auto& entry : folderEntries(folder)) {
        const auto name = setNameOf(entry);
        if (name && equalsIgnoringCase(*name, setName)) return entry.path();
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> findBlockSetFile(const std::vector<std::filesystem::path>& folders,
                                                      std::string_view setName) {
    for (const std::filesystem::path& folder : folders)
        if (auto file = findBlockSetFile(folder, setName)) return file;
    return std::nullopt;
}

std::vector<engine::BlockShape> ReadBlockSet(const std::filesystem::path& folder,
                                             const std::string& setName) {
    const auto file = findBlockSetFile(folder, setName);
    if (!file) return {};
    return readBlockSetBlocks(IniFile::load(*file));
}

std::vector<engine::BlockShape> readBlockSetBlocks(const IniFile& ini, int maxBlocks) {
    std::vector<engine::BlockShape> blocks;
    // A negative Count gives no blocks, and a Count of 150 gives 101 with the default limit.
    // maxBlocks must not be negative, since clamp needs its lower bound to be no greater than its
    // upper.
    const int count = std::clamp(ini.readInteger("GENERAL", "Count", 0), 0, maxBlocks);
    for (int k = 1; k <= count; ++k) {
        const std::string section = "BLOCK" + std::to_string(k);
        engine::BlockShape block;
        for (int r = 0; r <= 4; ++r) {
            const std::string row = ini.readString(section, "ROW" + std::to_string(r), "00000");
            // Only the character '1' fills a cell. Characters past the fifth are ignored, and a
            // shorter row leaves its remaining cells as the new BlockShape had them: "01" fills
            // just the second cell of the row.
            for (std::size_t y = 0; y < 5 && y < row.size(); ++y) block.Cells[r][y] = row[y] == '1';
        }
        // The format's colour is 0x00BBGGRR; a stray high byte is dropped so that no block can
        // pass for one of the toolkit's system colours.
        block.Color = tk::TColor(ini.readInteger(section, "COLOR", 0)) & 0xFFFFFFu;
        blocks.push_back(block);
    }
    return blocks;
}

}  // namespace blocksets
