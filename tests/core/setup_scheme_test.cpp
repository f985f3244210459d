/*
 * Checks how block set setups are saved, loaded, overwritten, renumbered and deleted in a settings
 * file. Numbered schemes live in sections Setup0, Setup1 and so on, while the current setup and
 * its CurrSetup number live in the root section, addressed by an empty name. Tests write through
 * the fixture's store, then usually open a second store on the same file, so that what they
 * compare has really reached the disk. Whole schemes are compared as text through describe.
 * Several tests let two stores work on one file in turn, which shows that saving and deleting go
 * by the stored schemes and not by an older list.
 */
#include "blocksets/setup_scheme.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "store/settings_store.h"
#include "temp_folder.h"

using app::SettingsStore;
using blocksets::BlockSetEntry;
using blocksets::SetupScheme;

namespace {

// One line per value, so that a failed comparison shows which value differs.
std::string describe(const SetupScheme& s) {
    std::ostringstream out;
    out << "Name=" << s.Name << "\nBWidth=" << s.BWidth << "\nBHeight=" << s.BHeight << "\nsets=";
    // Flags print as 1 or 0 in list order, so a set that is missing, added or out of place also
    // makes the texts differ.
    for (const BlockSetEntry& set : s.sets) out << set.name << ':' << set.selected << ' ';
    out << "\nfill=" << s.fill << "\nFFrom=" << s.FFrom << "\nFTo=" << s.FTo << "\nFWith=" << s.FWith
        << "\nDisBlock=" << s.DisBlock << "\nAppBlock=" << s.AppBlock << "\nInsects=" << s.Insects;
    return out.str();
}

// Gives each test its own folder, file and open store, so schemes saved by one test can't shift
// the numbers another expects.
class SetupSchemeTest : public ::testing::Test {
protected:
    // What the file holds: a second store opened on it sees only what was written out.
    SettingsStore onDisk() const { return SettingsStore(file); }

    // The sets listed now, none selected.
    std::vector<BlockSetEntry> listed() const {
        return {{"1-block", false}, {"4-block", false}, {"Odd", false}};
    }

    // A scheme whose values all differ from the defaults and, through seed, from each other.
    SetupScheme scheme(const std::string& name, int seed) const {
        SetupScheme s;
        s.Name = name;
        // readCurrentSetup clamps width to 6..20 and height to 6..40. Seeds from 0 to 9 stay
        // inside both, giving at most 20 by 30; a larger seed would no longer read back equal from
        // the current setup.
        s.BWidth = 11 + seed;
        s.BHeight = 21 + seed;
        s.sets = listed();
        // The 3 is the size of listed() and must change with it. Seed 5 selects index 2, "Odd"; a
        // negative seed would index out of range.
        s.sets[seed % 3].selected = true;
        s.fill = true;
        s.FFrom = 1 + seed;
        s.FTo = 4 + seed;
        s.FWith = 2 + seed;
        s.DisBlock = blocksets::Seldom;
        s.AppBlock = blocksets::Often;
        s.Insects = true;
        return s;
    }

    // Schemes S0, S1, ... saved in order; returns the scheme list as the dialog would hold it.
    std::vector<std::string> saveSchemes(int count) {
        std::vector<std::string> list;
        for (int i = 0; i < count; ++i) {
            // The number i serves as scheme number, name and seed alike, so the expected content
            // of any saved scheme can be rebuilt later: S2 is scheme("S2", 2), with width 13 and
            // "Odd" selected.
            const std::string name = "S" + std::to_string(i);
            blocksets::SaveScheme(store, list, name, scheme(name, i));
        }
        return list;
    }

    // The order of these three matters: members are initialised as declared, so the path needs the
    // folder and the store needs the path. They are destroyed in reverse, the store before the
    // folder.
    TempFolder folder;
    std::filesystem::path file = folder.path() / "Brixel.ini";
    SettingsStore store{file};
};

TEST_F(SetupSchemeTest, SavingUnderANewNameAppendsASchemeAfterTheStoredOnes) {
    std::vector<std::string> list = saveSchemes(3);
    const SetupScheme values = scheme("Wide board", 5);

    // SaveScheme returns the number it stored under. Three schemes take 0 to 2, so the new one
    // gets 3 and lands in Setup3.
    EXPECT_EQ(blocksets::SaveScheme(store, list, "Wide board", values), 3);

    EXPECT_EQ(list, (std::vector<std::string>{"S0", "S1", "S2", "Wide board"}));
    const SettingsStore saved = onDisk();
    EXPECT_EQ(blocksets::LoadSchemeList(saved), list);
    EXPECT_EQ(describe(blocksets::LoadScheme(saved, 3, listed())), describe(values));
    // Every listed set has its flag, as text "0" or "1"; the root is left alone.
    EXPECT_EQ(saved.ReadString("Setup3", "1-block", "?"), "0");
    EXPECT_EQ(saved.ReadString("Setup3", "Odd", "?"), "1");
    EXPECT_EQ(saved.ReadString("Setup3", "DisBlock", "?"), "3");
    EXPECT_FALSE(saved.ValueExists("", "BWidth"));
}

TEST_F(SetupSchemeTest, AnEmptyNameIsANameLikeAnyOther) {
    std::vector<std::string> list = saveSchemes(1);
    EXPECT_EQ(blocksets::SaveScheme(store, list, "", scheme("", 1)), 1);
    // The second save finds the empty name at number 1 and replaces that scheme; were an empty
    // name taken as no match, this would return 2.
    EXPECT_EQ(blocksets::SaveScheme(store, list, "", scheme("", 2)), 1);
    EXPECT_EQ(blocksets::LoadSchemeList(onDisk()), (std::vector<std::string>{"S0", ""}));
}

TEST_F(SetupSchemeTest, SavingUnderAnExistingNameInOtherCaseOverwritesThatScheme) {
    std::vector<std::string> list = {"Easy", "Hard"};
    blocksets::SaveScheme(store, list, "Easy", scheme("Easy", 0));
    blocksets::SaveScheme(store, list, "Hard", scheme("Hard", 1));
    // Written by others: a flag of a set no longer listed, and a value the game does not know.
    store.WriteBool("Setup1", "Gone", true);
    store.WriteString("Setup1", "Note", "kept");

    SetupScheme values = scheme("HARD", 2);
    values.fill = false;
    EXPECT_EQ(blocksets::SaveScheme(store, list, "HARD", values), 1);

    // The list keeps its text until it is read again; the stored name has the new spelling.
    EXPECT_EQ(list, (std::vector<std::string>{"Easy", "Hard"}));
    const SettingsStore saved = onDisk();
    EXPECT_EQ(blocksets::LoadSchemeList(saved), (std::vector<std::string>{"Easy", "HARD"}));
    // Overwriting must not also append, which would have created a third section.
    EXPECT_FALSE(saved.SectionExists("Setup2"));
    // The seed gave FFrom 3, FTo 6 and FWith 4, which are not stored while fill is false, so the
    // expected scheme has to be adjusted before the comparison.
    values.FFrom = 0, values.FTo = 0, values.FWith = 1;  // as stored with pre-filling off
    EXPECT_EQ(describe(blocksets::LoadScheme(saved, 1, listed())), describe(values));
    // Values that SaveScheme doesn't write survive an overwrite, so the section must not be
    // cleared before the new values go in.
    EXPECT_TRUE(saved.ReadBool("Setup1", "Gone", false));
    EXPECT_EQ(saved.ReadString("Setup1", "Note", ""), "kept");
}

TEST_F(SetupSchemeTest, PreFillingOffStoresZeroZeroOneWhateverTheNumbersHold) {
    SetupScheme values = scheme("Plain", 4);
    values.fill = false;  // FFrom 5, FTo 8, FWith 6 still in the disabled controls
    std::vector<std::string> list;
    blocksets::SaveScheme(store, list, "Plain", values);
    blocksets::WriteCurrentSetup(store, values, 0);

    const SettingsStore saved = onDisk();
    // The same rule has to hold for both writers: SaveScheme, which wrote Setup0, and
    // WriteCurrentSetup, which wrote the root.
    for (const std::string section : {"Setup0", ""}) {
        SCOPED_TRACE("section \"" + section + "\"");
        EXPECT_EQ(saved.ReadString(section, "FFrom", "?"), "0");
        EXPECT_EQ(saved.ReadString(section, "FTo", "?"), "0");
        EXPECT_EQ(saved.ReadString(section, "FWith", "?"), "1");
    }
    EXPECT_FALSE(blocksets::LoadScheme(saved, 0, listed()).fill);
    EXPECT_FALSE(blocksets::readCurrentSetup(saved, listed()).values.fill);
}

// Deleting 1 of 0 to 3 moves Setup2 to Setup1 and Setup3 to Setup2, then Setup3 has to go, or S3
// would be listed twice.
TEST_F(SetupSchemeTest, DeletingASchemeMovesEveryLaterOneDownWithAllItsValues) {
    saveSchemes(4);
    store.WriteString("Setup3", "Note", "from the last");
    int currSetup = -1;

    blocksets::DeleteScheme(store, 1, currSetup);

    const SettingsStore saved = onDisk();
    EXPECT_EQ(blocksets::LoadSchemeList(saved), (std::vector<std::string>{"S0", "S2", "S3"}));
    EXPECT_FALSE(saved.SectionExists("Setup3"));
    EXPECT_EQ(describe(blocksets::LoadScheme(saved, 0, listed())), describe(scheme("S0", 0)));
    EXPECT_EQ(describe(blocksets::LoadScheme(saved, 1, listed())), describe(scheme("S2", 2)));
    EXPECT_EQ(describe(blocksets::LoadScheme(saved, 2, listed())), describe(scheme("S3", 3)));
    // The move carries the whole section, including a value that the scheme code itself doesn't
    // know.
    EXPECT_EQ(saved.ReadString("Setup2", "Note", ""), "from the last");
}

TEST_F(SetupSchemeTest, DeletingMovesDownASchemeAnotherInstanceAddedMeanwhile) {
    saveSchemes(2);
    SettingsStore other(file);
    std::vector<std::string> othersList = blocksets::LoadSchemeList(other);
    blocksets::SaveScheme(other, othersList, "Theirs", scheme("Theirs", 2));
    int currSetup = -1;

    // The store was opened before "Theirs" became Setup2. If the deletion counted only S0 and S1,
    // S1 would move to 0 and Setup2 would be left behind a gap, where LoadSchemeList no longer
    // reaches it.
    blocksets::DeleteScheme(store, 0, currSetup);

    EXPECT_EQ(blocksets::LoadSchemeList(onDisk()), (std::vector<std::string>{"S1", "Theirs"}));
}

TEST_F(SetupSchemeTest, SavingNumbersTheSchemeByTheSchemesAnotherInstanceStoredMeanwhile) {
    std::vector<std::string> list = saveSchemes(2);  // S0, S1, as this dialog shows them
    SettingsStore other(file);
    std::vector<std::string> othersList = blocksets::LoadSchemeList(other);
    int othersCurrSetup = -1;
    // After this S1 is Setup0, and the next save puts "Theirs" in Setup1. The first dialog's list
    // still has S1 at 1, so a save going by that list would overwrite "Theirs".
    blocksets::DeleteScheme(other, 0, othersCurrSetup);
    blocksets::SaveScheme(other, othersList, "Theirs", scheme("Theirs", 2));

    // S1 is now scheme 0, and a new scheme goes after "Theirs" rather than over it.
    EXPECT_EQ(blocksets::SaveScheme(store, list, "s1", scheme("s1", 3)), 0);
    // The list was refreshed from the file before the new spelling was written, so it still says
    // "S1"; the next save reads it again and picks up "s1".
    EXPECT_EQ(list, (std::vector<std::string>{"S1", "Theirs"}));
    EXPECT_EQ(blocksets::SaveScheme(store, list, "Mine", scheme("Mine", 4)), 2);
    EXPECT_EQ(list, (std::vector<std::string>{"s1", "Theirs", "Mine"}));

    const SettingsStore saved = onDisk();
    EXPECT_EQ(blocksets::LoadSchemeList(saved), (std::vector<std::string>{"s1", "Theirs", "Mine"}));
    EXPECT_EQ(describe(blocksets::LoadScheme(saved, 1, listed())), describe(scheme("Theirs", 2)));
    EXPECT_EQ(describe(blocksets::LoadScheme(saved, 2, listed())), describe(scheme("Mine", 4)));
}

TEST_F(SetupSchemeTest, DeletingTheLastSchemeRemovesOnlyItsKey) {
    saveSchemes(4);
    int currSetup = -1;

    blocksets::DeleteScheme(store, 3, currSetup);

    const SettingsStore saved = onDisk();
    EXPECT_EQ(blocksets::LoadSchemeList(saved), (std::vector<std::string>{"S0", "S1", "S2"}));
    EXPECT_FALSE(saved.SectionExists("Setup3"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(describe(blocksets::LoadScheme(saved, i, listed())),
                  describe(scheme("S" + std::to_string(i), i)));
}

// A deletion below CurrSetup lowers it by one, a deletion of that very scheme sets it to -1, and a
// deletion above it leaves it alone. Both the caller's variable and the stored value must follow.
TEST_F(SetupSchemeTest, CurrSetupFollowsTheSchemeItCameFrom) {
    struct Case {
        int currSetup, deleted, expected;
    };
    const Case cases[] = {
        {1, 1, -1},  // its scheme is gone
        {3, 1, 2},   // its scheme moved down
        {2, 0, 1},
        {0, 1, 0},   // before the deleted one: untouched
        {-1, 0, -1},
        {9, 1, 8},   // already past the end: stays past it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("CurrSetup " + std::to_string(c.currSetup) + ", deleting " +
                     std::to_string(c.deleted));
        // Every case needs four schemes and its own CurrSetup, so it starts from a new file
        // instead of the one the previous case shortened.
        TempFolder own;
        SettingsStore fresh(own.path() / "Brixel.ini");
        std::vector<std::string> list;
        for (int i = 0; i < 4; ++i)
            blocksets::SaveScheme(fresh, list, "S" + std::to_string(i), scheme("", i));
        blocksets::WriteCurrentSetup(fresh, scheme("", 0), c.currSetup);
        int currSetup = c.currSetup;

        blocksets::DeleteScheme(fresh, c.deleted, currSetup);

        EXPECT_EQ(currSetup, c.expected);
        // The fallback -7 is none of the expected results, so a missing CurrSetup can't pass for a
        // correct one, as -1 could.
        EXPECT_EQ(SettingsStore(own.path() / "Brixel.ini").ReadInteger("", "CurrSetup", -7), c.expected);
    }
}

TEST_F(SetupSchemeTest, DeletingWithoutASelectedSchemeChangesNothing) {
    saveSchemes(2);
    // A CurrSetup past the end would be lowered by a deletion below it.
    blocksets::WriteCurrentSetup(store, scheme("", 0), 7);
    const std::string before = folder.read("Brixel.ini");

    // With two schemes stored, 2 is the first number past the end. Comparing the full file text
    // also catches a rewrite that leaves the schemes themselves equal.
    for (int k : {-1, 2, 5}) {
        SCOPED_TRACE("k = " + std::to_string(k));
        int currSetup = 7;
        blocksets::DeleteScheme(store, k, currSetup);
        EXPECT_EQ(currSetup, 7);
        EXPECT_EQ(folder.read("Brixel.ini"), before);
    }
}

TEST_F(SetupSchemeTest, MissingValuesTakeTheDefaultsOfTheirReader) {
    // A scheme written by hand with nothing but its name and a width that is not a number.
    store.WriteString("Setup0", "Name", "By hand");
    store.WriteString("Setup0", "BWidth", "wide");

    // A default-constructed scheme supplies the remaining expected values, including the width
    // that replaces the unreadable "wide".
    SetupScheme expectedScheme;
    expectedScheme.Name = "By hand";
    expectedScheme.sets = listed();
    expectedScheme.DisBlock = blocksets::VeryOften;
    expectedScheme.AppBlock = blocksets::VeryOften;
    EXPECT_EQ(describe(blocksets::LoadScheme(store, 0, listed())), describe(expectedScheme));

    // The dialog shows these when the list selects no scheme.
    expectedScheme.Name.clear();
    EXPECT_EQ(describe(blocksets::LoadScheme(store, -1, listed())), describe(expectedScheme));

    // The current setup without the values has both kinds of magic blocks off.
    const blocksets::CurrentSetup current = blocksets::readCurrentSetup(store, listed());
    SetupScheme expectedCurrent;
    expectedCurrent.sets = listed();
    EXPECT_EQ(describe(current.values), describe(expectedCurrent));
    // The comparison above only shows agreement with a default-constructed scheme; this pins down
    // that the default itself is Off.
    EXPECT_EQ(current.values.DisBlock, blocksets::Off);
    EXPECT_EQ(current.CurrSetup, -1);
}

TEST_F(SetupSchemeTest, TheCurrentSetupReadsBackAsWritten) {
    SetupScheme values = scheme("", 1);
    // Unlike the board size, this value is not brought into range on reading.
    values.DisBlock = 7;  // outside the dialog's choices: kept for the game to deal with
    blocksets::WriteCurrentSetup(store, values, 2);

    const SettingsStore saved = onDisk();
    const blocksets::CurrentSetup current = blocksets::readCurrentSetup(saved, listed());
    EXPECT_EQ(describe(current.values), describe(values));
    EXPECT_EQ(current.CurrSetup, 2);
    EXPECT_EQ(saved.ReadString("", "4-block", "?"), "1");
    EXPECT_FALSE(saved.SectionExists("Setup0"));
}

// Listing counts up from Setup0 and stops at the first missing section, which is why a deletion
// has to close the gap it makes.
TEST_F(SetupSchemeTest, AGapInTheNumbersHidesEverySchemeAboveIt) {
    store.WriteString("Setup0", "Name", "First");
    store.WriteString("Setup2", "Name", "Beyond the gap");
    EXPECT_EQ(blocksets::LoadSchemeList(store), (std::vector<std::string>{"First"}));

    // An empty key is still a scheme, with an empty name.
    store.CreateSection("Setup1");
    EXPECT_EQ(blocksets::LoadSchemeList(store), (std::vector<std::string>{"First", "", "Beyond the gap"}));
}

TEST_F(SetupSchemeTest, TheListSelectsCurrSetupOnlyWhenItNamesAListedScheme) {
    struct Case {
        int currSetup;
        std::size_t count;
        int expected;
    };
    // A selection is valid from 0 to count - 1. With three schemes 2 is the last valid number and
    // 3 gives -1; with none, even 0 gives -1.
    const Case cases[] = {{-1, 3, -1}, {0, 3, 0}, {2, 3, 2}, {3, 3, -1}, {0, 0, -1}, {-5, 3, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(blocksets::schemeSelection(c.currSetup, c.count), c.expected)
            << "CurrSetup " << c.currSetup << " of " << c.count;
    }
}

// The list passed in decides which sets come back and in what order, the stored flags decide which
// are selected, and a set without a stored flag counts as not selected.
TEST_F(SetupSchemeTest, ASetAddedAfterSavingIsNotSelectedWhenLoaded) {
    std::vector<std::string> list;
    SetupScheme values = scheme("Old", 0);
    values.sets = {{"1-block", true}, {"4-block", false}};
    blocksets::SaveScheme(store, list, "Old", values);

    const std::vector<BlockSetEntry> now = {{"1-block", false}, {"2-block", false}, {"4-block", false}};
    const SetupScheme loaded = blocksets::LoadScheme(onDisk(), 0, now);

    // This must stop the test on failure, because the lines below index the three entries.
    ASSERT_EQ(loaded.sets.size(), 3u);
    EXPECT_EQ(loaded.sets[0].name, "1-block");
    EXPECT_TRUE(loaded.sets[0].selected);
    EXPECT_EQ(loaded.sets[1].name, "2-block");
    EXPECT_FALSE(loaded.sets[1].selected);
    EXPECT_FALSE(loaded.sets[2].selected);
}

TEST_F(SetupSchemeTest, SetFlagsAreReadWithoutRegardToLetterCase) {
    store.WriteBool("", "4-block", true);
    store.WriteBool("Setup0", "odd", true);

    const std::vector<BlockSetEntry> fromFiles = {{"4-Block", false}, {"ODD", false}};
    EXPECT_TRUE(blocksets::readSetFlag(store, "", "4-BLOCK"));
    EXPECT_TRUE(blocksets::readCurrentSetup(store, fromFiles).values.sets[0].selected);
    EXPECT_TRUE(blocksets::LoadScheme(store, 0, fromFiles).sets[1].selected);

    // Written back under the listed spelling, it is still one value.
    SetupScheme values;
    values.sets = {{"4-Block", false}};
    blocksets::WriteCurrentSetup(store, values, -1);
    // The value was true as "4-block" and was written false as "4-Block". If the store kept two
    // values that differ only in case, the old true could still be found here.
    EXPECT_FALSE(blocksets::readSetFlag(onDisk(), "", "4-block"));
}

TEST_F(SetupSchemeTest, ABoardSizeOutsideTheGamesRangeIsClampedForANewGame) {
    struct Case {
        int storedWidth, storedHeight, width, height;
    };
    // Width and height have different upper limits, 20 and 40, and share the lower limit 6. The
    // last two cases sit exactly on the limits and must pass unchanged.
    const Case cases[] = {{99, 2, 20, 6}, {2, 99, 6, 40}, {-3, 41, 6, 40}, {6, 40, 6, 40}, {20, 6, 20, 6}};
    for (const Case& c : cases) {
        store.WriteInteger("", "BWidth", c.storedWidth);
        store.WriteInteger("", "BHeight", c.storedHeight);
        const SetupScheme values = blocksets::readCurrentSetup(store, listed()).values;
        EXPECT_EQ(values.BWidth, c.width) << "stored " << c.storedWidth;
        EXPECT_EQ(values.BHeight, c.height) << "stored " << c.storedHeight;
    }
}

}  // namespace
