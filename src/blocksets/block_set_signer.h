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
};

// Gives a set file's text the right "CRC" value and leaves every other byte as it was:
// - the value of the "CRC" key that the game reads (the first in a GENERAL section) is
//   replaced, inside its quotation marks if it has them;
// - without such a key, a "CRC=" line follows the last key line of the first GENERAL
//   section (or its header, when it has no keys);
// - without a GENERAL section, one holding only "CRC=" is added at the end.
// Added lines use the file's own line break (the first one found; "\n" in a file without
// one).
SignedBlockSet signBlockSetText(std::string_view text);

struct SignFileResult {
    bool ok = false;          // false: the file could not be read or written (see error)
    bool changed = false;     // the file was rewritten
    std::int32_t crc = 0;
    std::string error;
};

// Signs a set file in place. A file that needs no change is not written; otherwise the new
// text goes to a temporary file beside it, which then replaces the file (keeping its
// permissions), so an interrupted run never leaves half a file behind.
SignFileResult signBlockSetFile(const std::filesystem::path& path);

}  // namespace blocksets
