// The Game Setup dialog played by a scripted user in virtual time.
#include <cstdio>

#include "blocksets/block_set_signer.h"
#include "blocksets/game_setup_dialog.h"
#include "blocksets/save_scheme_dialog.h"
#include "game_fixture.h"

namespace {

using blocksets::TForm2;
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
    TForm2& dialog() { return program->Form2; }
    // Opens the dialog with F10 and lets the user act in it; without a button pressed the
    // dialog counts as closed by its close box.
    void openSetup(std::function<void(TForm2&)> act) {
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
    // A current setup written by hand, taken up by the next new game.
    void storeSetup(const std::vector<std::pair<std::string, int>>& values) {
        app::SettingsStore store(settingsFile());
        for (const auto& [name, value] : values) store.WriteInteger("", name, value);
    }
    std::vector<bool> ticks(const TForm2& d) const {
        std::vector<bool> result;
        for (const auto& entry : d.CheckListBox1.entries()) result.push_back(entry.checked);
        return result;
    }
    // The filled cells of a board as "column,row:colour", in column order.
    static std::vector<std::string> filledCells(const engine::Board& board) {
        std::vector<std::string> cells;
        for (int x = 0; x < engine::BoardColumns; ++x)
            for (int y = 0; y < engine::BoardRows; ++y)
                if (board[x][y].Occupied) {
                    char text[32];
                    std::snprintf(text, sizeof text, "%d,%d:%06X", x, y, unsigned(board[x][y].Color));
                    cells.push_back(text);
                }
        return cells;
    }
    // The example the fill preview must show when drawn with the given generator.
    static std::vector<std::string> expectedFill(tk::Random random, int width, int height, int from, int to,
                                                 int with) {
        engine::Board board{};
        for (int d = from; d < to; ++d)
            for (int n = 0; n < with; ++n) {
                int x = random.random(width);
                while (board[x][height - 1 - d].Occupied) x = random.random(width);
                board[x][height - 1 - d].Fill(tk::TColor(0x606060 + random.random(0x606060)));
            }
        return filledCells(board);
    }

    std::function<void(TForm2&)> inDialog;
    std::function<void(blocksets::TForm3&)> inSaveDialog;
};

TEST_F(GameSetup, OpeningShowsTheRunningGameAndTheStoredMagicBlocks) {
    storeSetup({{"BWidth", 12}, {"BHeight", 30}, {"1-block", 1}, {"4-block", 0}, {"FFrom", 2}, {"FTo", 30},
                {"FWith", 12}, {"DisBlock", 3}, {"AppBlock", -1}, {"Insects", 1}});
    key(Key::F2);
    // A first visit to the fill page with a small board narrows what the arrows allow.
    openSetup([](TForm2& d) {
        d.EditW.setText("6");
        d.EditH.setText("6");
        d.PageControl1.changePage(TForm2::FillPage);
        d.Button4.press();
    });
    key(Key::Space);
    openSetup([&](TForm2& d) {
        EXPECT_TRUE(w().Paused);
        EXPECT_EQ(d.PageControl1.activePageIndex(), TForm2::GeneralPage);
        EXPECT_EQ(d.UpDownW.position(), 12);
        EXPECT_EQ(d.UpDownH.position(), 30);
        EXPECT_EQ(ticks(d), (std::vector<bool>{true, false}));
        EXPECT_EQ(d.BlockSetList[0].name, "1-block");
        // The game's fill as its set-up bounded it for 12 x 30, whatever the last visit allowed.
        EXPECT_TRUE(d.CheckBox1.checked());
        EXPECT_TRUE(d.Edit2.enabled());
        EXPECT_EQ(d.UpDown1.position(), 2);
        EXPECT_EQ(d.UpDown2.position(), 25);
        EXPECT_EQ(d.UpDown3.position(), 11);
        EXPECT_TRUE(d.CheckBox3.checked());
        EXPECT_TRUE(d.ComboBox3.enabled());
        EXPECT_EQ(d.ComboBox3.itemIndex(), blocksets::Seldom);
        EXPECT_FALSE(d.CheckBox2.checked());
        EXPECT_FALSE(d.ComboBox2.enabled());
        EXPECT_EQ(d.ComboBox2.itemIndex(), blocksets::NotOften);
        EXPECT_TRUE(d.CheckBox4.checked());
        EXPECT_TRUE(d.Button3.enabled());
        EXPECT_EQ(d.ComboBox1.itemIndex(), -1);
        EXPECT_FALSE(d.Button2.enabled());
        d.Button4.press();
    });
}

TEST_F(GameSetup, OkWithoutAChangeStartsANewGame) {
    key(Key::Space);
    const unsigned game = w().GameNumber;
    openSetup([](TForm2& d) { d.Button3.press(); });
    EXPECT_GT(w().GameNumber, game);
    EXPECT_TRUE(w().Prepared);
    EXPECT_FALSE(w().Started);
    EXPECT_EQ(app::SettingsStore(settingsFile()).ReadInteger("", "BWidth", 0), 10);
}

TEST_F(GameSetup, OkWritesTheCurrentSetupAndTheNewGameUsesIt) {
    key(Key::Space);
    openSetup([&](TForm2& d) {
        d.UpDownW.stepBy(+2);
        d.EditH.setText("30");
        d.PageControl1.changePage(TForm2::BlockSetPage);
        d.CheckListBox1.toggleCheck(0);  // 1-block on
        d.CheckListBox1.toggleCheck(1);  // 4-block off
        d.PageControl1.changePage(TForm2::GeneralPage);
        d.CheckBox2.toggle();
        d.ComboBox2.choose(blocksets::VerySeldom);
        d.CheckBox4.toggle();
        d.PageControl1.changePage(TForm2::FillPage);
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
    EXPECT_EQ(store.ReadInteger("", "DisBlock", 0), -1);
    EXPECT_EQ(store.ReadInteger("", "AppBlock", 0), 4);
    EXPECT_EQ(store.ReadInteger("", "CurrSetup", 0), -1);
}

TEST_F(GameSetup, CancelChangesNothingAndLeavesTheGamePaused) {
    key(Key::Space);
    const unsigned game = w().GameNumber;
    openSetup([](TForm2& d) {
        d.UpDownW.stepBy(+5);
        d.CheckListBox1.toggleCheck(0);
        d.Button4.press();
    });
    EXPECT_EQ(w().GameNumber, game);
    EXPECT_TRUE(w().Paused);
    EXPECT_EQ(w().BoardWidth, 10);
    app::SettingsStore store(settingsFile());
    EXPECT_FALSE(store.ValueExists("", "BWidth"));
    EXPECT_FALSE(store.ValueExists("", "1-block"));
}

TEST_F(GameSetup, EveryChangeOfAnOptionClearsTheSchemeSelectionButTheDialogsOwnSettingDoesNot) {
    openSetup([&](TForm2& d) {
        saveAs("Mine");
        struct Case {
            const char* what;
            std::function<void()> act;
            bool clears;
        };
        const Case cases[] = {
            {"width typed", [&] { d.EditW.setText("11"); }, true},
            {"height arrow", [&] { d.UpDownH.stepBy(-1); }, true},
            {"appearing on", [&] { d.CheckBox2.toggle(); }, true},
            {"frequency", [&] { d.ComboBox3.choose(blocksets::Often); }, true},
            {"insect", [&] { d.CheckBox4.toggle(); }, true},
            {"set ticked", [&] { d.CheckListBox1.toggleCheck(0); }, true},
            {"pre-filling on", [&] { d.CheckBox1.toggle(); }, true},
            {"fill label", [&] { d.Label9.click(); }, true},
            {"start row", [&] { d.UpDown1.stepBy(+1); }, true},
            {"end row typed", [&] { d.Edit2.setText("4"); }, true},
            {"block count", [&] { d.UpDown3.stepBy(+1); }, true},
            {"pages", [&] {
                 d.PageControl1.changePage(TForm2::FillPage);
                 d.PageControl1.changePage(TForm2::BlockSetPage);
                 d.PageControl1.changePage(TForm2::GeneralPage);
             }, false},
            {"set highlighted", [&] { d.CheckListBox1.highlight(0); }, false},
            {"scheme loaded", [&] { d.ComboBox1.choose(0); }, false},
        };
        for (const Case& c : cases) {
            d.ComboBox1.choose(0);
            ASSERT_EQ(d.ComboBox1.itemIndex(), 0) << c.what;
            c.act();
            EXPECT_EQ(d.ComboBox1.itemIndex(), c.clears ? -1 : 0) << c.what;
            EXPECT_EQ(d.Button2.enabled(), !c.clears) << c.what;
        }
        d.Button4.press();
    });
}

TEST_F(GameSetup, SchemesAreSavedLoadedAndOverwritten) {
    openSetup([&](TForm2& d) {
        saveAs("Small");
        EXPECT_EQ(d.ComboBox1.itemIndex(), 0);
        d.UpDownW.stepBy(+4);
        d.CheckBox4.toggle();
        saveAs("Wide");
        EXPECT_EQ(d.ComboBox1.items(), (std::vector<std::string>{"Small", "Wide"}));
        EXPECT_EQ(d.ComboBox1.itemIndex(), 1);

        // Loading sets every option; the set preview and its highlight stay as they were.
        d.CheckListBox1.highlight(1);
        d.ComboBox1.choose(0);
        EXPECT_EQ(d.UpDownW.position(), 10);
        EXPECT_FALSE(d.CheckBox4.checked());
        EXPECT_EQ(d.CheckListBox1.itemIndex(), 1);

        // The save dialog offers the schemes and the selected one's name; cancelling saves nothing.
        inSaveDialog = [](blocksets::TForm3& save) {
            EXPECT_EQ(save.ComboBox1.items(), (std::vector<std::string>{"Small", "Wide"}));
            EXPECT_EQ(save.ComboBox1.text(), "Small");
            save.Button2.press();
        };
        d.Button1.press();

        d.ComboBox1.choose(1);
        d.UpDownH.stepBy(-1);
        saveAs("wIDE");  // the same name in other case overwrites that scheme
        EXPECT_EQ(d.ComboBox1.items(), (std::vector<std::string>{"Small", "Wide"}));
        EXPECT_EQ(d.ComboBox1.itemIndex(), 1);
        d.Button3.press();
    });
    app::SettingsStore store(settingsFile());
    EXPECT_FALSE(store.SectionExists("Setup2"));
    EXPECT_EQ(store.ReadString("Setup1", "Name", ""), "wIDE");
    EXPECT_EQ(store.ReadInteger("Setup1", "BWidth", 0), 14);
    EXPECT_EQ(store.ReadInteger("Setup1", "BHeight", 0), 19);
    EXPECT_EQ(store.ReadInteger("", "CurrSetup", -5), 1);
    EXPECT_EQ(w().BoardHeight, 19);
    EXPECT_TRUE(w().InsectOn);

    // The next opening selects the scheme the current setup came from, under its stored name.
    openSetup([](TForm2& d) {
        EXPECT_EQ(d.ComboBox1.items(), (std::vector<std::string>{"Small", "wIDE"}));
        EXPECT_EQ(d.ComboBox1.itemIndex(), 1);
        d.Button4.press();
    });
}

TEST_F(GameSetup, DeletingRenumbersTheSchemesAndLoadsWhatTheListThenSelects) {
    openSetup([&](TForm2& d) {
        saveAs("A");
        d.UpDownW.stepBy(+1);
        saveAs("B");
        d.UpDownW.stepBy(+1);
        saveAs("C");
        d.ComboBox1.choose(1);
        d.Button3.press();  // the current setup comes from "B"
    });
    int asked = 0;
    loop.onMessageBox = [&](const tk::MessageBoxRequest& r) {
        ++asked;
        EXPECT_EQ(r.text, "Are you sure you want to delete this scheme?");
        EXPECT_EQ(r.caption, "Confirm");
        EXPECT_EQ(r.buttons, tk::MessageButtons::YesNo);
        return asked == 1 ? tk::ModalResult::No : tk::ModalResult::Yes;
    };
    openSetup([&](TForm2& d) {
        d.ComboBox1.choose(0);
        d.Button2.press();  // answered No: nothing happens
        EXPECT_EQ(d.ComboBox1.items().size(), 3u);
        d.Button2.press();  // "A" goes; "B" moves down and, as the current setup's scheme, is loaded
        EXPECT_EQ(d.ComboBox1.items(), (std::vector<std::string>{"B", "C"}));
        EXPECT_EQ(d.ComboBox1.itemIndex(), 0);
        EXPECT_EQ(d.UpDownW.position(), 11);

        // Deleting the current setup's scheme leaves nothing selected: every option takes its
        // scheme default, and "OK" stays as it was although no set is ticked.
        d.Button2.press();
        EXPECT_EQ(d.ComboBox1.items(), std::vector<std::string>{"C"});
        EXPECT_EQ(d.ComboBox1.itemIndex(), -1);
        EXPECT_FALSE(d.Button2.enabled());
        EXPECT_EQ(d.UpDownW.position(), 10);
        EXPECT_EQ(d.UpDownH.position(), 20);
        EXPECT_EQ(ticks(d), (std::vector<bool>{false, false}));
        EXPECT_FALSE(d.CheckBox1.checked());
        EXPECT_TRUE(d.CheckBox2.checked());
        EXPECT_TRUE(d.CheckBox3.checked());
        EXPECT_EQ(d.ComboBox2.itemIndex(), blocksets::VeryOften);
        EXPECT_EQ(d.ComboBox3.itemIndex(), blocksets::VeryOften);
        EXPECT_FALSE(d.CheckBox4.checked());
        EXPECT_TRUE(d.Button3.enabled());
        d.Button2.press();  // nothing selected: nothing to delete, nothing asked
        d.Button3.press();
    });
    EXPECT_EQ(asked, 3);
    app::SettingsStore store(settingsFile());
    EXPECT_EQ(store.ReadString("Setup0", "Name", ""), "C");
    EXPECT_FALSE(store.SectionExists("Setup1"));
    EXPECT_EQ(store.ReadInteger("", "CurrSetup", -5), -1);
    // No set selected: the new game takes the default set and stores the choice.
    EXPECT_TRUE(w().Prepared);
    EXPECT_TRUE(store.ReadBool("", "4-block", false));
    EXPECT_TRUE(w().AppBlockOn && w().DisBlockOn);
}

TEST_F(GameSetup, OkIsEnabledExactlyWhileASetIsTicked) {
    openSetup([](TForm2& d) {
        d.CheckListBox1.toggleCheck(1);
        EXPECT_FALSE(d.Button3.enabled());
        d.Button3.press();  // disabled: does not close
        EXPECT_EQ(d.modalResult(), tk::ModalResult::None);
        d.CheckListBox1.toggleCheck(0);
        EXPECT_TRUE(d.Button3.enabled());
        d.CheckListBox1.toggleCheck(0);
        d.Button4.press();
    });
    // Cancelled with no set ticked, the dialog opens again with the stored sets and "OK" usable.
    openSetup([](TForm2& d) {
        EXPECT_TRUE(d.CheckListBox1.entries()[1].checked);
        EXPECT_TRUE(d.Button3.enabled());
        d.Button4.press();
    });
}

TEST_F(GameSetup, TheFillPageKeepsItsNumbersWithinTheBoard) {
    storeSetup({{"FFrom", 2}, {"FTo", 30}, {"FWith", 12}});
    key(Key::F2);
    openSetup([](TForm2& d) {
        d.PageControl1.changePage(TForm2::FillPage);
        EXPECT_TRUE(d.CheckBox1.checked());
        EXPECT_EQ(d.UpDown1.position(), 2);
        EXPECT_EQ(d.UpDown2.position(), 15);
        EXPECT_EQ(d.UpDown3.position(), 9);
        EXPECT_EQ(d.UpDown1.max(), 14);
        EXPECT_EQ(d.UpDown2.min(), 3);
        EXPECT_EQ(d.UpDown2.max(), 15);
        EXPECT_EQ(d.UpDown3.min(), 1);
        EXPECT_EQ(d.UpDown3.max(), 9);
        d.Edit1.setText("15");  // past the end: read as the highest start, which pushes the end up
        EXPECT_EQ(d.UpDown1.position(), 14);
        EXPECT_EQ(d.UpDown2.position(), 15);
        EXPECT_EQ(d.UpDown2.min(), 15);
        d.Edit3.setText("0");
        EXPECT_EQ(d.UpDown3.position(), 1);
        d.Button4.press();
    });
    struct Case {
        int width, height, cell, left;
    };
    for (const Case& c : {Case{10, 20, 8, 18}, Case{20, 40, 3, 23}, Case{6, 6, 17, 9}}) {
        openSetup([&](TForm2& d) {
            d.EditW.setText(std::to_string(c.width));
            d.EditH.setText(std::to_string(c.height));
            d.PageControl1.changePage(TForm2::FillPage);
            EXPECT_EQ(d.DrawGrid2.colWidth(), c.cell) << c.width << "x" << c.height;
            EXPECT_EQ(d.DrawGrid2.colCount(), c.width);
            EXPECT_EQ(d.DrawGrid2.rowCount(), c.height);
            EXPECT_EQ(d.DrawGrid2.width(), c.width * (c.cell + 1) + 3);
            EXPECT_EQ(d.DrawGrid2.height(), c.height * (c.cell + 1) + 3);
            EXPECT_EQ(d.DrawGrid2.left(), c.left);
            d.Button4.press();
        });
    }
}

TEST_F(GameSetup, TheFillPreviewDrawsOneExampleFromTheGamesGeneratorPerChange) {
    openSetup([&](TForm2& d) {
        d.PageControl1.changePage(TForm2::FillPage);
        d.CheckBox1.toggle();
        d.Edit2.setText("1");
        // Start row 0, end row 1, three blocks: three cells of the bottom row, column before colour.
        tk::Random before = w().Random;
        d.Edit3.setText("3");
        EXPECT_EQ(filledCells(d.FillPreview), expectedFill(before, 10, 20, 0, 1, 3));
        // Raising the start to the end pushes the end up as well, and still one example is drawn.
        before = w().Random;
        d.UpDown1.stepBy(+1);
        EXPECT_EQ(d.UpDown2.position(), 2);
        EXPECT_EQ(filledCells(d.FillPreview), expectedFill(before, 10, 20, 1, 2, 3));

        // Unticking blanks the preview; ticking again shows the same example.
        int x = 0;
        while (!d.FillPreview[x][18].Occupied) ++x;
        const auto shown = [&] {
            const tk::Rect r = d.DrawGrid2.cellRect(x, 18);
            return d.DrawGrid2.bitmap().pixel(r.left + r.width() / 2, r.top + r.height() / 2);
        };
        EXPECT_NE(shown(), tk::clWhite);
        const engine::Board example = d.FillPreview;
        d.CheckBox1.toggle();
        EXPECT_EQ(shown(), tk::clWhite);
        d.Label8.click();  // a label of the fill numbers switches pre-filling back on
        EXPECT_TRUE(d.CheckBox1.checked());
        EXPECT_TRUE(d.Edit2.enabled());
        EXPECT_NE(shown(), tk::clWhite);
        EXPECT_EQ(d.FillPreview, example);
        d.Label6.click();  // the check box's own caption unticks it
        EXPECT_FALSE(d.CheckBox1.checked());
        EXPECT_FALSE(d.Edit2.enabled());
        d.Button4.press();
    });
}

TEST_F(GameSetup, ASchemeLoadedOnTheFillPageShowsItsNumbersWithinItsBoard) {
    {
        app::SettingsStore store(settingsFile());
        store.CreateSection("Setup0");
        for (const auto& [name, value] : std::vector<std::pair<std::string, int>>{
                 {"BWidth", 6}, {"BHeight", 8}, {"FFrom", 1}, {"FTo", 9}, {"FWith", 9}, {"4-block", 1}})
            store.WriteInteger("Setup0", name, value);
    }
    openSetup([&](TForm2& d) {
        d.PageControl1.changePage(TForm2::FillPage);
        const tk::Random before = w().Random;
        d.ComboBox1.choose(0);
        EXPECT_EQ(d.ComboBox1.itemIndex(), 0);
        EXPECT_TRUE(d.CheckBox1.checked());
        EXPECT_EQ(d.UpDown1.position(), 1);
        EXPECT_EQ(d.UpDown2.position(), 3);
        EXPECT_EQ(d.UpDown3.position(), 5);
        EXPECT_EQ(d.DrawGrid2.colCount(), 6);
        EXPECT_EQ(d.DrawGrid2.rowCount(), 8);
        EXPECT_EQ(filledCells(d.FillPreview), expectedFill(before, 6, 8, 1, 3, 5));
        d.Button4.press();
    });
}

TEST_F(GameSetup, TheSetPreviewShowsEachBlockCentredWithAGapBetween) {
    std::string text = "[GENERAL]\nCount=4\nName=Four\n";
    for (int k = 1; k <= 4; ++k) text += "[BLOCK" + std::to_string(k) + "]\nROW0=1\nCOLOR=255\n";
    writeFile("four.bxs", blocksets::signBlockSetText(text).text);
    openSetup([](TForm2& d) {
        ASSERT_EQ(d.CheckListBox1.entries()[2].text, "four");
        d.PageControl1.changePage(TForm2::BlockSetPage);
        d.CheckListBox1.highlight(2);
        EXPECT_EQ(d.DrawGrid1.colCount(), 24);
        EXPECT_EQ(d.DrawGrid1.rowCount(), 5);
        EXPECT_TRUE(d.PreviewBlocks[3].has_value());
        EXPECT_FALSE(d.PreviewBlocks[4].has_value());
        const auto pixel = [&](int col, int row) {
            const tk::Rect r = d.DrawGrid1.cellRect(col, row);
            return d.DrawGrid1.bitmap().pixel(r.left + 4, r.top + 4);
        };
        for (int block = 0; block < 4; ++block)
            for (int col = 0; col < 6; ++col)
                for (int row = 0; row < 5; ++row) {
                    // Each one-cell block sits in the middle of its box.
                    const bool filled = col == 2 && row == 2;
                    EXPECT_EQ(pixel(block * 6 + col, row) == tk::clSilver, !filled) << block << "," << col << "," << row;
                }
        // Highlighting another set previews it and empties the slots it does not use.
        d.CheckListBox1.highlight(0);
        EXPECT_EQ(d.DrawGrid1.colCount(), 6);
        EXPECT_FALSE(d.PreviewBlocks[1].has_value());
        d.Button4.press();
    });
}

TEST_F(GameSetup, SetsWithoutBlocksOpenTheDialogAndCancelLeavesTheGameNotPrepared) {
    writeFile("4-block.bxs", blocksets::signBlockSetText("[GENERAL]\nCount=0\n").text);
    std::filesystem::remove(folder / "1-block.bxs");
    int opened = 0;
    inDialog = [&](TForm2& d) {
        ++opened;
        d.Button4.press();
    };
    key(Key::F2);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(loop.messages.back().text, "No blocks in selected sets!\rTry to check with game setup...");
    EXPECT_FALSE(w().Prepared);
    key(Key::Space);
    EXPECT_FALSE(w().Timer1.enabled());

    // Confirming instead runs the set-up again, which asks again while the sets stay empty.
    inDialog = [&](TForm2& d) {
        if (++opened == 2) d.Button3.press();
        else d.Button4.press();
    };
    key(Key::F2);
    EXPECT_EQ(opened, 3);
    EXPECT_FALSE(w().Prepared);
}

}  // namespace
