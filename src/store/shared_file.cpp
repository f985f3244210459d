/*
 * Detects that a file has changed, serialises its writers and recognises a half-written version.
 * Callers compare a stamp taken earlier with a fresh one, and compare the ending of the bytes just
 * read with the previous ending. The lock is advisory: it only holds back programs that take it
 * too.
 */
#include "store/shared_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace app {

namespace {

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

std::string reason(int error) { return std::strerror(error); }

}  // namespace

bool FileStamp::operator==(const FileStamp& other) const {
    return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
           sameTime(modified, other.modified) && sameTime(changed, other.changed);
}

FileStamp stampOf(const std::filesystem::path& file) {
    FileStamp stamp;
    struct stat status {};
    // A missing file keeps the default stamp, so two looks at an absent file compare equal.
    if (file.empty() || ::stat(file.c_str(), &status) != 0) return stamp;
    stamp.exists = true;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.size = status.st_size;
    stamp.modified = status.st_mtim;
    stamp.changed = status.st_ctim;
    return stamp;
}

std::optional<FileLock> FileLock::acquire(const std::filesystem::path& lockFile, std::string& error) {
    std::error_code folderError;
    if (lockFile.has_parent_path()) std::filesystem::create_directories(lockFile.parent_path(), folderError);
    // Without O_CLOEXEC a program started meanwhile would inherit the descriptor and could keep
    // the lock held.
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    // A lock file another user made still locks when it can only be read.
    int failure = errno;
    if (fd < 0 && failure == EACCES) {
        fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        // ENOENT here means the file could not be created, so the first error, EACCES, is the one
        // worth reporting.
        if (fd < 0 && errno != ENOENT) failure = errno;
    }
    if (fd < 0) {
        error = reason(failure);
        return std::nullopt;
    }
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        error = reason(errno);
        ::close(fd);
        return std::nullopt;
    }
    return FileLock(fd);
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

FileEnding endingOf(std::string_view content) {
    return {content.empty(), content.empty() || content.back() == '\n'};
}

bool looksUnfinished(const FileEnding& before, const FileEnding& now) {
    // A file that never ended in a newline is not taken for unfinished when it still lacks one.
    if (now.empty) return !before.empty;
    return before.endsLine && !now.endsLine;
}

}  // namespace app
