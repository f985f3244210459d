// Files a program folder can hold that are no block sets at all: a FIFO, a device, links to
// them, a file far too large. The game must neither hang on them nor run out of memory.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "blocksets/block_set_file.h"
#include "blocksets/block_set_list.h"
#include "blocksets/block_set_signer.h"
#include "fifo_watchdog.h"
#include "temp_folder.h"

using namespace blocksets;
using testing_support::FifoWatchdog;

namespace {

const std::string kOneBlock = signBlockSetText("[GENERAL]\nCount=1\n[BLOCK1]\nROW0=11\nCOLOR=255\n").text;

std::vector<std::string> namesOf(const BlockSetListing& listing) {
    std::vector<std::string> names;
    for (const auto& entry : listing.entries) names.push_back(entry.name);
    return names;
}

// A folder holding one good set beside a FIFO, links to a device, to the FIFO and to nothing,
// and a link to the good set.
class HostileFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("good.bxs", kOneBlock);
        ASSERT_EQ(::mkfifo((folder.path() / "a.bxs").c_str(), 0600), 0);
        std::filesystem::create_symlink("/dev/zero", folder.path() / "zero.bxs");
        std::filesystem::create_symlink(folder.path() / "a.bxs", folder.path() / "to-fifo.bxs");
        std::filesystem::create_symlink(folder.path() / "missing", folder.path() / "dangling.bxs");
        std::filesystem::create_symlink(folder.path() / "good.bxs", folder.path() / "linked.bxs");
        std::filesystem::create_directory(folder.path() / "folder.bxs");
    }

    TempFolder folder;
};

TEST_F(HostileFolder, ListsOnlyRegularFilesAndLinksToThemWithoutBlocking) {
    FifoWatchdog watchdog(folder.path() / "a.bxs");
    const BlockSetListing listing = FillBlockSetList(folder.path(), [](const std::string&) { return true; });
    EXPECT_FALSE(watchdog.stop()) << "the listing blocked on the FIFO";
    EXPECT_FALSE(listing.damagedFile) << *listing.damagedFile;
    EXPECT_EQ(namesOf(listing), (std::vector<std::string>{"good", "linked"}));
}

TEST_F(HostileFolder, ReaderRefusesWhatIsNoRegularFileWithoutBlocking) {
    FifoWatchdog watchdog(folder.path() / "a.bxs");
    for (const char* name : {"a.bxs", "zero.bxs", "to-fifo.bxs", "dangling.bxs", "folder.bxs"}) {
        const BlockSetFileBytes file = readBlockSetFile(folder.path() / name);
        EXPECT_FALSE(file.bytes) << name;
        EXPECT_FALSE(file.problem.empty()) << name;
        EXPECT_FALSE(isRegularFile(folder.path() / name)) << name;
    }
    for (const char* set : {"a", "zero", "to-fifo"}) EXPECT_TRUE(ReadBlockSet(folder.path(), set).empty()) << set;
    EXPECT_EQ(ReadBlockSet(folder.path(), "linked").size(), 1u);
    EXPECT_FALSE(watchdog.stop()) << "a reader blocked on the FIFO";
}

TEST(BlockSetFileSize, AFileBeyondTheCapIsADamagedSetAndReadsNoBlocks) {
    // A good set padded with blank lines up to the cap, and one byte more.
    struct Case { std::uintmax_t size; bool passes; };
    for (const Case c : {Case{MaxBlockSetFileBytes, true}, Case{MaxBlockSetFileBytes + 1, false}}) {
        TempFolder folder;
        std::string text = kOneBlock;
        text.resize(c.size, '\n');
        folder.write("big.bxs", text);

        const BlockSetListing listing = FillBlockSetList(folder.path(), nullptr);
        EXPECT_EQ(listing.damagedFile.has_value(), !c.passes) << c.size;
        EXPECT_EQ(ReadBlockSet(folder.path(), "big").size(), c.passes ? 1u : 0u) << c.size;
        const BlockSetFileBytes file = readBlockSetFile(folder.path() / "big.bxs");
        EXPECT_EQ(file.bytes.has_value(), c.passes) << c.size;
        if (!c.passes) {
            EXPECT_NE(file.problem.find("larger than"), std::string::npos) << file.problem;
        }
    }
}

TEST(BlockSetByteOrderMark, IsSkippedWithTheChecksumUnchanged) {
    TempFolder folder;
    folder.write("marked.bxs", "\xEF\xBB\xBF" + kOneBlock);
    const BlockSetListing listing = FillBlockSetList(folder.path(), nullptr);
    EXPECT_FALSE(listing.damagedFile);
    EXPECT_EQ(namesOf(listing), std::vector<std::string>{"marked"});
    const auto blocks = ReadBlockSet(folder.path(), "marked");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].Color, 0x0000FFu);
}

}  // namespace
