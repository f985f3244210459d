#pragma once
// The Game Setup dialog in a whole program in virtual time, with a scripted user.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "blocksets/game_setup_dialog.h"
#include "blocksets/save_scheme_dialog.h"
#include "game_fixture.h"

namespace testing_support {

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
    // Opens the dialog with F10 and lets the user act in it; without a button pressed the
    // dialog counts as closed by its close box.
    void openSetup(std::function<void(blocksets::TForm2&)> act) {
        inDialog = std::move(act);
        key(tk::Key::F10);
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
    // The ticks of the block-set list, in list order.
    std::vector<bool> ticks(const blocksets::TForm2& d) const {
        std::vector<bool> result;
        for (const auto& entry : d.CheckListBox1.entries()) result.push_back(entry.checked);
        return result;
    }

    std::function<void(blocksets::TForm2&)> inDialog;
    std::function<void(blocksets::TForm3&)> inSaveDialog;
};

}  // namespace testing_support
