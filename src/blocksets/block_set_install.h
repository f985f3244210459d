#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace blocksets {

struct InstallBlockSetResult {
    bool ok = false;
    bool signedCopy = false;             // the copy was signed (the file itself did not pass)
    std::filesystem::path installedAs;   // the file written in the player's folder
    std::int32_t crc = 0;                // the checksum the copy carries
    std::string error;                   // why it was not installed, when not ok
};

// Copies the set file `file` into the player's block-set folder (made when missing), where
// the game lists it. The copy must pass the checksum: a file that does not is refused, unless
// signIfNeeded, when the copy (never the file itself) is signed. The set's name must end in
// ".bxs" and be one the game lists. A file of the same set name already in the folder, in
// any letter case, is replaced in place, so the folder never holds two files of one set. A
// symbolic link of the set's name in the folder is refused and left as it is.
InstallBlockSetResult installBlockSet(const std::filesystem::path& file,
                                      const std::filesystem::path& playerFolder,
                                      bool signIfNeeded);

}  // namespace blocksets
