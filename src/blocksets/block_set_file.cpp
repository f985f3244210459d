#include "blocksets/block_set_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace blocksets {

namespace {

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

BlockSetFileBytes refused(std::string problem) { return {std::nullopt, std::move(problem)}; }

std::string tooLarge() {
    return "larger than " + std::to_string(MaxBlockSetFileBytes >> 20) + " MiB";
}

}  // namespace

bool isRegularFile(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

BlockSetFileBytes readBlockSetFile(const std::filesystem::path& path) {
    // Looked at before it is opened: opening a device or a FIFO can block or have effects.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return refused(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return refused("not a regular file");
    if (std::uintmax_t(info.st_size) > MaxBlockSetFileBytes) return refused(tooLarge());

    // Non-blocking, and checked again once open, in case the name was swapped in between.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) return refused(std::strerror(errno));
    if (::fstat(file.get(), &info) != 0) return refused(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return refused("not a regular file");

    // Read up to one byte past the cap, so a file that grew since it was looked at is caught.
    std::string bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return refused(std::strerror(errno));
        }
        if (got == 0) break;
        bytes.append(buffer, std::size_t(got));
        if (bytes.size() > MaxBlockSetFileBytes) return refused(tooLarge());
    }
    return {std::move(bytes), {}};
}

}  // namespace blocksets
