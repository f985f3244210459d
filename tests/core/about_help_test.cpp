// The About box and the requests to the help viewer.
#include "app/about_box.h"
#include "app/help_viewer.h"
#include "game_fixture.h"

namespace {

using namespace testing_support;
using tk::Key;

// Every request as "contents FILE" or "topic N FILE".
class RecordingHelp : public app::HelpViewer {
public:
    void showContents(const std::string& file) override { requests.push_back("contents " + file); }
    void showTopic(const std::string& file, int context) override {
        requests.push_back("topic " + std::to_string(context) + " " + file);
    }
    std::vector<std::string> requests;
};

class AboutAndHelp : public GameFixture {
public:
    void SetUp() override {
        GameFixture::SetUp();
        copyShippedSet("4-block.bxs");
        helpViewer = &help;
        ASSERT_TRUE(start());
    }
    std::string helpFile() const { return (folder / "Brixel.hlp").string(); }

    RecordingHelp help;
};

TEST_F(AboutAndHelp, TheAboutBoxShowsTheMainWindowsLogoAndTheVersionModally) {
    app::TForm6& about = program->Form6;
    EXPECT_FALSE(about.Image1.picture().empty());
    EXPECT_EQ(about.Image1.picture(), w().ImageTM.picture());
    EXPECT_EQ(about.Label3.caption(), "Ver.1.00 7.07.98");

    int shown = 0;
    loop.onModal = [&](tk::Form& form) {
        ASSERT_EQ(&form, &about);
        ++shown;
        // It opens on its OK button, also after the contact lines had the focus.
        EXPECT_EQ(about.activeControl(), &about.Button1);
        about.setActiveControl(&about.Memo1);
        about.Button1.press();
    };
    for (int i = 0; i < 2; ++i) {
        w().MainMenu1.openMenu(w().Help1);
        w().About1.click();
    }
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(about.visible());
}

TEST_F(AboutAndHelp, F1InTheMainAndToolWindowAsksForTheContentsAndPausesTheGame) {
    key(Key::Space);
    key(Key::F1);
    EXPECT_TRUE(w().game().Paused);
    program->ToolWindow.handleShortCut({Key::F1});
    EXPECT_EQ(help.requests, (std::vector<std::string>{"contents " + helpFile(), "contents " + helpFile()}));
}

TEST_F(AboutAndHelp, ContextHelpAsksForTheTopicOfItsNumber) {
    application.onContextHelp(30);
    EXPECT_EQ(help.requests, std::vector<std::string>{"topic 30 " + helpFile()});
}

}  // namespace
