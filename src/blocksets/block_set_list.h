#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "blocksets/ini_file.h"
#include "engine/figure.h"

namespace blocksets {

// The most blocks one set contributes; further blocks of a longer set are not read.
constexpr int MaxBlocksInSet = 101;

struct BlockSetEntry {
    std::string name;
    bool selected = false;
    // The folder the set was listed from, which its blocks are read from.
    std::filesystem::path folder{};
};

// A set file found in one of the block-set folders.
struct BlockSetFile {
    std::string name;              // the set name
    std::filesystem::path folder;
    std::string fileName;          // as found, with its extension
};

struct BlockSetListing {
    // Sorted by set name without regard to letter case.
    std::vector<BlockSetEntry> entries;
    // The file name (as found, with its extension) of a set file that failed its checksum.
    // Listing stopped there: entries holds what was listed before it, none of them selected.
    std::optional<std::string> damagedFile;
};

// The set files of folders, in the order a listing examines them: the folders in the order
// given, each one's files in the order the folder yields them. A set file is every file whose
// name ends in ".bxs" in any letter case, named by the file name without that ending. Left
// out: anything but a regular file (folders, FIFOs, devices, links to those or to nothing),
// files whose set name the game cannot use (isUsableSetName), and a file whose set name
// equals, letter case ignored, that of one found before it, in its own folder or an earlier
// one. A missing or unreadable folder has no files.
std::vector<BlockSetFile> findBlockSetFiles(const std::vector<std::filesystem::path>& folders);

// What a listing did to keep each set name once, so that a test can check that it grows with the
// number of files alone.
struct ListingWork {
    std::size_t nameComparisons = 0;  // one set name compared with another found before it
};
// The same, counting its work into `work`.
std::vector<BlockSetFile> findBlockSetFiles(const std::vector<std::filesystem::path>& folders, ListingWork& work);

// Sorts set files by set name in alphabetical order without regard to letter case, keeping
// the order of names that compare equal: the order of the game's list.
void sortBySetName(std::vector<BlockSetFile>& files);

// Lists the block sets of folders (in the order blockSetFolders gives; see findBlockSetFiles):
// each file is checked with CheckBlockSetCRC in the order found, and the first that fails
// stops the listing (a file too large to be a set fails too, see readBlockSetFile). Once all
// are listed, each entry's selected flag is isSelected(name). The selection and every setup
// key know a set by its name alone, so moving a file from one folder to another changes
// nothing else.
BlockSetListing FillBlockSetList(
    const std::vector<std::filesystem::path>& folders,
    const std::function<bool(const std::string& setName)>& isSelected);
// The same for a single folder.
BlockSetListing FillBlockSetList(
    const std::filesystem::path& folder,
    const std::function<bool(const std::string& setName)>& isSelected);

// False for a set name that is empty, holds a control character or a backslash, or equals
// (in any letter case) the name of another value kept beside the set flags in the settings.
bool isUsableSetName(std::string_view setName);

// The text of the message box shown for a damaged set file.
std::string blockSetErrorMessage(const std::string& fileName);

// The file of the set named setName: the first file in folder named setName + ".bxs", letter
// case ignored (the same file FillBlockSetList listed under that name).
std::optional<std::filesystem::path> findBlockSetFile(const std::filesystem::path& folder,
                                                      std::string_view setName);
// The same over folders in order: the file of the first folder that has one, the one the game
// lists when these are the folders of blockSetFolders.
std::optional<std::filesystem::path> findBlockSetFile(const std::vector<std::filesystem::path>& folders,
                                                      std::string_view setName);

// What a warning says of a set file the game does not list because it lists hidingFile, a set
// of the same name in an earlier folder, in its place.
std::string hiddenSetWarning(const std::filesystem::path& hidingFile);

// The blocks 1..Count of a set, at most MaxBlocksInSet, in number order. Missing rows or
// sections give empty cells, a missing or unreadable colour black; an empty block is still a
// block. The checksum is not verified here (the listing has done that). A set without a file
// has no blocks.
std::vector<engine::BlockShape> ReadBlockSet(const std::filesystem::path& folder,
                                             const std::string& setName);

// The blocks 1..Count of a set file already read, at most maxBlocks, by the rules of
// ReadBlockSet. The designer reads past the game's limit to show what a longer set holds.
std::vector<engine::BlockShape> readBlockSetBlocks(const IniFile& ini,
                                                   int maxBlocks = MaxBlocksInSet);

}  // namespace blocksets
