/*
 * Supports sharing one file with other programs: a stamp tells whether the file changed, a read
 * returns the whole content or a reason, and an flock-based lock keeps writers apart. Failures
 * come back as values, with the text of errno where the system gave one. The last two functions
 * compare how the content ended before and now, to spot a write caught halfway.
 */
#include "app/shared_file.h"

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

// A file that cannot be examined gives the default stamp, so two failed looks compare equal and
// count as no change.
FileStamp stampOf(const std::filesystem::path& file) {
    FileStamp stamp;
    struct stat status {};
    if (file.empty() || ::stat(file.c_str(), &status) != 0) return stamp;
    stamp.exists = true;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.size = status.st_size;
    stamp.modified = status.st_mtim;
    stamp.changed = status.st_ctim;
    return stamp;
}

FileRead readWholeFile(const std::filesystem::path& file) {
    FileRead result;
    // Non-blocking, so that a pipe in the file's place cannot hold the game up.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A folder on the way that is not a folder still means there is no file.
        if (errno != ENOENT && errno != ENOTDIR) {
            result.outcome = FileRead::Outcome::Unreadable;
            result.error = reason(errno);
        }
        return result;
    }
    result.outcome = FileRead::Outcome::Unreadable;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        result.error = reason(errno);
    } else if (S_ISDIR(status.st_mode)) {
        result.error = reason(EISDIR);
    } else if (!S_ISREG(status.st_mode)) {
        result.error = "not a regular file";
    } else {
        // The size is only a hint for the allocation. The loop reads until end of file, so a file
        // that grows or shrinks meanwhile is still taken as far as it goes.
        result.content.reserve(static_cast<std::size_t>(status.st_size));
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                result.error = reason(errno);
                break;
            }
            if (got == 0) {
                result.outcome = FileRead::Outcome::Read;
                break;
            }
            result.content.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    // A read that failed partway must not pass its first part off as the content.
    if (result.outcome != FileRead::Outcome::Read) result.content.clear();
    return result;
}

std::optional<FileLock> FileLock::acquire(const std::filesystem::path& lockFile, std::string& error) {
    std::error_code folderError;
    // A failure here is not reported by itself: the open below then fails and supplies the reason.
    if (lockFile.has_parent_path()) std::filesystem::create_directories(lockFile.parent_path(), folderError);
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    // A lock file another user made still locks when it can only be read.
    int failure = errno;
    if (fd < 0 && failure == EACCES) {
        fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        // If the file is simply not there, the first error stays: being refused its creation says
        // more than "no such file".
        if (fd < 0 && errno != ENOENT) failure = errno;
    }
    if (fd < 0) {
        error = reason(failure);
        return std::nullopt;
    }
    // The lock belongs to this open of the file, so a second acquire in the same process waits
    // too. Never acquire again while holding it.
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

// From "a=1\n" to "a=" is unfinished, and so is any content that became empty. A file that already
// lacked its final newline gives no such hint.
bool looksUnfinished(const FileEnding& before, const FileEnding& now) {
    if (now.empty) return !before.empty;
    return before.endsLine && !now.endsLine;
}

}  // namespace app
