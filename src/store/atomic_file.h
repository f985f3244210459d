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

// What a write does when the name it is given is a symbolic link.
enum class LinkAtFile {
    // The link is the owner's choice (a dotfile manager's link to the settings, a link the player
    // named or picked in a dialog): its target is replaced and the link stays.
    Follow,
    // The name is the writer's own to place (a copy made into a folder): a link there is refused,
    // and one planted while the file is written is replaced by the rename, never written through.
    Refuse,
};

// Replaces `file` with `content` so that a reader, or a crash, sees either the old file or the
// whole new one: "<target>.tmp" beside the target is written, flushed to disk and renamed over
// it, and the folder is flushed. The temporary file is always created anew (exclusively, and
// never through a link: whatever was left at its name is removed first), so a link planted
// there is never followed. The new file keeps the old one's mode and, where the process may set
// it, its owner. The temporary file has one fixed name, so writes of one file must not overlap
// (the settings store holds its lock); one left by a killed writer is replaced by the next write.
// False, with the reason in `error`, when any step fails: the old file is then untouched and no
// temporary file is left behind. Missing parent folders are created. Never throws.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view content, std::string& error,
                         const WriteFunction& write = {}, LinkAtFile link = LinkAtFile::Follow);
// The same for a caller that needs no reason.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view content);

}  // namespace app
