#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "blocksets/block_set_list.h"
#include "results/high_score_table.h"
#include "results/position.h"
#include "results/utf8_text.h"
#include "store/settings_store.h"
#include "temp_folder.h"

using app::SettingsStore;
using blocksets::BlockSetEntry;
using namespace results;

namespace {

const std::vector<BlockSetEntry> kOnlyFourBlock = {{"1-block", false}, {"4-block", true}};

std::string repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// A table of real results, best first, stored under key.
HighScoreTable sampleTable(const std::string& key) {
    HighScoreTable table;
    table.setupKey = key;
    const char* names[] = {"Alice", "Bob", "Carol", "Dave", "Eve", "Frank", "Grace", "Heidi", "Ivan", "Judy"};
    for (int rank = 1; rank <= 10; ++rank) table.rank(rank) = {names[rank - 1], 1100 - 100 * rank};
    return table;
}

void expectSameEntries(const HighScoreTable& actual, const HighScoreTable& expected) {
    for (int rank = 1; rank <= 10; ++rank) {
        EXPECT_EQ(actual.rank(rank).name, expected.rank(rank).name) << "rank " << rank;
        EXPECT_EQ(actual.rank(rank).score, expected.rank(rank).score) << "rank " << rank;
    }
}

void expectEmpty(const HighScoreTable& table) { expectSameEntries(table, HighScoreTable{}); }

// A real store in a fresh folder; reopen() reads the file back as the next run of the game would.
class HighScoreStore : public ::testing::Test {
protected:
    SettingsStore& reopen() {
        store.reset();
        store = std::make_unique<SettingsStore>(file);
        return *store;
    }

    TempFolder folder;
    std::filesystem::path file = folder.path() / "Brixel.ini";
    std::unique_ptr<SettingsStore> store = std::make_unique<SettingsStore>(file);
};

// --- The setup key ---------------------------------------------------------------------------

TEST_F(HighScoreStore, SetupKeyFormatsTheStoredSetupAndAppendsTheSelectedSets) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> stored;
        std::vector<BlockSetEntry> listed;
        std::string key;
    };
    const Case cases[] = {
        {"defaults", {}, kOnlyFourBlock, "HS102000 0 0 04-block"},
        {"a height below 10 is a space and one digit", {{"BHeight", "9"}}, kOnlyFourBlock,
         "HS10 900 0 0 04-block"},
        {"insect flag: a space and the digit", {{"Insects", "1"}}, kOnlyFourBlock,
         "HS102000 1 0 04-block"},
        {"any non-zero insect value counts as on", {{"Insects", "2"}}, kOnlyFourBlock,
         "HS102000 1 0 04-block"},
        {"every field set",
         {{"BWidth", "6"}, {"BHeight", "40"}, {"DisBlock", "0"}, {"AppBlock", "4"},
          {"Insects", "1"}, {"FFrom", "3"}, {"FTo", "12"}, {"FWith", "7"}},
         kOnlyFourBlock, "HS 64015 1 3124-block"},
        {"a wide number takes the room it needs", {{"FTo", "123"}}, kOnlyFourBlock,
         "HS102000 0 01234-block"},
        {"unreadable values read as their defaults", {{"BWidth", "wide"}, {"DisBlock", ""}},
         kOnlyFourBlock, "HS102000 0 0 04-block"},
        {"selected sets in list order, nothing between them",
         {},
         {{"1-block", true}, {"4-block", false}, {"5-block", true}, {"Zigzag", true}},
         "HS102000 0 0 01-block5-blockZigzag"},
        {"no set selected", {}, {{"4-block", false}}, "HS102000 0 0 0"},
    };
    for (const Case& c : cases) {
        TempFolder caseFolder;
        SettingsStore caseStore(caseFolder.path() / "Brixel.ini");
        for (const auto& [name, value] : c.stored) caseStore.WriteString("", name, value);
        EXPECT_EQ(GetSetupStr(caseStore, c.listed), c.key) << c.what;
    }
}

TEST_F(HighScoreStore, OnlyTheFillDensityLeavesTheSetupKeyAlone) {
    const std::string base = GetSetupStr(*store, kOnlyFourBlock);

    store->WriteInteger("", "FWith", 5);
    EXPECT_EQ(GetSetupStr(*store, kOnlyFourBlock), base);

    const std::pair<const char*, int> changes[] = {{"BWidth", 11}, {"BHeight", 21}, {"DisBlock", 2},
                                                   {"AppBlock", 0}, {"Insects", 1},  {"FFrom", 1},
                                                   {"FTo", 4}};
    for (const auto& [name, value] : changes) {
        TempFolder caseFolder;
        SettingsStore changed(caseFolder.path() / "Brixel.ini");
        changed.WriteInteger("", name, value);
        EXPECT_NE(GetSetupStr(changed, kOnlyFourBlock), base) << name;
    }
    EXPECT_NE(GetSetupStr(*store, {{"1-block", true}, {"4-block", true}}), base);
}

// --- Stored form and checksum ----------------------------------------------------------------

TEST_F(HighScoreStore, SavedTableLoadsBackInTheNextRunAndVerifies) {
    HighScoreTable table = sampleTable("HS102000 0 0 04-block");
    // Scores big enough that score x rank x multiplier leaves 32 bits, and a name of bytes
    // above 127: both must sum the same way when written and when read.
    table.rank(1) = {"Zo\xC3\xAB \xE2\x82\xAC", 2147483647};
    table.rank(2).score = 2000000000;
    table.rank(3).score = 1999999999;
    table.rank(4).name = "";
    SaveHighScores(*store, table);

    SettingsStore& next = reopen();
    EXPECT_EQ(next.ReadString(table.setupKey, "HSPl1", ""), table.rank(1).name);
    EXPECT_EQ(next.ReadString(table.setupKey, "HSSc10", ""), "100");
    EXPECT_EQ(next.ReadInteger(table.setupKey, "CRC", 0), HighScoreChecksum(table));

    const LoadResult loaded = LoadHighScores(next, table.setupKey);
    EXPECT_FALSE(loaded.checksumFailed);
    EXPECT_EQ(loaded.table.setupKey, table.setupKey);
    expectSameEntries(loaded.table, table);  // the stored empty name stays empty
}

// Stored tables depend on these values: a change of the checksum's constants would erase every
// player's results at the next start.
TEST(HighScoreChecksum, KeepsItsValues) {
    HighScoreTable wrapping = sampleTable("");
    wrapping.rank(1).score = 2147483647;
    wrapping.rank(7).name = "\xFF\x80";
    EXPECT_EQ(HighScoreChecksum(HighScoreTable{}), 4990176);
    EXPECT_EQ(HighScoreChecksum(wrapping), 3415021);
}

TEST_F(HighScoreStore, ChangesMadeOutsideTheGameEraseOnlyThatSetupsTable) {
    struct Case { const char* what; const char* value; std::string text; bool fails; };
    const Case cases[] = {
        {"untouched", "HSSc1", "1000", false},
        {"a score changed", "HSSc3", "801", true},
        {"the first score changed", "HSSc1", "1001", true},
        {"a character changed", "HSPl2", "Bab", true},
        {"a character added", "HSPl5", "Eves", true},
        {"characters reordered within a name", "HSPl1", "ecilA", false},
        {"a score that is not a number", "HSSc4", "lots", true},
        // Scores are decimal integers only; any other spelling reads as 0.
        {"a score spelt in hexadecimal", "HSSc3", "$320", true},
        {"a score with a leading blank", "HSSc3", " 800", true},
        {"the first score spelt in hexadecimal reads 0, so nothing is checked", "HSSc1", "$3E8", false},
        {"the checksum changed", "CRC", "12345", true},
    };
    const std::string key = "HS102000 0 0 04-block";
    const std::string otherKey = "HS102000 0 0 05-block";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStore& s = reopen();
        s.DeleteSection(key);
        SaveHighScores(s, sampleTable(key));
        SaveHighScores(s, sampleTable(otherKey));
        s.WriteString(key, c.value, c.text);

        SettingsStore& next = reopen();
        const LoadResult loaded = LoadHighScores(next, key);
        EXPECT_EQ(loaded.checksumFailed, c.fails);
        EXPECT_EQ(next.SectionExists(key), !c.fails);
        if (c.fails) expectEmpty(loaded.table);
        EXPECT_EQ(loaded.table.setupKey, key);

        const LoadResult other = LoadHighScores(next, otherKey);
        EXPECT_FALSE(other.checksumFailed);
        expectSameEntries(other.table, sampleTable(otherKey));
    }
}

TEST_F(HighScoreStore, ATableWithoutARealFirstResultIsNeitherWrittenNorChecked) {
    HighScoreTable table = sampleTable("HS102000 0 0 04-block");
    table.rank(1).score = 0;
    SaveHighScores(*store, table);
    EXPECT_FALSE(store->SectionExists(table.setupKey));
    table.rank(1).score = -5;
    SaveHighScores(*store, table);
    EXPECT_FALSE(store->SectionExists(table.setupKey));

    // Stored with a first score of 0 and a checksum that matches nothing: loaded as it is.
    store->WriteString(table.setupKey, "HSSc1", "0");
    store->WriteString(table.setupKey, "HSPl2", "Bob");
    store->WriteString(table.setupKey, "HSSc2", "77");
    store->WriteString(table.setupKey, "CRC", "1");
    const LoadResult loaded = LoadHighScores(reopen(), table.setupKey);
    EXPECT_FALSE(loaded.checksumFailed);
    EXPECT_EQ(loaded.table.rank(2).name, "Bob");
    EXPECT_EQ(loaded.table.rank(2).score, 77);
    EXPECT_EQ(loaded.table.rank(1).name, "Anonymous");
}

TEST_F(HighScoreStore, AMissingTableOrValueReadsAsEmptyEntries) {
    const LoadResult none = LoadHighScores(*store, "HS102000 0 0 04-block");
    EXPECT_FALSE(none.checksumFailed);
    expectEmpty(none.table);
    EXPECT_FALSE(store->SectionExists("HS102000 0 0 04-block"));

    store->WriteString("HS102000 0 0 04-block", "HSPl3", "");
    const LoadResult partial = LoadHighScores(*store, "HS102000 0 0 04-block");
    EXPECT_EQ(partial.table.rank(3).name, "");
    EXPECT_EQ(partial.table.rank(4).name, "Anonymous");
}

TEST_F(HighScoreStore, ALongStoredNameIsReadAndSummedAsItsFirst255Characters) {
    const std::string pieces[] = {"x", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9D\x84\x9E"};
    for (const std::string& piece : pieces) {
        SCOPED_TRACE(piece);
        const std::string longName = repeat(piece, 300);
        const std::string cut = repeat(piece, 255);
        EXPECT_EQ(cutName(longName), cut);

        HighScoreTable table = sampleTable("HS102000 0 0 04-block");
        table.rank(2).name = cutName(longName);
        SaveHighScores(reopen(), table);
        SettingsStore& s = reopen();
        EXPECT_EQ(s.ReadString(table.setupKey, "HSPl2", ""), cut);
        s.WriteString(table.setupKey, "HSPl2", longName);  // lengthened outside the game

        const LoadResult loaded = LoadHighScores(reopen(), table.setupKey);
        EXPECT_FALSE(loaded.checksumFailed);
        EXPECT_EQ(loaded.table.rank(2).name, cut);
    }
}

TEST(HighScoreNames, CutCountsCharactersAndNeverSplitsOne) {
    // 254 single bytes and a three-byte character: 255 characters, kept whole.
    const std::string exact = repeat("a", 254) + "\xE2\x82\xAC";
    EXPECT_EQ(cutName(exact), exact);
    EXPECT_EQ(cutName(exact + "b"), exact);
    // A byte that begins no well-formed character counts as one character.
    const std::string broken = repeat("\x80", 300);
    EXPECT_EQ(cutName(broken), repeat("\x80", 255));
    const std::string truncatedSequence = repeat("a", 254) + "\xE2\x82" + "z";
    EXPECT_EQ(cutName(truncatedSequence), repeat("a", 254) + "\xE2\x82");
    EXPECT_EQ(utf8Length(truncatedSequence), 256u);
}

TEST_F(HighScoreStore, ResetEmptiesTheTableAndDeletesOnlyItsOwnKey) {
    const std::string key = GetSetupStr(*store, kOnlyFourBlock);
    SaveHighScores(*store, sampleTable(key));
    SaveHighScores(*store, sampleTable("HS122000 0 0 04-block"));

    LoadResult loaded = LoadHighScores(*store, key);
    // The current setup changes while this table is shown: it stays the table of its own key.
    store->WriteInteger("", "BWidth", 12);
    ResetHighScores(*store, loaded.table);
    expectEmpty(loaded.table);
    EXPECT_FALSE(store->SectionExists(key));
    EXPECT_TRUE(reopen().SectionExists("HS122000 0 0 04-block"));

    ResetHighScores(*store, loaded.table);  // nothing stored any more: nothing happens
    EXPECT_FALSE(store->SectionExists(key));
}

TEST_F(HighScoreStore, SavingWritesUnderTheKeyTheTableWasLoadedWith) {
    const std::string key = GetSetupStr(*store, kOnlyFourBlock);
    LoadResult loaded = LoadHighScores(*store, key);
    store->WriteInteger("", "BHeight", 30);
    loaded.table.rank(1) = {"Mallory", 42};
    SaveHighScores(*store, loaded.table);

    EXPECT_EQ(LoadHighScores(reopen(), key).table.rank(1).name, "Mallory");
    EXPECT_FALSE(store->SectionExists(GetSetupStr(*store, kOnlyFourBlock)));
}

TEST_F(HighScoreStore, NewResultsOfTwoInstancesBothGoIntoTheStoredTable) {
    const std::string key = "HS102000 0 0 04-block";
    SaveHighScores(*store, sampleTable(key));
    // Two instances of the game load the same table, and each gets a result of 550.
    SettingsStore& first = *store;
    SettingsStore second(file);
    LoadResult a = LoadHighScores(first, key);
    LoadResult b = LoadHighScores(second, key);
    insertResult(a.table, 6, "Ada", 550);
    insertResult(b.table, 6, "Bob", 550);

    EXPECT_TRUE(SaveNewResult(first, a.table, 6));
    EXPECT_TRUE(SaveNewResult(second, b.table, 6));
    // Bob's equal score ranks below Ada's, stored first; the old ninth and tenth drop out.
    const char* names[] = {"Alice", "Bob", "Carol", "Dave", "Eve", "Ada", "Bob", "Frank", "Grace", "Heidi"};
    const int scores[] = {1000, 900, 800, 700, 600, 550, 550, 500, 400, 300};
    const LoadResult stored = LoadHighScores(reopen(), key);
    EXPECT_FALSE(stored.checksumFailed);
    for (int rank = 1; rank <= 10; ++rank) {
        EXPECT_EQ(stored.table.rank(rank).name, names[rank - 1]) << rank;
        EXPECT_EQ(stored.table.rank(rank).score, scores[rank - 1]) << rank;
    }
    expectSameEntries(b.table, stored.table);  // the saver's table is the stored one now

    // A result the stored table no longer has room for is not stored, and nothing is lost.
    HighScoreTable late = LoadHighScores(*store, key).table;
    HighScoreTable stale = sampleTable(key);
    insertResult(stale, 10, "Zed", 250);
    EXPECT_TRUE(SaveNewResult(*store, stale, 10));
    expectSameEntries(LoadHighScores(reopen(), key).table, late);
}

TEST(HighScoreTable, AFreshTableIsTenEmptyEntriesAndStoresNowhere) {
    HighScoreTable table;
    for (int rank = 1; rank <= 10; ++rank) {
        EXPECT_EQ(table.rank(rank).name, "Anonymous");
        EXPECT_EQ(table.rank(rank).score, 0);
    }
    TempFolder folder;
    SettingsStore store(folder.path() / "Brixel.ini");
    table.rank(1).score = 5;
    SaveHighScores(store, table);  // never loaded: no key, not even the root
    EXPECT_FALSE(store.ValueExists("", "HSSc1"));
}

}  // namespace
