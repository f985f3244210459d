#pragma once
// Runs a piece of a test in a child process: a store killed mid-write, a second writer, a user
// without root's right to read every file.
#include <pwd.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

namespace testing_support {

// Starts body in a forked child, which exits with body's result; returns the child's id.
inline pid_t startChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    return child;
}

// The child's exit code, or -1 when it did not exit normally.
inline int waitForChild(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

inline int runInChild(const std::function<int()>& body) { return waitForChild(startChild(body)); }

// Drops root's rights in a child to those of "nobody", so that file permissions hold for it;
// an ordinary user keeps their own. False when the rights could not be dropped.
inline bool dropToUnprivilegedUser() {
    if (::geteuid() != 0) return true;
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) return false;
    return ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0;
}

}  // namespace testing_support
