// A settings file the store cannot read, a disk that fills up, and a file far larger than the
// game ever writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "child_process.h"
#include "store/settings_store.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using app::SettingsStore;

namespace {

std::vector<std::string> folderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Everything the game writes in a run, into a store whose file it must not touch.
void writeAsAGameWould(SettingsStore& store) {
    store.WriteBool("", "Sound", false);
    store.CreateSection("Setup0");
    store.RenameSection("Setup0", "Setup1");
    SettingsStore::Batch batch(store);
    store.WriteString("HS102000 0 0 04-block", "HSPl1", "Bob");
    store.DeleteSection("HS102000 0 0 04-block");
}

TEST(SettingsStoreFaults, AFileThatExistsButCannotBeReadIsNeverReplaced) {
    static constexpr std::uintmax_t kTooLarge = 64 * 1024 * 1024 + 1;  // sparse: it takes no room
    const std::string stored = "Sound=1\n[HS102000 0 0 04-block]\nHSPl1=Ada\nHSSc1=42\n";
    struct Case {
        const char* what;
        std::function<void(const fs::path& file)> make;
        const char* reason;
        std::function<bool(const fs::path& file)> untouched;
    };
    const Case cases[] = {
        // Root reads every file: the store runs as an ordinary user, who may write the folder.
        {"a file without read permission",
         [&](const fs::path& file) {
             std::ofstream(file) << stored;
             fs::permissions(file, fs::perms::none);
         },
         "Permission denied",
         [&](const fs::path& file) {
             const bool closed = fs::status(file).permissions() == fs::perms::none;
             fs::permissions(file, fs::perms::owner_read);
             std::ifstream in(file);
             return closed && std::string(std::istreambuf_iterator<char>(in), {}) == stored;
         }},
        {"a folder in its place",
         [](const fs::path& file) { fs::create_directories(file / "inside"); },
         "Is a directory",
         [](const fs::path& file) { return fs::is_directory(file / "inside"); }},
        {"a pipe in its place, which nobody writes",
         [](const fs::path& file) { ::mkfifo(file.c_str(), 0666); },
         "not a regular file",
         [](const fs::path& file) { return fs::is_fifo(file); }},
        {"a link to a device that never ends",
         [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
         "not a regular file",
         [](const fs::path& file) { return fs::is_symlink(file) && fs::read_symlink(file) == "/dev/zero"; }},
        {"a file far larger than the game ever writes",
         [&](const fs::path& file) {
             std::ofstream(file) << stored;
             fs::resize_file(file, kTooLarge);
         },
         "larger than 64 MiB",
         [](const fs::path& file) { return fs::file_size(file) == kTooLarge; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        fs::permissions(folder.path(), fs::perms::all);  // reachable and writable for "nobody"
        const fs::path file = folder.path() / "Brixel.ini";
        c.make(file);
        const int result = testing_support::runInChild([&] {
            ::alarm(20);  // a store that waits on the pipe fails the test instead of hanging it
            if (!testing_support::dropToUnprivilegedUser()) return 10;
            SettingsStore store(file);
            if (store.unreadableReason() != c.reason) return 11;
            if (store.ReadBool("", "Sound", false)) return 12;  // defaults in memory
            writeAsAGameWould(store);
            if (store.ReadBool("", "Sound", true) || !store.SectionExists("Setup1")) return 13;
            return store.lastWriteFailed() ? 14 : 0;
        });
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(c.untouched(file));
        EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"Brixel.ini"});
    }
}

TEST(SettingsStoreFaults, AFileThatBecomesUnreadableWhileTheGameRunsIsNotReplacedEither) {
    TempFolder folder;
    const fs::path file = folder.write("Brixel.ini", "Sound=1\n");
    SettingsStore store(file);
    fs::remove(file);
    fs::create_directories(file / "inside");  // root reads every file, but no folder as one
    store.WriteBool("", "Sound", false);
    EXPECT_EQ(store.lastWriteError(), "cannot read it: Is a directory");
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_FALSE(store.ReadBool("", "Sound", true));
}

// ::write on a disk with `room` bytes left, shared by every write until it is made larger.
struct FillingDisk {
    long room = -1;  // unlimited
    app::WriteFunction write() {
        return [this](int fd, const char* data, std::size_t size) -> long {
            if (room < 0) return ::write(fd, data, size);
            if (room == 0) {
                errno = ENOSPC;
                return -1;
            }
            const long written = ::write(fd, data, std::min<std::size_t>(size, static_cast<std::size_t>(room)));
            if (written > 0) room -= written;
            return written;
        };
    }
};

TEST(SettingsStoreFaults, AFullDiskKeepsTheOldFileAndTheChangeInMemoryUntilThereIsRoom) {
    TempFolder folder;
    const fs::path file = folder.path() / "Brixel.ini";
    FillingDisk disk;
    SettingsStore store(file, disk.write());
    store.WriteString("HS1", "HSPl1", "Ada");
    const std::string before = folder.read("Brixel.ini");

    disk.room = 20;
    testing::internal::CaptureStderr();
    store.WriteString("HS1", "HSPl2", "Bob");
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.lastWriteFailed());
    EXPECT_EQ(store.lastWriteError(), "No space left on device");
    EXPECT_EQ(printed, "Brixel: settings not saved to " + file.string() + ": No space left on device\n");
    EXPECT_EQ(folder.read("Brixel.ini"), before);
    EXPECT_EQ(folderEntries(folder.path()), (std::vector<std::string>{"Brixel.ini", "Brixel.ini.lock"}));
    EXPECT_EQ(store.ReadString("HS1", "HSPl2", ""), "Bob");  // the game goes on with it

    // A caller that tells the player itself hears of the failure, and nothing is printed.
    testing::internal::CaptureStderr();
    {
        SettingsStore::Batch batch(store, SettingsStore::FailureReport::Caller);
        store.WriteString("HS1", "HSPl3", "Cy");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(store.lastWriteFailed());

    disk.room = -1;
    store.WriteInteger("", "Left", 1);
    EXPECT_FALSE(store.lastWriteFailed());
    SettingsStore onDisk(file);
    EXPECT_EQ(onDisk.ReadString("HS1", "HSPl1", ""), "Ada");
    EXPECT_EQ(onDisk.ReadString("HS1", "HSPl2", ""), "Bob");
    EXPECT_EQ(onDisk.ReadString("HS1", "HSPl3", ""), "Cy");
    EXPECT_EQ(onDisk.ReadInteger("", "Left", 0), 1);
}

TEST(SettingsStoreFaults, ABatchThatDropsItsChangesOnFailureLeavesMemoryAsItWasBefore) {
    TempFolder folder;
    const fs::path file = folder.path() / "Brixel.ini";
    FillingDisk disk;
    SettingsStore store(file, disk.write());
    store.WriteString("Setup0", "Name", "Theirs");
    disk.room = 0;
    testing::internal::CaptureStderr();
    store.WriteString("", "Sound", "0");  // kept for the next write
    testing::internal::GetCapturedStderr();
    {
        SettingsStore::Batch batch(store, SettingsStore::FailureReport::Caller, SettingsStore::OnFailure::Drop);
        store.DeleteSection("Setup0");
        store.WriteString("Setup1", "Name", "Mine");
    }
    EXPECT_EQ(store.lastWriteError(), "No space left on device");
    EXPECT_EQ(store.ReadString("Setup0", "Name", ""), "Theirs");
    EXPECT_FALSE(store.SectionExists("Setup1"));
    EXPECT_EQ(store.ReadString("", "Sound", ""), "0");

    disk.room = -1;
    store.WriteInteger("", "Left", 1);
    EXPECT_FALSE(store.lastWriteFailed());
    SettingsStore onDisk(file);
    EXPECT_EQ(onDisk.ReadString("Setup0", "Name", ""), "Theirs");
    EXPECT_FALSE(onDisk.SectionExists("Setup1"));
    EXPECT_EQ(onDisk.ReadString("", "Sound", ""), "0");
}

TEST(SettingsStoreFaults, AReadOnlyFolderKeepsTheFileAndReports) {
    TempFolder folder;
    fs::permissions(folder.path(), fs::perms::all);
    const fs::path config = folder.path() / "config";
    fs::create_directories(config);
    const fs::path file = config / "Brixel.ini";
    std::ofstream(file) << "Sound=1\n";
    fs::permissions(file, fs::perms(0666));
    fs::permissions(config, fs::perms(0555));
    // Root may write any folder: the store runs as "nobody" then.
    const int result = testing_support::runInChild([&] {
        if (!testing_support::dropToUnprivilegedUser()) return 10;
        SettingsStore store(file);
        store.WriteBool("", "Sound", false);
        if (store.lastWriteError() != "cannot lock Brixel.ini.lock: Permission denied") return 11;
        return store.ReadBool("", "Sound", true) ? 12 : 0;
    });
    fs::permissions(config, fs::perms(0755));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(SettingsStore(file).ReadBool("", "Sound", false));
    EXPECT_EQ(folderEntries(config), std::vector<std::string>{"Brixel.ini"});
}

double threadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The best of three loads of a file of n sections of one table each.
double secondsToLoad(const TempFolder& folder, int sections) {
    std::string text;
    for (int i = 0; i < sections; ++i)
        text += "[HS" + std::to_string(i) + "]\nHSPl1=Ada\nHSSc1=" + std::to_string(i) + "\nCRC=1\n";
    const fs::path file = folder.write("Brixel.ini", text);
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const double start = threadSeconds();
        SettingsStore store(file);
        best = std::min(best, threadSeconds() - start);
        EXPECT_EQ(store.ReadInteger("hs" + std::to_string(sections - 1), "HSSc1", -1), sections - 1);
    }
    return best;
}

TEST(SettingsStoreFaults, LoadingGrowsLinearlyWithTheNumberOfSections) {
    TempFolder folder;
    const double small = secondsToLoad(folder, 5000);
    const double large = secondsToLoad(folder, 50000);
    // Ten times the sections: about ten times the work when each is found in constant time, a
    // hundred times when each is searched for among the others.
    EXPECT_LT(large, 30 * small) << small << " s for 5000 sections, " << large << " s for 50000";
}

}  // namespace
