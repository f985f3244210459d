// The Game Setup dialog played by a scripted user in virtual time.
#include "blocksets/block_set_signer.h"
#include "blocksets/game_setup_dialog.h"
#include "blocksets/save_scheme_dialog.h"
#include "game_fixture.h"

namespace {

using testing_support::GameFixture;
using tk::Key;

class GameSetup : public GameFixture {
public:
    void SetUp() override {
        GameFixture::SetUp();
        copyShippedSet("4-block.bxs");
        copyShippedSet("1-block.bxs");
        ASSERT_TRUE(start());
        // The scripted user: one action for the Game Setup dialog, one for the save dialog.
        loop.onModal = [this](tk::Form& form) {
            if (&form == &dialog() && inDialog) inDialog(dialog());
            if (&form == &program->Form3 && inSaveDialog) inSaveDialog(program->Form3);
        };
    }
    blocksets::TForm2& dialog() { return program->Form2; }
    // Opens the dialog with F10 and lets the user act in it.
    void openSetup(std::function<void(blocksets::TForm2&)> act) {
        inDialog = std::move(act);
        key(Key::F10);
    }
    void saveAs(const std::string& name) {
        inSaveDialog = [name](blocksets::TForm3& save) {
            save.ComboBox1.edit(name);
            save.Button1.press();
        };
        dialog().Button1.press();
    }
    std::function<void(blocksets::TForm2&)> inDialog;
    std::function<void(blocksets::TForm3&)> inSaveDialog;
};

TEST_F(GameSetup, OpeningShowsTheRunningGameAndOkStartsANewOne) {
    int width = 0, height = 0;
    bool fill = true, insect = true;
    openSetup([&](blocksets::TForm2& d) {
        width = d.UpDownW.position();
        height = d.UpDownH.position();
        fill = d.CheckBox1.checked();
        insect = d.CheckBox4.checked();
        EXPECT_EQ(d.PageControl1.activePageIndex(), 0);
        EXPECT_EQ(d.CheckListBox1.entries().size(), 2u);
        d.Button3.press();
    });
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 20);
    EXPECT_FALSE(fill);
    EXPECT_FALSE(insect);
    EXPECT_TRUE(w().Prepared);
    EXPECT_FALSE(w().Started);
}

TEST_F(GameSetup, OkWritesTheCurrentSetupAndTheNewGameUsesIt) {
    key(Key::Space);
    openSetup([&](blocksets::TForm2& d) {
        d.UpDownW.stepBy(+2);
        d.EditH.setText("30");
        d.CheckListBox1.toggleCheck(0);  // 1-block on
        d.CheckListBox1.toggleCheck(1);  // 4-block off
        d.CheckBox2.toggle();
        d.ComboBox2.choose(4);
        d.CheckBox4.toggle();
        d.PageControl1.changePage(2);
        d.CheckBox1.toggle();
        d.UpDown2.stepBy(+2);
        d.UpDown3.stepBy(+3);
        d.Button3.press();
    });
    EXPECT_EQ(w().BoardWidth, 12);
    EXPECT_EQ(w().BoardHeight, 30);
    EXPECT_EQ(w().BlockCount(), 1);
    EXPECT_TRUE(w().AppBlockOn);
    EXPECT_EQ(w().TimerA.interval(), 200000);
    EXPECT_FALSE(w().DisBlockOn);
    EXPECT_TRUE(w().InsectOn);
    EXPECT_EQ(w().FFrom, 0);
    EXPECT_EQ(w().FTo, 3);
    EXPECT_EQ(w().FWith, 4);
    EXPECT_EQ(occupiedCells(), 3 * 4);
    app::SettingsStore store(settingsFile());
    EXPECT_FALSE(store.ReadBool("", "4-block", true));
    EXPECT_TRUE(store.ReadBool("", "1-block", false));
}

TEST_F(GameSetup, CancelChangesNothingAndLeavesTheGamePaused) {
    key(Key::Space);
    const unsigned game = w().GameNumber;
    openSetup([](blocksets::TForm2& d) {
        d.UpDownW.stepBy(+5);
        d.Button4.press();
    });
    EXPECT_EQ(w().GameNumber, game);
    EXPECT_TRUE(w().Paused);
    EXPECT_EQ(w().BoardWidth, 10);
    EXPECT_FALSE(app::SettingsStore(settingsFile()).ValueExists("", "BWidth"));
}

TEST_F(GameSetup, SchemesAreSavedLoadedAndDeletedAndChangesClearTheSelection) {
    openSetup([&](blocksets::TForm2& d) {
        saveAs("Small");
        EXPECT_EQ(d.ComboBox1.itemIndex(), 0);
        d.UpDownW.stepBy(+1);  // a change: the values no longer match "Small"
        EXPECT_EQ(d.ComboBox1.itemIndex(), -1);
        saveAs("Wide");
        d.PageControl1.changePage(1);  // switching pages is not a change
        d.PageControl1.changePage(0);
        EXPECT_EQ(d.ComboBox1.itemIndex(), 1);
        d.ComboBox1.choose(0);  // loading a scheme keeps it selected
        EXPECT_EQ(d.ComboBox1.itemIndex(), 0);
        EXPECT_EQ(d.UpDownW.position(), 10);
        d.UpDownH.stepBy(-1);
        saveAs("wide");  // the same name in other case overwrites that scheme
        EXPECT_EQ(d.ComboBox1.items(), (std::vector<std::string>{"Small", "Wide"}));
        EXPECT_EQ(d.ComboBox1.itemIndex(), 1);
        d.Button3.press();
    });
    app::SettingsStore store(settingsFile());
    EXPECT_EQ(store.ReadString("Setup1", "Name", ""), "wide");
    EXPECT_EQ(store.ReadInteger("Setup1", "BHeight", 0), 19);
    EXPECT_EQ(store.ReadInteger("", "CurrSetup", -5), 1);
    EXPECT_EQ(w().BoardHeight, 19);

    // Deleting the first scheme, after confirming: the second moves down and stays selected.
    loop.onMessageBox = [](const tk::MessageBoxRequest& r) {
        EXPECT_EQ(r.text, "Are you sure you want to delete this scheme?");
        EXPECT_EQ(r.caption, "Confirm");
        return tk::ModalResult::Yes;
    };
    openSetup([&](blocksets::TForm2& d) {
        EXPECT_EQ(d.ComboBox1.itemIndex(), 1);
        d.ComboBox1.choose(0);
        d.Button2.press();
        EXPECT_EQ(d.ComboBox1.items(), std::vector<std::string>{"wide"});
        EXPECT_EQ(d.ComboBox1.itemIndex(), 0);  // the current setup came from it
        d.Button4.press();
    });
    EXPECT_FALSE(app::SettingsStore(settingsFile()).SectionExists("Setup1"));
}

TEST_F(GameSetup, OkNeedsATickedSet) {
    openSetup([](blocksets::TForm2& d) {
        d.CheckListBox1.toggleCheck(1);
        EXPECT_FALSE(d.Button3.enabled());
        d.CheckListBox1.toggleCheck(0);
        EXPECT_TRUE(d.Button3.enabled());
        d.Button4.press();
    });
}

TEST_F(GameSetup, TheFillPageKeepsItsValuesWithinTheBoard) {
    {
        app::SettingsStore store(settingsFile());
        store.WriteInteger("", "FFrom", 2);
        store.WriteInteger("", "FTo", 30);
        store.WriteInteger("", "FWith", 12);
    }
    key(Key::F2);
    openSetup([](blocksets::TForm2& d) {
        d.PageControl1.changePage(2);
        EXPECT_TRUE(d.CheckBox1.checked());
        EXPECT_EQ(d.UpDown1.position(), 2);
        EXPECT_EQ(d.UpDown2.position(), 15);
        EXPECT_EQ(d.UpDown3.position(), 9);
        EXPECT_EQ(d.UpDown1.max(), 14);
        EXPECT_EQ(d.UpDown3.max(), 9);
        EXPECT_EQ(d.DrawGrid2.colWidth(), 8);
        d.Edit1.setText("15");  // raising the start to the end pushes the end up
        EXPECT_EQ(d.UpDown1.position(), 14);
        EXPECT_EQ(d.UpDown2.position(), 15);
        d.Edit1.setText("0");
        d.Edit2.setText("1");
        d.Edit3.setText("3");  // three random cells of the bottom row
        int filled = 0;
        for (int c = 0; c < 10; ++c) filled += d.FillPreview[c][19].Occupied;
        EXPECT_EQ(filled, 3);
        d.Button4.press();
    });
    struct Case {
        int width, height, cell;
    };
    for (const Case& c : {Case{20, 40, 3}, Case{6, 6, 17}}) {
        openSetup([&](blocksets::TForm2& d) {
            d.EditW.setText(std::to_string(c.width));
            d.EditH.setText(std::to_string(c.height));
            d.PageControl1.changePage(2);
            EXPECT_EQ(d.DrawGrid2.colWidth(), c.cell) << c.width << "x" << c.height;
            d.PageControl1.changePage(0);
            d.Button4.press();
        });
    }
}

TEST_F(GameSetup, ClickingAFillLabelSwitchesPreFillingOn) {
    openSetup([](blocksets::TForm2& d) {
        EXPECT_FALSE(d.CheckBox1.checked());
        EXPECT_FALSE(d.Edit2.enabled());
        d.Label8.click();
        EXPECT_TRUE(d.CheckBox1.checked());
        EXPECT_TRUE(d.Edit2.enabled());
        d.Button4.press();
    });
}

TEST_F(GameSetup, TheSetPreviewShowsEachBlockWithAGapBetween) {
    openSetup([](blocksets::TForm2& d) {
        d.CheckListBox1.highlight(1);  // 4-block: seven blocks
        EXPECT_EQ(d.DrawGrid1.colCount(), 42);
        for (int gap : {5, 11, 17, 23, 41})
            for (int row = 0; row < 5; ++row) {
                const tk::Rect r = d.DrawGrid1.cellRect(gap, row);
                EXPECT_EQ(d.DrawGrid1.bitmap().pixel(r.left + 4, r.top + 4), tk::clSilver) << gap;
            }
        d.Button4.press();
    });
}

TEST_F(GameSetup, SetsWithoutBlocksOpenTheDialogAndCancelLeavesTheGameNotPrepared) {
    writeFile("4-block.bxs", blocksets::signBlockSetText("[GENERAL]\nCount=0\n").text);
    std::filesystem::remove(folder / "1-block.bxs");
    int opened = 0;
    inDialog = [&](blocksets::TForm2& d) {
        ++opened;
        d.Button4.press();
    };
    key(Key::F2);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(w().Prepared);
    key(Key::Space);
    EXPECT_FALSE(w().Timer1.enabled());
}

}  // namespace
