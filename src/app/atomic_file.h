#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace app {

// Writes bytes to a file descriptor as ::write does: the count written, or -1 with errno set.
// Tests put a failing one in to play a full disk.
using WriteFunction = std::function<long(int fd, const char* data, std::size_t size)>;

// The file a path finally names, following symbolic links (also a link to a file not there yet),
// so that a write through a link updates the link's target and the link stays.
std::filesystem::path followLinks(const std::filesystem::path& file);

// Replaces `file` (through its links) with `content` so that a reader, or a crash, sees either
// the old file or the whole new one: "<target>.tmp" beside the target is written, flushed to
// disk and renamed over it, and the folder is flushed. The new file keeps the old one's mode and,
// where the process may set it, its owner. The temporary file has one fixed name, so writes of
// one file must not overlap (the settings store holds its lock); one left by a killed writer is
// replaced by the next write.
// False, with the reason in `error`, when any step fails: the old file is then untouched and no
// temporary file is left behind. Missing parent folders are created. Never throws.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view content, std::string& error,
                         const WriteFunction& write = {});
// The same for a caller that needs no reason.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view content);

}  // namespace app
