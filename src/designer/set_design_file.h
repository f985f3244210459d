#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/figure.h"
#include "toolkit/color.h"

namespace designer {

// A block set as the designer edits it: its name and its blocks in number order.
struct BlockSetDesign {
    std::string name;
    std::vector<engine::BlockShape> blocks;

    bool operator==(const BlockSetDesign&) const = default;
};

// How many blocks the designer reads from a file whose Count claims more than the game reads,
// so that such a set can be seen and cut down. Sections past it are not visited.
constexpr int DesignerReadLimit = 999;

struct OpenedBlockSet {
    BlockSetDesign design;
    // What is wrong with the file, one plain sentence each; empty for a sound set. Saving
    // writes the set as it was read, signed, which repairs every one of them.
    std::vector<std::string> problems;
};

// Reads a set file by the game's own reading rules. Nothing when the file cannot be read
// (error then tells why).
std::optional<OpenedBlockSet> openBlockSetFile(const std::filesystem::path& path,
                                               std::string& error);

// The text of a set file in the layout of the shipped sets ([GENERAL] with Count, Name and
// CRC, then [BLOCK1] ... with ROW0 to ROW4 and COLOR), signed with the game's checksum.
std::string blockSetFileText(const BlockSetDesign& design);

// Writes the signed text to path through the atomic writer, replacing any file there at once or
// not at all. A path that is a link, as picked in the Save dialog, is the player's choice: the
// file it points to is replaced and the link stays.
bool saveBlockSetFile(const std::filesystem::path& path, const BlockSetDesign& design);

// The colours of the blocks of every set the game lists in folder, each once, in the order
// the sets are listed and their blocks numbered: the shipped sets' colours, offered to the
// player. A folder with a damaged set offers those listed before it.
std::vector<tk::TColor> colorsOfSetsIn(const std::filesystem::path& folder);

}  // namespace designer
