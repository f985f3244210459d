// The folders block sets are listed from: the program folder, the shared folders of
// XDG_DATA_DIRS and the player's own, in that order, and the game reading them.
#include <gtest/gtest.h>

#include "blocksets/block_set_folders.h"
#include "blocksets/block_set_list.h"
#include "blocksets/block_set_signer.h"
#include "game_fixture.h"
#include "store/settings_store.h"
#include "temp_folder.h"

using namespace blocksets;
namespace fs = std::filesystem;

namespace {

// Builds a signed set of one block with a single row of cells. The name inside is x in every set,
// so a listing that shows "Addon" must have taken it from the file name.
std::string signedSet(const std::string& row) {
    return signBlockSetText("[GENERAL]\nCount=1\nName=x\n[BLOCK1]\nROW0=" + row + "\nCOLOR=255\n").text;
}

}  // namespace

TEST(SharedBlockSetFolders, FollowTheXdgDataDirsRules) {
    const std::vector<fs::path> defaults = {"/usr/local/share/brixel/sets", "/usr/share/brixel/sets"};
    struct Case { const char* value; std::vector<fs::path> folders; };
    const Case cases[] = {
        {nullptr, defaults},
        {"", defaults},
        {"/opt/addon/share", {"/opt/addon/share/brixel/sets"}},
        {"/b:/a/", {"/b/brixel/sets", "/a/brixel/sets"}},  // in the order given
        // Relative and empty entries are invalid and ignored; what is left is no default.
        {"share:/a::./b:~/c:", {"/a/brixel/sets"}},
        {"relative", {}},
    };
    // The unset variable is a null pointer, which must not be streamed as text, so a word is
    // printed in its place.
    for (const Case& c : cases)
        EXPECT_EQ(sharedBlockSetFolders(c.value), c.folders) << (c.value ? c.value : "unset");
}

TEST(BlockSetFolders, ProgramThenSharedInOrderThenPlayerAndTheFirstFileOfANameIsListed) {
    TempFolder program, first, second, player;
    // This folder is never created. It still has to appear in the list, whereas the empty path
    // passed next to it is dropped: building the list does not depend on a folder being there.
    const fs::path missing = program.path() / "missing";
    const std::vector<fs::path> folders = blockSetFolders(program.path(), {first.path(), missing, {}, second.path()},
                                                          player.path());
    EXPECT_EQ(folders, (std::vector<fs::path>{program.path(), first.path(), missing, second.path(), player.path()}));
    // An empty player folder is left out in the same way.
    EXPECT_EQ(blockSetFolders(program.path(), {first.path()}, {}),
              (std::vector<fs::path>{program.path(), first.path()}));

    // Each set is written to the folders given, its later copies named in capitals.
    struct Case { std::string name; std::vector<const TempFolder*> in; const TempFolder* listedFrom; };
    // The rows stand in the order expected of the listing, because the results are compared by
    // index.
    const Case cases[] = {
        {"Addon", {&first, &second, &player}, &first},
        {"Later", {&second, &player}, &second},
        {"Mine", {&player}, &player},
        {"Shipped", {&program, &first, &second, &player}, &program},
    };
    for (const Case& c : cases) {
        std::string fileName = c.name;
        for (const TempFolder* folder : c.in) {
            // The name is capitalised only after the write, so the first folder gets "Addon.bxs"
            // and the later ones "ADDON.bxs". The copies are hidden only if names are compared
            // without regard to case.
            folder->write(fileName + ".bxs", signedSet("11100"));
            std::transform(fileName.begin(), fileName.end(), fileName.begin(), ::toupper);
        }
    }

    const BlockSetListing listing = FillBlockSetList(folders, nullptr);
    ASSERT_FALSE(listing.damagedFile);
    // Ten files were written for these four names, so any copy that slipped through would raise
    // the count.
    ASSERT_EQ(listing.entries.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(listing.entries[i].name, cases[i].name);
        EXPECT_EQ(listing.entries[i].folder, cases[i].listedFrom->path()) << cases[i].name;
    }
}

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SharedSetsInTheGame : public testing_support::GameFixture {};

}  // namespace

TEST_F(SharedSetsInTheGame, AreListedBeforeThePlayersAndPlayedWhileNoSharedFolderIsMade) {
    copyShippedSet("4-block.bxs");
    const fs::path shared = folder / "share" / "brixel" / "sets";
    const fs::path missing = folder / "elsewhere" / "brixel" / "sets";
    fs::create_directories(shared);
    std::ofstream(shared / "Extra.bxs") << signedSet("11111");
    // The missing folder comes first, so the game has to get past it to reach the set in the
    // second one.
    sharedFolders = {missing, shared};
    playerFolder = folder / "data" / "Brixel";
    fs::create_directories(playerFolder);
    // The player's copy differs in case and in content, which lets the cell count below tell which
    // file was read.
    std::ofstream(playerFolder / "extra.bxs") << signedSet("10000");
    // The settings are written before start() so that the program finds them there. With "4-block"
    // switched off, the blocks in play come from "Extra" alone.
    app::SettingsStore(settingsFile()).WriteBool("", "4-block", false);
    app::SettingsStore(settingsFile()).WriteBool("", "Extra", true);

    ASSERT_TRUE(start());
    // Two steps up from the missing folder is "elsewhere", so this catches even a partly created
    // path.
    EXPECT_FALSE(fs::exists(missing.parent_path().parent_path()));
    // The one block of the shared set, five cells in a row, not the player's single cell.
    ASSERT_EQ(w().game().BlockCount(), 1);
    int cells = 0;
    for (const auto& column : w().game().Blocks[0].Cells) cells += int(std::count(column.begin(), column.end(), true));
    EXPECT_EQ(cells, 5);

    bool shown = false;
    loop.onModal = [&](tk::Form& form) {
        // Other forms are left without a result, which the loop treats as closed by the close box.
        if (&form != &program->Form2) return;
        const auto& listed = program->Form2.BlockSetList;
        // Two entries are the shipped set, listed although it is switched off, and one "Extra";
        // the player's copy would make a third.
        ASSERT_EQ(listed.size(), 2u);
        EXPECT_EQ(listed[1].name, "Extra");
        EXPECT_EQ(listed[1].folder, shared);
        shown = true;
    };
    w().Gamesetup1Click();
    // Without this flag the test would pass even if the setup window never opened and its checks
    // never ran.
    EXPECT_TRUE(shown);
}
