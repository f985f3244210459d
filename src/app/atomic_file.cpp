/*
 * Replaces a file by writing the content to a new temporary beside it and renaming that over the
 * target. The data is synced before the rename, so the name never moves to content that has not
 * been flushed, and the folder is synced afterwards. Failures, including exceptions, are reported
 * as false.
 */
#include "app/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

namespace app {

namespace {

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take only part of the data; the loop goes on with the rest.
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Creates a fresh temporary file beside `file`; -1 when none can be created.
int createTemporary(const std::filesystem::path& file, std::filesystem::path& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = file;
        temporary += "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // O_EXCL refuses a name already in use, and only that case is worth another number; other
        // errors end the search at once.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Makes the rename itself durable; a folder that cannot be synced costs nothing but that.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& file, std::string_view content) {
    try {
        if (file.empty()) return false;
        const std::filesystem::path folder = file.parent_path();
        std::error_code error;
        // The error is ignored because creating the temporary fails anyway if the folder is
        // missing.
        if (!folder.empty()) std::filesystem::create_directories(folder, error);

        std::filesystem::path temporary;
        const int fd = createTemporary(file, temporary);
        if (fd < 0) return false;
        bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
        // close() stands first so that the descriptor is released even after a failed write.
        ok = (::close(fd) == 0) && ok;
        ok = ok && ::rename(temporary.c_str(), file.c_str()) == 0;
        if (!ok) {
            ::unlink(temporary.c_str());
            return false;
        }
        syncFolder(folder);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace app
