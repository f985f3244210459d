// Game Setup in two instances of the game on one settings file: a scheme the player picks from
// the list the dialog read when it opened is the scheme of that name as stored now, however the
// other instance changed the schemes meanwhile.
#include <algorithm>

#include "game_setup_fixture.h"

namespace {

using blocksets::TForm2;

class SharedSetupSchemes : public testing_support::GameSetup {
public:
    void SetUp() override {
        GameSetup::SetUp();
        other = startSecond();
        other->loop.onModal = [this](tk::Form& form) {
            if (&form == &other->program->Form2 && otherActs) {
                otherActs(other->program->Form2);
                other->program->Form2.Button4.press();
            }
            if (&form == &other->program->Form3) {
                other->program->Form3.ComboBox1.edit(otherSaveName);
                other->program->Form3.Button1.press();
            }
        };
    }
    void TearDown() override {
        other.reset();
        GameSetup::TearDown();
    }

    // The schemes as both instances first read them, each board square: Alpha 6, Beta 7, Gamma 8.
    void storeSchemes() {
        app::SettingsStore store(settingsFile());
        for (int n = 0; n < 5; ++n) store.DeleteSection(blocksets::schemeKey(n));
        std::vector<std::string> list;
        for (const auto& [name, size] : {std::pair{"Alpha", 6}, {"Beta", 7}, {"Gamma", 8}})
            blocksets::SaveScheme(store, list, name, square(size));
    }
    static blocksets::SetupScheme square(int size) {
        blocksets::SetupScheme values;
        values.BWidth = values.BHeight = size;
        values.sets = {{"1-block", false}, {"4-block", true}};
        return values;
    }
    std::vector<std::string> storedSchemes() { return blocksets::LoadSchemeList(app::SettingsStore(settingsFile())); }

    // Picks the scheme of this name from the list the dialog shows.
    static void choose(TForm2& d, const std::string& name) {
        const std::vector<std::string>& shown = d.ComboBox1.items();
        const auto at = std::find(shown.begin(), shown.end(), name);
        ASSERT_NE(at, shown.end()) << name << " is not listed";
        d.ComboBox1.choose(int(at - shown.begin()));
    }

    // The other instance opens Game Setup, deletes or saves a scheme and closes it.
    void otherDeletes(const std::string& name) {
        otherActs = [name](TForm2& d) {
            choose(d, name);
            d.Button2.press();
        };
        other->program->Form1.handleShortCut({tk::Key::F10, tk::NoModifier});
    }
    void otherSaves(const std::string& name, int size) {
        otherSaveName = name;
        otherActs = [size](TForm2& d) {
            d.showBoardSize(size, size);
            d.Button1.press();
        };
        other->program->Form1.handleShortCut({tk::Key::F10, tk::NoModifier});
    }

    std::unique_ptr<Instance> other;
    std::function<void(TForm2&)> otherActs;
    std::string otherSaveName;
};

TEST_F(SharedSetupSchemes, APickedSchemeIsFoundByItsNameAmongTheSchemesStoredNow) {
    enum class Then { Delete, Choose };
    struct Interleaving {
        const char* what;
        const char* selectedFirst;  // in this dialog, before the other acts; "" for none
        std::function<void(SharedSetupSchemes&)> otherActs;
        Then then;
        const char* chosen;  // then chosen from the list read at opening
        // Afterwards: the schemes stored, which the list shows too.
        std::vector<std::string> schemes;
        int selected;
        int width, height;  // of the board the options show
        bool told;  // that the scheme is no longer stored
    };
    const auto deletes = [](const char* name) { return [=](SharedSetupSchemes& t) { t.otherDeletes(name); }; };
    const Interleaving cases[] = {
        {"delete after the other deleted an earlier scheme", "Beta", deletes("Alpha"), Then::Delete, "",
         {"Gamma"}, -1, 10, 20, false},
        {"delete after the other deleted the same scheme", "Beta", deletes("Beta"), Then::Delete, "",
         {"Alpha", "Gamma"}, -1, 7, 7, true},
        {"choose after the other deleted an earlier scheme", "", deletes("Alpha"), Then::Choose, "Beta",
         {"Beta", "Gamma"}, 0, 7, 7, false},
        {"choose after the other deleted that scheme", "", deletes("Beta"), Then::Choose, "Beta",
         {"Alpha", "Gamma"}, -1, 10, 20, true},
        {"choose after the other renamed that scheme", "",
         [](SharedSetupSchemes& t) {
             t.otherDeletes("Beta");
             t.otherSaves("Delta", 7);
         },
         Then::Choose, "Beta", {"Alpha", "Gamma", "Delta"}, -1, 10, 20, true},
        {"choose after the other replaced an earlier scheme by a new one", "",
         [](SharedSetupSchemes& t) {
             t.otherDeletes("Alpha");
             t.otherSaves("Delta", 11);
         },
         Then::Choose, "Gamma", {"Beta", "Gamma", "Delta"}, 1, 8, 8, false},
        {"choose after the other moved it down and saved over it in other case", "",
         [](SharedSetupSchemes& t) {
             t.otherDeletes("Alpha");
             t.otherSaves("beta", 9);
         },
         Then::Choose, "Beta", {"beta", "Gamma"}, 0, 9, 9, false},
    };
    const std::string gone = "\" no longer exists.\rThe list now shows the schemes as they are stored.";
    for (const Interleaving& c : cases) {
        SCOPED_TRACE(c.what);
        storeSchemes();
        loop.messages.clear();
        openSetup([&](TForm2& d) {
            ASSERT_EQ(d.ComboBox1.items(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
            if (*c.selectedFirst) choose(d, c.selectedFirst);
            c.otherActs(*this);
            if (c.then == Then::Delete) d.Button2.press();
            else choose(d, c.chosen);

            EXPECT_EQ(d.ComboBox1.items(), c.schemes);
            EXPECT_EQ(d.ComboBox1.itemIndex(), c.selected);
            EXPECT_EQ(d.Button2.enabled(), c.selected >= 0);
            EXPECT_EQ(d.UpDownW.position(), c.width);
            EXPECT_EQ(d.UpDownH.position(), c.height);
            d.Button4.press();
        });
        EXPECT_EQ(storedSchemes(), c.schemes);
        std::vector<std::string> told;
        for (const tk::MessageBoxRequest& m : loop.messages)
            if (m.caption != "Confirm") told.push_back(m.text);
        const std::string name = c.then == Then::Delete ? c.selectedFirst : c.chosen;
        EXPECT_EQ(told, c.told ? std::vector<std::string>{"The setup scheme \"" + name + gone}
                               : std::vector<std::string>{});
    }
}

// A scheme change an instance could not write is dropped: kept and written later by the number
// it had, it would hit whatever scheme another instance put at that number meanwhile.
TEST_F(SharedSetupSchemes, AChangeTheFileCouldNotTakeNeverHitsAnotherSchemeLater) {
    struct Case {
        const char* what;
        std::function<void(TForm2&)> fails;  // on a full disk
        const char* failure;  // what the player is told
        std::vector<std::string> shown;  // the list after the failure, as stored
        int selected;
        std::function<void(SharedSetupSchemes&)> otherActs;  // then, with room again
        std::vector<std::string> stored;  // after the first instance wrote its setup
    };
    const Case cases[] = {
        {"a delete, then the other deletes an earlier scheme",
         [](TForm2& d) {
             choose(d, "Beta");
             d.Button2.press();
         },
         "The setup scheme could not be deleted from", {"Alpha", "Beta", "Gamma"}, 1,
         [](SharedSetupSchemes& t) { t.otherDeletes("Alpha"); }, {"Beta", "Gamma"}},
        {"a new scheme, then the other saves one at its number", [](TForm2& d) { d.Button1.press(); },
         "The setup scheme could not be saved in", {"Alpha", "Beta", "Gamma"}, -1,
         [](SharedSetupSchemes& t) { t.otherSaves("Omega", 9); }, {"Alpha", "Beta", "Gamma", "Omega"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeSchemes();
        bool full = false;
        const std::unique_ptr<Instance> failing = startSecond(testing_support::diskFullWhile(full));
        TForm2& d = failing->program->Form2;
        failing->loop.onModal = [&](tk::Form& form) {
            if (&form == &failing->program->Form3) {
                failing->program->Form3.ComboBox1.edit("Delta");
                failing->program->Form3.Button1.press();
            }
            if (&form != &d) return;
            full = true;
            c.fails(d);
            full = false;
            EXPECT_EQ(d.ComboBox1.items(), c.shown);
            EXPECT_EQ(d.ComboBox1.itemIndex(), c.selected);
            c.otherActs(*this);
            d.Button3.press();  // "OK": the setup is written
        };
        failing->program->Form1.handleShortCut({tk::Key::F10, tk::NoModifier});
        EXPECT_FALSE(failing->program->Form1.Store->lastWriteFailed());
        EXPECT_EQ(storedSchemes(), c.stored);
        std::vector<std::string> told;
        for (const tk::MessageBoxRequest& m : failing->loop.messages)
            if (m.caption != "Confirm") told.push_back(m.text);
        EXPECT_EQ(told, std::vector<std::string>{std::string(c.failure) + "\r" + settingsFile().string() +
                                                 "\r(No space left on device).\rThe file keeps what it held before."});
    }
}

}  // namespace
