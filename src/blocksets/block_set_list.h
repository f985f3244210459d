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
};

struct BlockSetListing {
    // Sorted by set name without regard to letter case.
    std::vector<BlockSetEntry> entries;
    // The file name (as found, with its extension) of a set file that failed its checksum.
    // Listing stopped there: entries holds what was listed before it, none of them selected.
    std::optional<std::string> damagedFile;
};

// Lists the block sets in folder: every file whose name ends in ".bxs" in any letter case,
// named by the file name without that ending. Each file is checked with CheckBlockSetCRC in
// the order the folder yields them; the first that fails stops the listing. Not listed, and
// not checked: folders, files whose set name the game cannot use (isUsableSetName), and a
// file whose set name differs only in letter case from one found before it. Once all are
// listed, each entry's selected flag is isSelected(name). A missing folder lists nothing.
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
