// The settings file shared with other writers: a second instance of the game, a second process,
// a writer killed mid-write, an editor rewriting it in place, a dotfile manager's link, a private
// file mode.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "store/ini_store_format.h"
#include "store/settings_store.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using app::SettingsStore;

namespace {

std::vector<std::string> filesEndingIn(const fs::path& folder, const std::string& ending) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            names.push_back(name);
    }
    return names;
}

// Two stores on one file, as two instances of the game have: each step runs on one of them.
struct Interleaving {
    const char* what;
    std::vector<std::function<void(SettingsStore& a, SettingsStore& b)>> steps;
    // section, name, value expected in the file at the end ("" section is the root); a value of
    // nullptr means the value must be missing.
    std::vector<std::tuple<const char*, const char*, const char*>> expected;
};

TEST(SettingsStoreSharing, TwoStoresOnOneFileNeverWipeEachOthersValues) {
    const Interleaving cases[] = {
        {"the one that never played closes last",
         {[](SettingsStore& a, SettingsStore&) { a.WriteString("HS1", "HSPl1", "Ada"); },
          [](SettingsStore&, SettingsStore& b) {
              SettingsStore::Batch closing(b);
              b.WriteBool("", "Sound", false);
              b.WriteInteger("", "Left", 7);
          }},
         {{"HS1", "HSPl1", "Ada"}, {"", "Sound", "0"}, {"", "Left", "7"}}},
        {"batches take turns, each re-reading the other's",
         {[](SettingsStore& a, SettingsStore&) {
              SettingsStore::Batch batch(a);
              a.WriteString("Setup0", "Name", "mine");
              a.WriteInteger("Setup0", "BWidth", 12);
          },
          [](SettingsStore&, SettingsStore& b) {
              SettingsStore::Batch batch(b);
              // Inside the batch the file is read as it is now.
              b.WriteString("Setup1", "Name", b.ReadString("Setup0", "Name", "") + " too");
          },
          [](SettingsStore& a, SettingsStore&) { a.WriteInteger("", "Top", 3); }},
         {{"Setup0", "Name", "mine"}, {"Setup0", "BWidth", "12"}, {"Setup1", "Name", "mine too"}, {"", "Top", "3"}}},
        {"the same value written by both: the later one wins",
         {[](SettingsStore& a, SettingsStore&) { a.WriteInteger("", "DropSpeed", 3); },
          [](SettingsStore&, SettingsStore& b) { b.WriteInteger("", "DropSpeed", 9); }},
         {{"", "DropSpeed", "9"}}},
        {"a deletion in one is not undone by the other's stale copy",
         {[](SettingsStore& a, SettingsStore&) { a.WriteString("Setup0", "Name", "old"); },
          [](SettingsStore&, SettingsStore& b) { (void)b.SectionExists("Setup0"); },
          [](SettingsStore& a, SettingsStore&) { a.DeleteSection("Setup0"); },
          [](SettingsStore&, SettingsStore& b) { b.WriteInteger("", "Music", 0); }},
         {{"Setup0", "Name", nullptr}, {"", "Music", "0"}}},
        {"a rename in one and a new value in the other",
         {[](SettingsStore& a, SettingsStore&) { a.WriteString("Setup1", "Name", "moved"); },
          [](SettingsStore& a, SettingsStore&) { a.RenameSection("Setup1", "Setup0"); },
          [](SettingsStore&, SettingsStore& b) { b.WriteString("Setup0", "FWith", "2"); }},
         {{"Setup0", "Name", "moved"}, {"Setup0", "FWith", "2"}, {"Setup1", "Name", nullptr}}},
    };
    for (const Interleaving& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path file = folder.path() / "Brixel.ini";
        // Both open before either writes, as two instances started together.
        SettingsStore a(file), b(file);
        for (const auto& step : c.steps) step(a, b);
        SettingsStore onDisk(file);
        for (const auto& [section, name, value] : c.expected) {
            if (value)
                EXPECT_EQ(onDisk.ReadString(section, name, "<missing>"), value) << section << "/" << name;
            else
                EXPECT_FALSE(onDisk.ValueExists(section, name)) << section << "/" << name;
        }
        EXPECT_FALSE(a.lastWriteFailed());
        EXPECT_FALSE(b.lastWriteFailed());
    }
}

TEST(SettingsStoreSharing, WritersInTwoProcessesLoseNothing) {
    TempFolder folder;
    const fs::path file = folder.path() / "Brixel.ini";
    constexpr int WritesEach = 40;
    std::vector<pid_t> children;
    for (const char* who : {"A", "B"})
        children.push_back(testing_support::startChild([&file, who] {
            SettingsStore store(file);
            for (int i = 0; i < WritesEach; ++i) store.WriteInteger(who, "N" + std::to_string(i), i);
            return store.lastWriteFailed() ? 1 : 0;
        }));
    for (pid_t child : children) EXPECT_EQ(testing_support::waitForChild(child), 0);
    SettingsStore onDisk(file);
    for (const char* who : {"A", "B"})
        for (int i = 0; i < WritesEach; ++i)
            EXPECT_EQ(onDisk.ReadInteger(who, "N" + std::to_string(i), -1), i) << who << i;
}

// What a killed writer may leave: the file whole, as one of its versions, and at most one
// temporary file, which the next write removes.
TEST(SettingsStoreSharing, AWriterKilledAtAnyMomentLeavesAWholeVersion) {
    TempFolder folder;
    const fs::path file = folder.path() / "Brixel.ini";
    constexpr int Values = 200;
    // Version v holds Version=v and every Payload value v, so a mix or a cut shows. The writer
    // tells through the pipe when its first version is down, so that the kill falls among writes.
    const auto writeVersions = [&file](int first, int started) {
        SettingsStore store(file);
        for (int version = first;; ++version) {
            {
                SettingsStore::Batch batch(store);
                store.WriteInteger("", "Version", version);
                for (int i = 0; i < Values; ++i) store.WriteInteger("Payload", "P" + std::to_string(i), version);
            }
            if (version == first && ::write(started, "!", 1) != 1) return 1;
        }
    };
    std::mt19937 random(20261219);
    int lastVersion = -1;
    for (int kill = 0; kill < 300; ++kill) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = testing_support::startChild([&] { return writeVersions(lastVersion + 1, pipe[1]); });
        ::close(pipe[1]);
        char started = 0;
        ASSERT_EQ(::read(pipe[0], &started, 1), 1);
        ::close(pipe[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
        ::kill(child, SIGKILL);
        ASSERT_EQ(testing_support::waitForChild(child), -1);

        ASSERT_LE(filesEndingIn(folder.path(), ".tmp").size(), 1u) << "kill " << kill;
        SettingsStore onDisk(file);
        const int version = onDisk.ReadInteger("", "Version", -1);
        ASSERT_GT(version, lastVersion) << "kill " << kill;
        for (int i = 0; i < Values; ++i)
            ASSERT_EQ(onDisk.ReadInteger("Payload", "P" + std::to_string(i), -1), version) << "kill " << kill;
        lastVersion = version;
    }
    SettingsStore store(file);
    store.WriteInteger("", "Version", 0);
    EXPECT_TRUE(filesEndingIn(folder.path(), ".tmp").empty());
}

// A hand edit's file: sections the store must never lose.
std::string handEditedFile(int sections) {
    std::string text;
    for (int i = 0; i < sections; ++i) text += "[Hand" + std::to_string(i) + "]\nKey=value " + std::to_string(i) + "\n";
    return text;
}

// The sections of handEditedFile(sections) missing from the file, or holding another value.
int handSectionsLost(const fs::path& file, int sections) {
    SettingsStore onDisk(file);
    int lost = 0;
    for (int i = 0; i < sections; ++i)
        lost += onDisk.ReadString("Hand" + std::to_string(i), "Key", "") != "value " + std::to_string(i);
    return lost;
}

// What an editor or a script does that writes the file in place, taking no lock: the file
// truncated, a first part written, then the rest. The first part is the file up to `cut`.
class InPlaceWriter {
public:
    InPlaceWriter(const fs::path& file, std::string text, std::size_t cut)
        : fd_(::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC)), text_(std::move(text)), cut_(cut) {
        if (::write(fd_, text_.data(), cut_) != static_cast<ssize_t>(cut_)) ADD_FAILURE() << "first part not written";
    }
    void finish() {
        const std::size_t rest = text_.size() - cut_;
        if (::write(fd_, text_.data() + cut_, rest) != static_cast<ssize_t>(rest)) ADD_FAILURE() << "rest not written";
    }
    ~InPlaceWriter() { ::close(fd_); }

private:
    int fd_;
    std::string text_;
    std::size_t cut_;
};

TEST(SettingsStoreSharing, AFileRewrittenInPlaceWhileTheStoreSavesLosesNothing) {
    TempFolder folder;
    constexpr int Sections = 300;
    const std::string hand = handEditedFile(Sections);
    const fs::path file = folder.write("Brixel.ini", hand);
    SettingsStore store(file);
    std::mt19937 random(20270102);
    int roundsWithLoss = 0;
    std::string firstLoss;
    for (int round = 0; round < 100; ++round) {
        // Cut inside a line: a part that ends with a whole line looks like a finished file.
        std::size_t cut = std::uniform_int_distribution<std::size_t>(1, hand.size() - 2)(random);
        while (hand[cut - 1] == '\n') ++cut;
        const auto pause = std::chrono::microseconds(std::uniform_int_distribution<int>(500, 5000)(random));
        std::atomic<bool> halfWay{false};
        std::thread writer([&] {
            InPlaceWriter edit(file, hand, cut);
            halfWay = true;
            std::this_thread::sleep_for(pause);
            edit.finish();
        });
        while (!halfWay) std::this_thread::yield();
        store.WriteInteger("Game", "Round", round);
        writer.join();

        const int lost = handSectionsLost(file, Sections);
        const int stored = SettingsStore(file).ReadInteger("Game", "Round", -1);
        if (lost > 0 || stored != round || store.lastWriteFailed()) {
            if (roundsWithLoss++ == 0)
                firstLoss = "round " + std::to_string(round) + ": " + std::to_string(lost) + " of " +
                            std::to_string(Sections) + " sections lost, Round=" + std::to_string(stored) + " " +
                            store.lastWriteError();
        }
    }
    EXPECT_EQ(roundsWithLoss, 0) << firstLoss;
}

TEST(SettingsStoreSharing, AWriteIsGivenUpOverAFileLeftHalfWritten) {
    constexpr int Sections = 20;
    const std::string hand = handEditedFile(Sections);
    struct Case {
        const char* what;
        std::size_t cut;
    };
    const Case cases[] = {{"truncated, nothing written yet", 0}, {"stopped inside a line", hand.size() / 2 + 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path file = folder.write("Brixel.ini", hand);
        SettingsStore store(file);
        {
            InPlaceWriter edit(file, hand, c.cut);
            store.WriteInteger("", "Left", 7);
            EXPECT_TRUE(store.lastWriteFailed());
            EXPECT_EQ(store.ReadInteger("", "Left", -1), 7);  // kept in memory
            EXPECT_EQ(folder.read("Brixel.ini"), hand.substr(0, c.cut));  // left to its writer
            edit.finish();
        }
        // Once the file is whole, the next write takes what the first could not.
        store.WriteInteger("", "Top", 3);
        EXPECT_FALSE(store.lastWriteFailed()) << store.lastWriteError();
        EXPECT_EQ(handSectionsLost(file, Sections), 0);
        SettingsStore onDisk(file);
        EXPECT_EQ(onDisk.ReadInteger("", "Left", -1), 7);
        EXPECT_EQ(onDisk.ReadInteger("", "Top", -1), 3);
    }
}

// An editor may save a file without its final newline: once it has been left so for a while, it
// is the player's file, not a half-written one.
TEST(SettingsStoreSharing, AFileLeftWithoutItsFinalNewlineIsBuiltOn) {
    TempFolder folder;
    const fs::path file = folder.write("Brixel.ini", "Sound=1\n");
    SettingsStore store(file);
    folder.write("Brixel.ini", "Sound=0\n[Hand]\nKey=last line");
    const timespec longAgo[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), longAgo, 0), 0);
    store.WriteInteger("", "Left", 7);
    EXPECT_FALSE(store.lastWriteFailed()) << store.lastWriteError();
    SettingsStore onDisk(file);
    EXPECT_EQ(onDisk.ReadString("Hand", "Key", ""), "last line");
    EXPECT_EQ(onDisk.ReadInteger("", "Sound", -1), 0);
    EXPECT_EQ(onDisk.ReadInteger("", "Left", -1), 7);
}

TEST(SettingsStoreSharing, TheFileKeepsItsLinkModeAndOwner) {
    struct Case {
        const char* what;
        std::function<fs::path(const fs::path& folder)> prepare;  // returns the file the link names
        mode_t mode;
    };
    const Case cases[] = {
        {"a relative link to a file in another folder",
         [](const fs::path& folder) {
             fs::create_directories(folder / "dotfiles");
             std::ofstream(folder / "dotfiles" / "brixel.ini") << "Sound=1\n";
             fs::create_symlink("dotfiles/brixel.ini", folder / "Brixel.ini");
             return folder / "dotfiles" / "brixel.ini";
         },
         0644},
        {"a link whose target is not there yet",
         [](const fs::path& folder) {
             fs::create_symlink(folder / "elsewhere.ini", folder / "Brixel.ini");
             return folder / "elsewhere.ini";
         },
         0},
        {"a file only its owner may read",
         [](const fs::path& folder) {
             std::ofstream(folder / "Brixel.ini") << "HSPl1=Ada\n";
             fs::permissions(folder / "Brixel.ini", fs::perms::owner_read | fs::perms::owner_write);
             return folder / "Brixel.ini";
         },
         0600},
        {"a link to a group-readable file",
         [](const fs::path& folder) {
             std::ofstream(folder / "real.ini") << "\n";
             fs::permissions(folder / "real.ini", fs::perms(0640));
             fs::create_symlink("real.ini", folder / "Brixel.ini");
             return folder / "real.ini";
         },
         0640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path target = c.prepare(folder.path());
        const fs::path file = folder.path() / "Brixel.ini";
        const bool wasLink = fs::is_symlink(file);
        struct stat before {};
        const bool existed = ::stat(target.c_str(), &before) == 0;
        {
            SettingsStore store(file);
            store.WriteBool("", "Music", false);
            ASSERT_FALSE(store.lastWriteFailed()) << store.lastWriteError();
        }
        EXPECT_EQ(fs::is_symlink(file), wasLink);
        EXPECT_FALSE(SettingsStore(target).ReadBool("", "Music", true));  // the target took the write
        // Locked beside the target, so another link to the same file takes the same lock.
        EXPECT_TRUE(fs::exists(fs::path(target.string() + ".lock")));
        struct stat after {};
        ASSERT_EQ(::stat(target.c_str(), &after), 0);
        if (existed) {
            EXPECT_EQ(after.st_mode & 07777, c.mode);
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
        }
        EXPECT_TRUE(filesEndingIn(folder.path(), ".tmp").empty());
    }
}

TEST(SettingsStoreSharing, RootKeepsTheOwnerOfThePlayersFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    TempFolder folder;
    const fs::path file = folder.write("Brixel.ini", "Sound=1\n");
    ASSERT_EQ(::chown(file.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    SettingsStore(file).WriteBool("", "Sound", false);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, nobody->pw_uid);
    EXPECT_EQ(after.st_gid, nobody->pw_gid);
}

}  // namespace
