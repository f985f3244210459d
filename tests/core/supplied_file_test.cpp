// The one way the game reads a file it did not write: whatever stands in the file's place, the
// reader never blocks, never reads without end, and tells a missing file from a refused one.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>

#include "child_process.h"
#include "fifo_watchdog.h"
#include "temp_folder.h"
#include "toolkit/supplied_file.h"

namespace fs = std::filesystem;
using testing_support::FifoWatchdog;
using tk::SuppliedFile;

namespace {

constexpr std::uintmax_t kLimit = 16;
const std::string kContent = "sixteen bytes!!!";  // exactly at the limit

TEST(SuppliedFile, OnlyARegularFileWithinTheLimitIsReadAndAnythingElseIsMissingOrRefused) {
    TempFolder folder;
    const fs::path dir = folder.path();
    folder.write("good", kContent);
    folder.write("large", kContent + "!");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    fs::create_symlink(dir / "good", dir / "to-good");
    fs::create_symlink(dir / "fifo", dir / "to-fifo");
    fs::create_symlink("/dev/zero", dir / "to-zero");
    fs::create_symlink(dir / "nothing", dir / "dangling");

    using Outcome = SuppliedFile::Outcome;
    struct Case {
        const char* name;
        Outcome outcome;
        const char* problem;
    };
    const Case cases[] = {
        {"good", Outcome::Usable, ""},
        {"to-good", Outcome::Usable, ""},
        {"large", Outcome::Refused, "larger than 16 bytes"},
        {"folder", Outcome::Refused, "Is a directory"},
        {"fifo", Outcome::Refused, "not a regular file"},
        {"to-fifo", Outcome::Refused, "not a regular file"},
        {"to-zero", Outcome::Refused, "not a regular file"},
        {"missing", Outcome::Missing, "No such file or directory"},
        {"dangling", Outcome::Missing, "No such file or directory"},
        {"good/inside", Outcome::Missing, "Not a directory"},
    };
    FifoWatchdog watchdog(dir / "fifo");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SuppliedFile read = tk::readSuppliedFile(dir / c.name, kLimit);
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_EQ(read.bytes, c.outcome == Outcome::Usable ? kContent : "");
        const SuppliedFile checked = tk::checkSuppliedFile(dir / c.name, kLimit);
        EXPECT_EQ(checked.outcome, c.outcome);
        EXPECT_EQ(checked.problem, c.problem);
        EXPECT_EQ(checked.bytes, "") << "checking reads nothing";
    }
    EXPECT_FALSE(watchdog.stop()) << "a reader blocked on the FIFO";
}

TEST(SuppliedFile, AFileWithoutTheRightToReadItIsRefused) {
    TempFolder folder;
    fs::permissions(folder.path(), fs::perms::all);  // reachable for "nobody"
    const fs::path file = folder.write("closed", kContent);
    fs::permissions(file, fs::perms::none);
    // Root reads every file: the reader runs as an ordinary user.
    const int result = testing_support::runInChild([&] {
        if (!testing_support::dropToUnprivilegedUser()) return 10;
        const SuppliedFile read = tk::readSuppliedFile(file, kLimit);
        return read.outcome == SuppliedFile::Outcome::Refused && read.problem == "Permission denied" ? 0 : 1;
    });
    if (result == 10) GTEST_SKIP() << "running as root, and the rights of \"nobody\" could not be taken";
    EXPECT_EQ(result, 0);
}

}  // namespace
