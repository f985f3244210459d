#pragma once
#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// What the settings store needs of a file that other programs share with it, besides reading it
// (tk::readSuppliedFile): telling whether it changed, and an exclusive lock among its writers.
namespace app {

// One version of a file on disk (through its links): a replacement or an edit changes it.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const FileStamp& other) const;
};

FileStamp stampOf(const std::filesystem::path& file);

// An exclusive lock on a lock file, held while the object lives. Every writer of the store takes
// it, in this process and in others, so their read-change-replace steps never overlap.
class FileLock {
public:
    // Creates the lock file (and its folder) when missing and waits for the lock; nothing, with
    // the reason in `error`, when it cannot be taken.
    static std::optional<FileLock> acquire(const std::filesystem::path& lockFile, std::string& error);
    FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileLock& operator=(FileLock&&) = delete;
    FileLock(const FileLock&) = delete;
    ~FileLock();

private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_;
};

// How a version of the file ended, as much as telling a finished file from one that a program
// rewriting it in place (truncating it, then writing it anew) has not finished needs.
struct FileEnding {
    bool empty = true;
    bool endsLine = true;  // empty, or its last byte a newline
};

FileEnding endingOf(std::string_view content);

// Whether a file that ends as `now` does is plainly unfinished where its earlier version ended
// as `before` did: empty where that held something (truncated, not yet written), or stopping
// inside a line where that ended its last line. A writer that pauses at the end of a line leaves
// a file that looks finished; no reader can tell that one.
bool looksUnfinished(const FileEnding& before, const FileEnding& now);

}  // namespace app
