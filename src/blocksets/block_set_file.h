#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace blocksets {

// The largest set file read. A full set of 101 blocks takes about 10 KB; anything far beyond
// that is not a block set, and reading it whole would only cost memory.
constexpr std::uintmax_t MaxBlockSetFileBytes = 1024 * 1024;

// True for a path that names a regular file, following symlinks; a FIFO, a device, a folder, a
// socket or a dangling link is none. Asking never opens the file, so it never blocks.
bool isRegularFile(const std::filesystem::path& path);

struct BlockSetFileBytes {
    std::optional<std::string> bytes;  // the whole file, or nothing when it was refused
    std::string problem;               // why it was refused, for a message: "not a regular
                                       // file", "larger than 1 MiB" or the system's reason
};

// Reads a set file whole through tk::readSuppliedFile, at most MaxBlockSetFileBytes long. The
// only way a set file is read, by the game and by the tool alike.
BlockSetFileBytes readBlockSetFile(const std::filesystem::path& path);

}  // namespace blocksets
