#pragma once
#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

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

}  // namespace app
