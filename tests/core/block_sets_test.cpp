/*
 * Follows block set files from text to blocks: the checksum of a parsed text, the check of a file
 * against its stored CRC, the listing of a folder and the reading of a set. The file tests write
 * small sets into a temporary folder and compare the results with literal values. Valid sets come
 * from the signer, while files the listing has to reject or pass over carry no matching CRC, so
 * opening one by mistake shows up as damage. The tests share constants but no folder, so their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "blocksets/block_set_crc.h"
#include "blocksets/block_set_list.h"
#include "blocksets/block_set_signer.h"
#include "blocksets/ini_file.h"
#include "blocksets/ini_lines.h"
#include "blocksets/player_block_set_folder.h"
#include "store/store_contents.h"
#include "temp_folder.h"

using namespace blocksets;

namespace {

// Keeps just the text of the signer's result. kTwoBlocks below calls this during static
// initialisation, before any test runs.
std::string signedText(std::string_view text) { return signBlockSetText(text).text; }

// A signed set of two blocks: an L-like figure and a single cell.
const std::string kTwoBlocks = signedText(
    "[GENERAL]\nCount=2\nName=Two\n"
    "[BLOCK1]\nROW0=11100\nROW1=00100\nCOLOR=0x0000FF00\n"
    "[BLOCK2]\nROW2=00100\nCOLOR=255\n");

// Keeps the order of the entries, so comparing the result with a vector also checks the sorting.
std::vector<std::string> namesOf(const BlockSetListing& listing) {
    std::vector<std::string> names;
    for (const auto& entry : listing.entries) names.push_back(entry.name);
    return names;
}

// For listings where the selection plays no part in what is checked.
const auto kNoneSelected = [](const std::string&) { return false; };

// --- Checksum --------------------------------------------------------------------------------

TEST(BlockSetChecksum, FollowsTheWrapAroundAndRemainderRules) {
    // The sums are literals rather than results of the signer, so a change made to signing and
    // checking alike still fails here.
    struct Case { const char* what; std::string text; std::int32_t sum; };
    const Case cases[] = {
        {"nothing but the base addend", "", 1513920225},
        {"negative count: negative remainder", "[general]\ncount=-3\n", 1513864237},
        {"rows read as decimal numbers, missing BLOCK2 adds 0, BLOCK3 beyond Count ignored",
         "[GENERAL]\nCount=2\n[BLOCK1]\nROW0=01100\nROW1=00000\n[BLOCK3]\nROW0=11111\n", 1514912885},
        {"row products wrap in 32 bits",
         "[GENERAL]\nCount=1\n[BLOCK1]\nROW0=0x7FFFFFFF\nROW1=-5\n", 1514066461},
        {"name bytes are unsigned", "[GENERAL]\nName=Z\xE9\n", 1513926187},
        {"only sections named BLOCK + k, 1 <= k <= Count, are visited",
         "[GENERAL]\nCount=2147483647\n[BLOCK1]\nROW0=1\n[BLOCK2147483647]\nROW0=10\n"
         "[BLOCK0]\nROW0=7\n[BLOCK01]\nROW0=7\n[BLOCK2147483648]\nROW0=7\n[BLOCK 3]\nROW0=7\n",
         1514737875},
    };
    // The text is parsed straight from memory, so these cases need no file and no stored CRC.
    for (const auto& c : cases) EXPECT_EQ(blockSetChecksum(IniFile::parse(c.text)), c.sum) << c.what;
}

// Each case edits the signed text without signing it again. A colour or a comment may change
// because neither enters the sum; a row, Count or the name may not.
TEST(CheckBlockSetCRC, PassesASignedFileOnlyWhileRowsCountAndNameStayAsSigned) {
    struct Case { const char* what; std::string from; std::string to; bool passes; };
    const Case cases[] = {
        {"unchanged", "", "", true},
        {"colour changed", "COLOR=255", "COLOR=0x00FF0000", true},
        {"comment added", "[BLOCK2]", "; a new comment\n[BLOCK2]", true},
        {"row changed", "ROW1=00100", "ROW1=01100", false},
        {"count changed", "Count=2", "Count=1", false},
        {"name changed", "Name=Two", "Name=Twin", false},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so no file of an earlier case can be read by mistake.
        TempFolder folder;
        std::string text = kTwoBlocks;
        // Replaces the first match. If the signed text no longer held the searched words, find
        // would give npos and replace would throw, so an outdated case cannot pass unnoticed.
        if (!c.from.empty()) text.replace(text.find(c.from), c.from.size(), c.to);
        folder.write("set.bxs", text);
        EXPECT_EQ(CheckBlockSetCRC(folder.path(), "set.bxs"), c.passes) << c.what;
    }
}

TEST(CheckBlockSetCRC, FailsAFileThatCannotBeRead) {
    TempFolder folder;
    // On Linux a directory can be opened like a file and fails only when it is read, so this takes
    // another path than the missing name.
    std::filesystem::create_directory(folder.path() / "dir.bxs");
    EXPECT_FALSE(CheckBlockSetCRC(folder.path(), "missing.bxs"));
    EXPECT_FALSE(CheckBlockSetCRC(folder.path(), "dir.bxs"));
}

// --- Listing ---------------------------------------------------------------------------------

TEST(FillBlockSetList, ListsSetFilesSortedWithoutRegardToCaseAndAppliesTheSelection) {
    TempFolder folder;
    folder.write("b.bxs", kTwoBlocks);
    folder.write("A.BXS", kTwoBlocks);
    folder.write("c-set.Bxs", kTwoBlocks);
    // Neither this file nor the .bak file is signed. If one were opened as a set, damagedFile
    // would be filled, so the check below proves that the ending is tested first.
    folder.write("notes.txt", "unsigned");
    folder.write("old.bxs.bak", "unsigned");
    // The name fits but it is a directory, which must be neither listed nor reported as damaged.
    std::filesystem::create_directory(folder.path() / "folder.bxs");

    // Records the callback's arguments, to show that it gets the bare names, once for each entry
    // and in the sorted order.
    std::vector<std::string> asked;
    const BlockSetListing listing = FillBlockSetList(folder.path(), [&](const std::string& name) {
        asked.push_back(name);
        return name == "b";
    });

    EXPECT_FALSE(listing.damagedFile);
    EXPECT_EQ(namesOf(listing), (std::vector<std::string>{"A", "b", "c-set"}));
    EXPECT_EQ(asked, namesOf(listing));
    // Stops the test here if the size is wrong, because the lines below index the entries.
    ASSERT_EQ(listing.entries.size(), 3u);
    EXPECT_FALSE(listing.entries[0].selected);
    EXPECT_TRUE(listing.entries[1].selected);
    EXPECT_FALSE(listing.entries[2].selected);
}

TEST(FillBlockSetList, StopsAtTheFirstDamagedFileInFolderOrder) {
    TempFolder folder;
    for (const char* name : {"a.bxs", "b.bxs", "c.bxs", "d.bxs", "e.bxs", "f.bxs"})
        folder.write(name, kTwoBlocks);
    // Has a CRC key with a wrong value, unlike the files of the next test, which have no CRC at
    // all.
    folder.write("damaged.bxs", "[GENERAL]\nCount=1\nCRC=1\n");

    // What the listing should have seen before the damaged file, in the folder's own order.
    std::set<std::string> before;
    // The order of a directory iterator is unspecified, so the expectation is taken from a walk of
    // the same unchanged folder. Whatever comes after the damaged file must not appear in the
    // listing.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        if (name == "damaged.bxs") break;
        // Cuts the four characters of ".bxs", since entries carry the name without its ending.
        before.insert(name.substr(0, name.size() - 4));
    }

    // The callback selects every name, so the unselected entries below show that its answer does
    // not count once a damaged file is found.
    const BlockSetListing listing = FillBlockSetList(folder.path(), [](const std::string&) { return true; });
    EXPECT_EQ(listing.damagedFile, "damaged.bxs");
    const auto names = namesOf(listing);
    // Compared as sets, because which names are present matters here and their order does not.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), before);
    for (const auto& entry : listing.entries) EXPECT_FALSE(entry.selected) << entry.name;
}

TEST(FillBlockSetList, NeitherListsNorChecksUnusableNamesOrCaseDuplicates) {
    TempFolder folder;
    // Without a CRC this text fails the check, so opening any file that holds it would set
    // damagedFile.
    const std::string damaged = "[GENERAL]\nCount=1\n";
    // Reserved names in several letter cases, an empty name, a backslash and control characters. A
    // hex escape takes in every hex digit that follows, so the character after \x07 or \x7F must
    // not be one; here it is a dot.
    for (const char* name : {"Sound.bxs", "crc.BXS", "NAME.bxs", "currsetup.bxs", "Insects.bxs", ".bxs",
                             "back\\slash.bxs", "tab\t.bxs", "bell\x07.bxs", "del\x7F.bxs"})
        folder.write(name, damaged);
    folder.write("ok.bxs", kTwoBlocks);
    folder.write("Sounds.bxs", kTwoBlocks);  // near a reserved name, but a set of its own

    // Three files of one set name: only the first found is listed, the others never opened.
    std::string first;
    // Needs a file system that tells letter cases apart; otherwise the three names would be one
    // file.
    for (const char* name : {"Dup.bxs", "DUP.bxs", "dup.BXS"}) folder.write(name, damaged);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        if (name == "Dup.bxs" || name == "DUP.bxs" || name == "dup.BXS") {
            first = name;
            break;
        }
    }
    // All three were written as damaged, and now the one met first becomes valid. The listing
    // succeeds only if it picks this file and leaves the other two closed.
    folder.write(first, kTwoBlocks);

    const BlockSetListing listing = FillBlockSetList(folder.path(), kNoneSelected);
    // The message is evaluated only when the check fails, which is when damagedFile holds a value
    // to print.
    EXPECT_FALSE(listing.damagedFile) << *listing.damagedFile;
    // All three spellings have a three-letter name. "ok" before "Sounds" shows sorting without
    // regard to case, as in byte order a capital S comes before a small o.
    EXPECT_EQ(namesOf(listing), (std::vector<std::string>{first.substr(0, 3), "ok", "Sounds"}));
}

// A player's folder may hold tens of thousands of files: keeping each set name once must cost
// the same for every file, not a comparison with every name found before it. Half of the files
// repeat a name in another letter case, so the check has real duplicates to find.
TEST(FindBlockSetFiles, WorkGrowsWithTheNumberOfFilesAlone) {
    // Counts comparisons instead of measuring time, so the result does not depend on the machine.
    std::vector<std::size_t> comparisons;
    for (const int files : {5'000, 50'000}) {
        TempFolder folder;
        for (int i = 0; i < files / 2; ++i) {
            // Empty files are enough, because this step finds sets by their names and does not
            // check the contents.
            folder.write("set" + std::to_string(i) + ".bxs", "");
            folder.write("SET" + std::to_string(i) + ".bxs", "");
        }
        // Starts anew for each folder, so the count covers one search.
        ListingWork work;
        const std::vector<BlockSetFile> found = findBlockSetFiles({folder.path()}, work);
        std::set<std::string> folded;
        for (const BlockSetFile& file : found) folded.insert(app::foldedName(file.name));
        EXPECT_EQ(found.size(), static_cast<std::size_t>(files / 2));
        // Equal sizes mean that no two found names fold to the same text: 5,000 files give 2,500
        // names.
        EXPECT_EQ(folded.size(), found.size());
        comparisons.push_back(work.nameComparisons);
    }
    // Ten times the files: ten times the work when linear, a hundred times when quadratic.
    EXPECT_LT(comparisons[1], 20 * comparisons[0]) << comparisons[0] << " then " << comparisons[1];
}

TEST(FillBlockSetList, MissingOrEmptyFolderListsNothing) {
    TempFolder folder;
    for (const auto& path : {folder.path(), folder.path() / "missing"}) {
        const BlockSetListing listing = FillBlockSetList(path, kNoneSelected);
        EXPECT_TRUE(listing.entries.empty());
        EXPECT_FALSE(listing.damagedFile);
    }
}

TEST(BlockSetErrorMessage, NamesTheFileOnThreeLines) {
    // The lines are parted by a lone carriage return, and the file name keeps its ending and its
    // letter case.
    EXPECT_EQ(blockSetErrorMessage("My-Set.BXS"),
              "Error opening block set My-Set.BXS.\r"
              "Incorrect CRC. Try to reinstall program or block set...\r"
              "If this won't help remove this block set...");
}

// --- Reading ---------------------------------------------------------------------------------

TEST(ReadBlockSet, ReadsTheBlocksByNameInAnyLetterCase) {
    TempFolder folder;
    folder.write("MiXeD.BxS", kTwoBlocks);
    const auto blocks = ReadBlockSet(folder.path(), "mixed");
    ASSERT_EQ(blocks.size(), 2u);

    engine::CellMatrix l{};
    // The first index is the column and the second counts down from the top, so ROW1=00100 sets
    // l[1][2].
    l[0][0] = l[0][1] = l[0][2] = l[1][2] = true;  // ROW0 is the left column, top to bottom
    EXPECT_EQ(blocks[0], (engine::BlockShape{l, 0x00FF00}));
    engine::CellMatrix dot{};
    dot[2][2] = true;
    // COLOR=255 lands in the low byte unchanged, and ROW0 and ROW1, which this section lacks,
    // leave their columns empty.
    EXPECT_EQ(blocks[1], (engine::BlockShape{dot, 0x0000FF}));

    // An unknown name and a missing folder both give an empty result instead of an exception, the
    // same as a set whose Count is 0.
    EXPECT_TRUE(ReadBlockSet(folder.path(), "other").empty());
    EXPECT_TRUE(ReadBlockSet(folder.path() / "missing", "mixed").empty());
}

// The first five characters decide by position, after outer blanks and quotes are removed. A short
// row leaves the rest empty, and an unknown character such as the x in 10x01 is an empty cell that
// still takes its place.
TEST(ReadBlockSet, RowValuesFillTheirColumnFromTheTop) {
    struct Case { const char* row; std::array<bool, 5> column; };
    const Case cases[] = {
        {"1", {true, false, false, false, false}},
        {"11111111", {true, true, true, true, true}},
        {"10x01", {true, false, false, false, true}},
        {"  01  ", {false, true, false, false, false}},
        {"'00100'", {false, false, true, false, false}},
        {"0000011111", {false, false, false, false, false}},
        {"", {false, false, false, false, false}},
    };
    TempFolder folder;
    // This text is not signed: reading does not depend on the CRC, which is checked separately.
    std::string text = "[GENERAL]\nCount=" + std::to_string(std::size(cases)) + "\n";
    // Sections count from 1 and the result from 0, so case k is written as BLOCK k + 1 and read
    // back as blocks[k].
    for (std::size_t k = 0; k < std::size(cases); ++k)
        text += "[BLOCK" + std::to_string(k + 1) + "]\nROW2=" + cases[k].row + "\n";
    folder.write("rows.bxs", text);

    const auto blocks = ReadBlockSet(folder.path(), "rows");
    ASSERT_EQ(blocks.size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        engine::CellMatrix expected{};
        expected[2] = cases[k].column;
        EXPECT_EQ(blocks[k].Cells, expected) << '"' << cases[k].row << '"';
    }
}

// Decimal, 0x and $ notation are read, and a word gives black. Only the low 24 bits stay: -1 is
// 0xFFFFFFFF in 32 bits and becomes 0xFFFFFF.
TEST(ReadBlockSet, ColourValues) {
    struct Case { const char* value; tk::TColor color; };
    const Case cases[] = {
        {"0xFF", 0x0000FF},     {"255", 0x0000FF},           {"red", tk::clBlack},
        {"$FF00", 0x00FF00},    {"\"0x00FF0000\"", 0xFF0000}, {"-1", 0xFFFFFF},
        {"0xFF0000FF", 0x0000FF},  // the high byte is not part of a block's colour
    };
    TempFolder folder;
    std::string text = "[GENERAL]\nCount=" + std::to_string(std::size(cases) + 1) + "\n";
    for (std::size_t k = 0; k < std::size(cases); ++k)
        text += "[BLOCK" + std::to_string(k + 1) + "]\nROW0=1\nCOLOR=" + cases[k].value + "\n";
    folder.write("colours.bxs", text);  // the last block has no section: black

    const auto blocks = ReadBlockSet(folder.path(), "colours");
    ASSERT_EQ(blocks.size(), std::size(cases) + 1);
    for (std::size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(blocks[k].Color, cases[k].color) << cases[k].value;
    // A section that is missing within Count still yields a block, equal to a default one.
    EXPECT_EQ(blocks.back(), engine::BlockShape{});
}

// A Count that is zero, negative or not a number gives no blocks, and one above 101 is cut to 101.
TEST(ReadBlockSet, ReadsCountBlocksAndNoMoreThanASetHolds) {
    struct Case { const char* count; std::size_t blocks; };
    const Case cases[] = {{"0", 0}, {"-4", 0}, {"none", 0}, {"2", 2}, {"101", 101},
                          {"500", 101}, {"2147483647", 101}};
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string text = signedText(std::string("[GENERAL]\nCount=") + c.count +
                                            "\n[BLOCK1]\nROW0=1\n[BLOCK2]\nROW0=00000\n[BLOCK3]\nROW0=11\n");
        folder.write("set.bxs", text);

        // With Count 2147483647, a loop over every number up to Count could run far too long. The
        // time limit covers the check as well as the reading.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(CheckBlockSetCRC(folder.path(), "set.bxs")) << c.count;
        const auto blocks = ReadBlockSet(folder.path(), "set");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.count;

        ASSERT_EQ(blocks.size(), c.blocks) << c.count;
        // Smaller counts have no third block to index.
        if (c.blocks >= 3) {
            EXPECT_EQ(blocks[1], engine::BlockShape{}) << "an empty block is a block";
            EXPECT_TRUE(blocks[2].Cells[0][1]);
        }
    }

    // With Count 2 the third block is not covered: editing it keeps the file valid.
    TempFolder folder;
    std::string text = signedText("[GENERAL]\nCount=2\n[BLOCK1]\nROW0=1\n[BLOCK3]\nROW0=11\n");
    // The search skips BLOCK1, whose row has a single 1. The 7 is the length of "ROW0=11".
    text.replace(text.find("ROW0=11"), 7, "ROW0=10101");
    folder.write("set.bxs", text);
    EXPECT_TRUE(CheckBlockSetCRC(folder.path(), "set.bxs"));
    // BLOCK2 has no section but counts as a block, while BLOCK3 lies beyond Count and is left out.
    EXPECT_EQ(ReadBlockSet(folder.path(), "set").size(), 2u);
}

}  // namespace

// The two values are passed in as pointers, null meaning unset, so the test does not touch the
// real environment.
TEST(PlayerBlockSetFolder, FollowsTheXdgDataHomeRules) {
    EXPECT_EQ(playerBlockSetFolder("/x/data", "/home/p"), std::filesystem::path("/x/data/Brixel"));
    const std::filesystem::path fallback("/home/p/.local/share/Brixel");
    EXPECT_EQ(playerBlockSetFolder(nullptr, "/home/p"), fallback);
    EXPECT_EQ(playerBlockSetFolder("", "/home/p"), fallback);
    EXPECT_EQ(playerBlockSetFolder("relative/data", "/home/p"), fallback);  // invalid by XDG rules
    // With neither value there is no folder to name, and callers get an empty path.
    EXPECT_TRUE(playerBlockSetFolder(nullptr, nullptr).empty());
}
