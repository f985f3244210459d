// The Game Setup dialog: opening, OK and Cancel, the schemes, and the sets "OK" needs.
#include "blocksets/block_set_signer.h"
#include "game_setup_fixture.h"

namespace {

using blocksets::TForm2;
using testing_support::GameSetup;
using tk::Key;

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
        EXPECT_TRUE(w().game().Paused);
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
    const unsigned game = w().game().GameNumber;
    openSetup([](TForm2& d) { d.Button3.press(); });
    EXPECT_GT(w().game().GameNumber, game);
    EXPECT_TRUE(w().game().Prepared);
    EXPECT_FALSE(w().game().Started);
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
    EXPECT_EQ(w().game().BoardWidth, 12);
    EXPECT_EQ(w().game().BoardHeight, 30);
    EXPECT_EQ(w().game().BlockCount(), 1);
    EXPECT_TRUE(w().game().AppBlockOn);
    EXPECT_EQ(w().TimerA.interval(), 200000);
    EXPECT_FALSE(w().game().DisBlockOn);
    EXPECT_TRUE(w().game().InsectOn);
    EXPECT_EQ(w().game().FFrom, 0);
    EXPECT_EQ(w().game().FTo, 3);
    EXPECT_EQ(w().game().FWith, 4);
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
    const unsigned game = w().game().GameNumber;
    openSetup([](TForm2& d) {
        d.UpDownW.stepBy(+5);
        d.CheckListBox1.toggleCheck(0);
        d.Button4.press();
    });
    EXPECT_EQ(w().game().GameNumber, game);
    EXPECT_TRUE(w().game().Paused);
    EXPECT_EQ(w().game().BoardWidth, 10);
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
        saveAs("wIDE");  // the same name in other case overwrites that scheme, without asking
        EXPECT_EQ(d.ComboBox1.items(), (std::vector<std::string>{"Small", "Wide"}));
        EXPECT_EQ(d.ComboBox1.itemIndex(), 1);
        EXPECT_TRUE(loop.messages.empty());
        d.Button3.press();
    });
    app::SettingsStore store(settingsFile());
    EXPECT_FALSE(store.SectionExists("Setup2"));
    EXPECT_EQ(store.ReadString("Setup1", "Name", ""), "wIDE");
    EXPECT_EQ(store.ReadInteger("Setup1", "BWidth", 0), 14);
    EXPECT_EQ(store.ReadInteger("Setup1", "BHeight", 0), 19);
    EXPECT_EQ(store.ReadInteger("", "CurrSetup", -5), 1);
    EXPECT_EQ(w().game().BoardHeight, 19);
    EXPECT_TRUE(w().game().InsectOn);

    // The next opening selects the scheme the current setup came from, under its stored name.
    openSetup([](TForm2& d) {
        EXPECT_EQ(d.ComboBox1.items(), (std::vector<std::string>{"Small", "wIDE"}));
        EXPECT_EQ(d.ComboBox1.itemIndex(), 1);
        d.Button4.press();
    });
}

TEST_F(GameSetup, ASchemeNameThatIsEmptyOrOnlyBlanksIsRefusedAndTheSaveDialogStaysOpen) {
    openSetup([&](TForm2& d) {
        for (const std::string blank : {"", " ", " \t  "}) {
            SCOPED_TRACE("name \"" + blank + "\"");
            loop.messages.clear();
            inSaveDialog = [&](blocksets::TForm3& save) {
                save.ComboBox1.edit(blank);
                save.Button1.press();
                EXPECT_EQ(save.modalResult(), tk::ModalResult::None);
                // The name can be typed at once; the dialog is left with the close box.
            };
            d.Button1.press();
            ASSERT_EQ(loop.messages.size(), 1u);
            EXPECT_EQ(loop.messages[0].text, "Please type a name for the setup scheme!");
            EXPECT_EQ(loop.messages[0].icon, tk::MessageIcon::Error);
            EXPECT_TRUE(d.ComboBox1.items().empty());
        }
        // A name typed after the refusal is saved from the same opening of the save dialog.
        inSaveDialog = [](blocksets::TForm3& save) {
            save.ComboBox1.edit(" ");
            save.Button1.press();
            save.ComboBox1.edit(" Named ");
            save.Button1.press();
        };
        d.Button1.press();
        EXPECT_EQ(d.ComboBox1.items(), std::vector<std::string>{" Named "});
        d.Button4.press();
    });
    app::SettingsStore store(settingsFile());
    EXPECT_EQ(blocksets::LoadSchemeList(store), std::vector<std::string>{" Named "});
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
    EXPECT_TRUE(w().game().Prepared);
    EXPECT_TRUE(store.ReadBool("", "4-block", false));
    EXPECT_TRUE(w().game().AppBlockOn && w().game().DisBlockOn);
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
    EXPECT_FALSE(w().game().Prepared);
    key(Key::Space);
    EXPECT_FALSE(w().Timer1.enabled());

    // Confirming instead runs the set-up again, which asks again while the sets stay empty.
    inDialog = [&](TForm2& d) {
        if (++opened == 2) d.Button3.press();
        else d.Button4.press();
    };
    key(Key::F2);
    EXPECT_EQ(opened, 3);
    EXPECT_FALSE(w().game().Prepared);
}

}  // namespace
