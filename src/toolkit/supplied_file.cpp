#include "toolkit/supplied_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace tk {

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

SuppliedFile refused(std::string problem) { return {SuppliedFile::Outcome::Refused, {}, std::move(problem)}; }

// A name that leads nowhere is a missing file; any other failure is the file's own.
SuppliedFile failed(int error) {
    const bool missing = error == ENOENT || error == ENOTDIR;
    return {missing ? SuppliedFile::Outcome::Missing : SuppliedFile::Outcome::Refused, {}, std::strerror(error)};
}

SuppliedFile tooLarge(std::uintmax_t maxBytes) {
    constexpr std::uintmax_t MiB = 1024 * 1024;
    return refused("larger than " + (maxBytes % MiB == 0 ? std::to_string(maxBytes / MiB) + " MiB"
                                                         : std::to_string(maxBytes) + " bytes"));
}

// Why the file described is not read, or nothing when it may be.
std::optional<SuppliedFile> refusal(const struct stat& info, std::uintmax_t maxBytes) {
    if (S_ISDIR(info.st_mode)) return refused(std::strerror(EISDIR));
    if (!S_ISREG(info.st_mode)) return refused("not a regular file");
    if (std::uintmax_t(info.st_size) > maxBytes) return tooLarge(maxBytes);
    return std::nullopt;
}

// Opens the file when it may be read and tells its size; `result` says why not otherwise.
int openChecked(const std::filesystem::path& path, std::uintmax_t maxBytes, SuppliedFile& result, off_t& size) {
    // Looked at before it is opened: opening a device can have effects of its own.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        result = failed(errno);
        return -1;
    }
    if (auto refusedFile = refusal(info, maxBytes)) {
        result = std::move(*refusedFile);
        return -1;
    }
    // Non-blocking, and checked again once open, in case the name was swapped in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result = failed(errno);
        return -1;
    }
    if (::fstat(fd, &info) != 0) {
        result = failed(errno);
    } else if (auto refusedFile = refusal(info, maxBytes)) {
        result = std::move(*refusedFile);
    } else {
        result = {SuppliedFile::Outcome::Usable, {}, {}};
        size = info.st_size;
        return fd;
    }
    ::close(fd);
    return -1;
}

}  // namespace

SuppliedFile readSuppliedFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    SuppliedFile result;
    off_t size = 0;
    const FileDescriptor file(openChecked(path, maxBytes, result, size));
    if (file.get() < 0) return result;
    result.bytes.reserve(std::size_t(size));
    // Reads up to one byte past the limit, so that a file that grew since it was looked at is
    // caught.
    char buffer[65536];
    for (;;) {
        const std::size_t wanted = std::min<std::uintmax_t>(sizeof buffer, maxBytes + 1 - result.bytes.size());
        const ssize_t got = ::read(file.get(), buffer, wanted);
        if (got < 0) {
            if (errno == EINTR) continue;
            return failed(errno);
        }
        if (got == 0) return result;
        result.bytes.append(buffer, std::size_t(got));
        if (result.bytes.size() > maxBytes) return tooLarge(maxBytes);
    }
}

SuppliedFile checkSuppliedFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    SuppliedFile result;
    off_t size = 0;
    const FileDescriptor file(openChecked(path, maxBytes, result, size));
    return result;
}

}  // namespace tk
