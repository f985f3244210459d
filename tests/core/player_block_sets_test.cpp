// The player's own block sets: listed after the program folder's, read from the folder that
// listed them, and copied there by brixel-bxs install.
#include <gtest/gtest.h>

#include "blocksets/block_set_crc.h"
#include "blocksets/block_set_install.h"
#include "blocksets/block_set_list.h"
#include "blocksets/block_set_signer.h"
#include "game_fixture.h"
#include "store/settings_store.h"
#include "temp_folder.h"

using namespace blocksets;

namespace {

std::string signedSet(const std::string& name, const std::string& row) {
    return signBlockSetText("[GENERAL]\nCount=1\nName=" + name + "\n[BLOCK1]\nROW0=" + row + "\nCOLOR=255\n").text;
}

struct Folders {
    TempFolder program, player;
    std::vector<std::filesystem::path> both() const { return {program.path(), player.path()}; }
};

}  // namespace

TEST(PlayerBlockSets, ProgramFolderFirstANameInBothListedOnceFromTheProgramFolder) {
    Folders f;
    f.program.write("4-block.bxs", signedSet("four", "11110"));
    f.program.write("Shared.bxs", signedSet("shipped", "10000"));
    f.player.write("shared.BXS", signedSet("mine", "11111"));
    f.player.write("Mine.bxs", signedSet("mine", "11000"));

    const BlockSetListing listing = FillBlockSetList(f.both(), [](const std::string& name) { return name == "Mine"; });
    ASSERT_FALSE(listing.damagedFile);
    ASSERT_EQ(listing.entries.size(), 3u);
    // One list sorted by name, whatever folder each set came from; the selection is by name.
    EXPECT_EQ(listing.entries[0].name, "4-block");
    EXPECT_EQ(listing.entries[0].folder, f.program.path());
    EXPECT_EQ(listing.entries[1].name, "Mine");
    EXPECT_EQ(listing.entries[1].folder, f.player.path());
    EXPECT_TRUE(listing.entries[1].selected);
    EXPECT_EQ(listing.entries[2].name, "Shared");
    EXPECT_EQ(listing.entries[2].folder, f.program.path());

    // Each set is read from the folder that listed it: the shipped "Shared", not the player's.
    const auto shared = ReadBlockSet(listing.entries[2].folder, listing.entries[2].name);
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_FALSE(shared[0].Cells[0][1]);
    EXPECT_EQ(ReadBlockSet(listing.entries[1].folder, "Mine").at(0).Cells[0][1], true);
}

TEST(PlayerBlockSets, ADamagedPlayerSetStopsTheListingLikeAShippedOne) {
    Folders f;
    f.program.write("4-block.bxs", signedSet("four", "11110"));
    f.player.write("broken.bxs", "[GENERAL]\nCount=1\nCRC=5\n");
    // A damaged player file of a shipped set's name is never examined.
    f.player.write("4-BLOCK.bxs", "[GENERAL]\nCount=1\nCRC=5\n");

    const BlockSetListing listing = FillBlockSetList(f.both(), [](const std::string&) { return true; });
    EXPECT_EQ(listing.damagedFile, "broken.bxs");
    ASSERT_EQ(listing.entries.size(), 1u);
    EXPECT_FALSE(listing.entries[0].selected);
}

TEST(PlayerBlockSets, MissingOrEmptyPlayerFolderListsTheProgramFolderAlone) {
    Folders f;
    f.program.write("4-block.bxs", signedSet("four", "11110"));
    for (const auto& player : {f.player.path() / "missing", std::filesystem::path()}) {
        const BlockSetListing listing = FillBlockSetList({f.program.path(), player}, nullptr);
        ASSERT_EQ(listing.entries.size(), 1u);
        EXPECT_EQ(listing.entries[0].folder, f.program.path());
    }
}

TEST(InstallBlockSet, CopiesAPassingSetIntoTheFolderItMakes) {
    TempFolder source, home;
    const auto file = source.write("Mine.bxs", signedSet("mine", "11000"));
    const auto folder = home.path() / "data" / "Brixel";

    const InstallBlockSetResult result = installBlockSet(file, folder, false);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_FALSE(result.signedCopy);
    EXPECT_EQ(result.installedAs, folder / "Mine.bxs");
    EXPECT_EQ(source.read("Mine.bxs"), signedSet("mine", "11000"));
    EXPECT_TRUE(CheckBlockSetCRC(folder, "Mine.bxs"));
}

TEST(InstallBlockSet, RefusesAnUnsignedSetUnlessAskedToSignTheCopy) {
    TempFolder source, player;
    const std::string unsignedText = "[GENERAL]\nCount=1\n[BLOCK1]\nROW0=11100\n";
    const auto file = source.write("hand.bxs", unsignedText);

    const InstallBlockSetResult refused = installBlockSet(file, player.path(), false);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("CRC"), std::string::npos) << refused.error;
    EXPECT_FALSE(std::filesystem::exists(player.path() / "hand.bxs"));

    const InstallBlockSetResult signedCopy = installBlockSet(file, player.path(), true);
    ASSERT_TRUE(signedCopy.ok) << signedCopy.error;
    EXPECT_TRUE(signedCopy.signedCopy);
    EXPECT_TRUE(CheckBlockSetCRC(player.path(), "hand.bxs"));
    EXPECT_EQ(source.read("hand.bxs"), unsignedText);  // the file itself is left alone
}

TEST(InstallBlockSet, ReplacesTheSetOfTheSameNameInAnyLetterCase) {
    TempFolder source, player;
    player.write("MINE.BXS", signedSet("old", "10000"));
    const auto file = source.write("mine.bxs", signedSet("new", "11111"));

    const InstallBlockSetResult result = installBlockSet(file, player.path(), false);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.installedAs, player.path() / "MINE.BXS");
    EXPECT_EQ(player.read("MINE.BXS"), signedSet("new", "11111"));
    EXPECT_EQ(findBlockSetFiles({player.path()}).size(), 1u);
}

TEST(InstallBlockSet, RefusesWhatTheGameWouldNotList) {
    TempFolder source, player;
    struct Case { const char* file; const char* error; };
    const Case cases[] = {
        {"notes.txt", "not a block-set file"},
        {"Sound.bxs", "does not list a set of this name"},
        {"missing.bxs", "cannot be read"},
    };
    for (const Case& c : cases) {
        if (std::string(c.file) != "missing.bxs") source.write(c.file, signedSet("x", "1"));
        const InstallBlockSetResult result = installBlockSet(source.path() / c.file, player.path(), true);
        EXPECT_FALSE(result.ok) << c.file;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.file << ": " << result.error;
    }
    EXPECT_TRUE(std::filesystem::is_empty(player.path()));
    EXPECT_FALSE(installBlockSet(source.path() / "Sound.bxs", {}, true).ok);
}

// A link of the set's name already in the player's folder leads outside it: installing is
// refused, the link stays, the file it names keeps its text and mode, and none is created.
TEST(InstallBlockSet, RefusesALinkInTheFolderAndWritesNothingOutsideIt) {
    namespace fs = std::filesystem;
    struct Case { const char* link; bool dangling; };
    const Case cases[] = {{"src.bxs", false}, {"SRC.BXS", false}, {"src.bxs", true}};
    for (const Case& c : cases) {
        TempFolder source, player, outside;
        const auto file = source.write("src.bxs", signedSet("new", "11111"));
        const auto victim = outside.path() / "a.txt";
        if (!c.dangling) {
            outside.write("a.txt", "not a set");
            fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write);
        }
        fs::create_symlink(victim, player.path() / c.link);

        const InstallBlockSetResult result = installBlockSet(file, player.path(), false);
        EXPECT_FALSE(result.ok) << c.link;
        EXPECT_NE(result.error.find("symbolic link"), std::string::npos) << c.link << ": " << result.error;
        EXPECT_TRUE(fs::is_symlink(player.path() / c.link)) << c.link;
        EXPECT_EQ(std::distance(fs::directory_iterator(player.path()), fs::directory_iterator()), 1) << c.link;
        if (c.dangling) {
            EXPECT_TRUE(fs::is_empty(outside.path())) << c.link;
        } else {
            EXPECT_EQ(outside.read("a.txt"), "not a set") << c.link;
            EXPECT_EQ(fs::status(victim).permissions(), fs::perms::owner_read | fs::perms::owner_write) << c.link;
        }
    }
}

namespace {

class PlayerSetsInTheGame : public testing_support::GameFixture {};

}  // namespace

TEST_F(PlayerSetsInTheGame, TheFolderIsMadeAndItsSelectedSetIsPlayedAndPreviewed) {
    copyShippedSet("4-block.bxs");
    playerFolder = folder / "data" / "Brixel";
    ASSERT_TRUE(start());
    // The first set-up made the missing folder; the default set was chosen.
    EXPECT_TRUE(std::filesystem::is_directory(playerFolder));
    EXPECT_EQ(w().game().BlockCount(), 7);

    // A set of one block of five cells in a row, put there while the game runs.
    std::ofstream(playerFolder / "Line.bxs") << signedSet("line", "11111");
    app::SettingsStore(settingsFile()).WriteBool("", "4-block", false);
    app::SettingsStore(settingsFile()).WriteBool("", "Line", true);
    w().Restart1Click();
    ASSERT_TRUE(w().game().Prepared);
    ASSERT_EQ(w().game().BlockCount(), 1);
    int cells = 0;
    for (const auto& column : w().game().Blocks[0].Cells) cells += int(std::count(column.begin(), column.end(), true));
    EXPECT_EQ(cells, 5);
    EXPECT_FALSE(app::SettingsStore(settingsFile()).ReadBool("", "4-block", true));

    // The Game Setup dialog lists and previews it from the player's folder.
    bool shown = false;
    loop.onModal = [&](tk::Form& form) {
        auto& dialog = program->Form2;
        if (&form != &dialog) return;
        const auto& entries = dialog.CheckListBox1.entries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[1].text, "Line");
        dialog.CheckListBox1.setItemIndex(1);
        dialog.CheckListBox1Click();
        EXPECT_TRUE(dialog.PreviewBlocks[0].has_value());
        EXPECT_FALSE(dialog.PreviewBlocks[1].has_value());
        // A tick changes the flag and keeps where the set is read from.
        dialog.CheckListBox1.setChecked(0, true);
        dialog.CheckListBox1ClickCheck();
        EXPECT_TRUE(dialog.BlockSetList[0].selected);
        EXPECT_EQ(dialog.BlockSetList[1].folder, playerFolder);
        shown = true;
    };
    w().Gamesetup1Click();
    EXPECT_TRUE(shown);
}
