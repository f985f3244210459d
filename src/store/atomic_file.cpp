#include "store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace app {

namespace {

bool writeAll(int fd, std::string_view content, const WriteFunction& write) {
    while (!content.empty()) {
        const long written = write ? write(fd, content.data(), content.size())
                                   : ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced costs nothing but that.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A fresh temporary file with the identity the replaced file had: its mode, and its owner where
// the process may give it. A new file gets the default mode of the process.
int createTemporary(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    struct stat old {};
    // The target as named: a link there is not a file whose mode is kept.
    const bool replacing = ::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    // Whatever stands at the name goes first: a leftover of a killed writer, or a link planted
    // there, which is removed and never followed.
    ::unlink(temporary.c_str());
    // Until its mode is set the file is readable by its owner alone.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                          replacing ? 0600 : 0666);
    if (fd < 0 || !replacing) return fd;
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        // Only the group may change for an ordinary user, and only to one of theirs. Where
        // it may not either, the new file stays the writer's own.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        }
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) {
        const int saved = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        errno = saved;
        return -1;
    }
    return fd;
}

}  // namespace

std::filesystem::path followLinks(const std::filesystem::path& file) {
    std::filesystem::path current = file;
    // As many steps as the system allows; a loop then fails at the write with ELOOP.
    for (int step = 0; step < 40; ++step) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, error))) return current;
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error) return current;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current;
}

bool writeFileAtomically(const std::filesystem::path& file, std::string_view content, std::string& error,
                         const WriteFunction& write, LinkAtFile link) {
    try {
        if (file.empty()) {
            error = "no folder to write in";
            return false;
        }
        struct stat named {};
        if (link == LinkAtFile::Refuse && ::lstat(file.c_str(), &named) == 0 && S_ISLNK(named.st_mode)) {
            error = "it is a symbolic link";
            return false;
        }
        const std::filesystem::path target = link == LinkAtFile::Follow ? followLinks(file) : file;
        const std::filesystem::path folder = target.parent_path();
        std::error_code folderError;
        if (!folder.empty()) std::filesystem::create_directories(folder, folderError);

        std::filesystem::path temporary = target;
        temporary += ".tmp";
        const int fd = createTemporary(temporary, target);
        if (fd < 0) {
            error = std::strerror(errno);
            return false;
        }
        bool ok = writeAll(fd, content, write) && ::fsync(fd) == 0;
        int saved = errno;
        if (::close(fd) != 0 && ok) {
            ok = false;
            saved = errno;
        }
        if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
            ok = false;
            saved = errno;
        }
        if (!ok) {
            ::unlink(temporary.c_str());
            error = std::strerror(saved);
            return false;
        }
        syncFolder(folder);
        return true;
    } catch (const std::exception& failure) {
        error = failure.what();
        return false;
    }
}

bool writeFileAtomically(const std::filesystem::path& file, std::string_view content) {
    std::string error;
    return writeFileAtomically(file, content, error);
}

}  // namespace app
