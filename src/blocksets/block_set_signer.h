#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace blocksets {

struct SignedBlockSet {
    std::string text;         // the file's text carrying the right "CRC"
    std::int32_t crc = 0;     // the checksum written
    bool changed = false;     // false when the text already carried it
    bool isBlockSet = true;   // false: no GENERAL section, nothing signed and text empty
};

// Gives a set file's text the right "CRC" value and leaves every other byte as it was:
// - the value of the "CRC" key that the game reads (the first in a GENERAL section) is
//   replaced, inside its quotation marks if it has them;
// - without such a key, a "CRC=" line follows the last key line of the first GENERAL
//   section (or its header, when it has no keys);
// - without a GENERAL section the text is no block set (the header may be misspelt, or the
//   file is something else): nothing is added, since a GENERAL holding only a CRC would turn
//   it into a valid set of no blocks.
// An added line uses the file's own line break (the first one found; "\n" in a file without
// one).
SignedBlockSet signBlockSetText(std::string_view text);

struct SignFileResult {
    bool ok = false;          // false: not read (see readBlockSetFile), not a block set, or not
                              // written; error tells which
    bool changed = false;     // the file was rewritten
    std::int32_t crc = 0;
    std::string error;
};

// Signs a set file in place. A file that needs no change is not written; otherwise it is
// replaced through the atomic writer (keeping its permissions), so an interrupted run never
// leaves half a file behind. A path that is a link signs the set the link points to.
SignFileResult signBlockSetFile(const std::filesystem::path& path);

}  // namespace blocksets
