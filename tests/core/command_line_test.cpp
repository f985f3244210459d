// The command lines of the game and the designer, and where an installed game finds its data.
#include <gtest/gtest.h>

#include <optional>

#include "app/build_config.h"
#include "app/command_line.h"
#include "app/data_folder.h"
#include "temp_folder.h"

using app::CommandLineRequest;
using Action = CommandLineRequest::Action;

TEST(GameCommandLine, HelpVersionToolkitOptionsAndErrors) {
    struct Case { std::vector<std::string> args; Action action; const char* error; };
    const Case cases[] = {
        {{}, Action::Run, ""},
        {{"--help"}, Action::ShowHelp, ""},
        {{"-h"}, Action::ShowHelp, ""},
        {{"--version"}, Action::ShowVersion, ""},
        {{"-platform", "offscreen", "--style", "Fusion", "-reverse", "-style=Fusion"}, Action::Run, ""},
        {{"-platform", "xcb", "--version"}, Action::ShowVersion, ""},
        {{"--bogus"}, Action::Fail, "brixel: unknown option '--bogus' (see 'brixel --help')"},
        {{"-x=1"}, Action::Fail, "brixel: unknown option '-x=1' (see 'brixel --help')"},
        {{"game.bxs"}, Action::Fail, "brixel: unexpected argument 'game.bxs' (see 'brixel --help')"},
        {{"-platform"}, Action::Fail, "brixel: option '-platform' needs a value (see 'brixel --help')"},
        // A toolkit option's value is never taken for an option of the game.
        {{"-title", "--bogus"}, Action::Run, ""},
    };
    for (const Case& c : cases) {
        const CommandLineRequest request = app::parseCommandLine("brixel", app::FileArgument::None, c.args);
        EXPECT_EQ(request.action, c.action) << testing::PrintToString(c.args);
        EXPECT_EQ(request.error, c.error) << testing::PrintToString(c.args);
    }
}

// The designer opens at most one file; "--" lets a file name start with a dash.
TEST(DesignerCommandLine, AtMostOneFileAmongTheToolkitOptions) {
    struct Case { std::vector<std::string> args; Action action; std::optional<std::string> file; };
    const Case cases[] = {
        {{}, Action::Run, std::nullopt},
        {{"sets/My set.bxs"}, Action::Run, "sets/My set.bxs"},
        {{"-platform", "xcb", "My.bxs", "-reverse"}, Action::Run, "My.bxs"},
        // The value of a toolkit option is not the file.
        {{"-title", "My.bxs"}, Action::Run, std::nullopt},
        {{"--", "-odd.bxs"}, Action::Run, "-odd.bxs"},
        {{"--", "--help"}, Action::Run, "--help"},
        {{"--", "--"}, Action::Run, "--"},
        {{"a.bxs", "--", "b.bxs"}, Action::Fail, std::nullopt},
        {{"My.bxs", "--version"}, Action::ShowVersion, std::nullopt},
    };
    for (const Case& c : cases) {
        const CommandLineRequest request = app::parseCommandLine("brixel-designer", app::FileArgument::Optional, c.args);
        EXPECT_EQ(request.action, c.action) << testing::PrintToString(c.args);
        EXPECT_EQ(request.file, c.file) << testing::PrintToString(c.args);
    }
    EXPECT_EQ(app::parseCommandLine("brixel-designer", app::FileArgument::Optional, {"a.bxs", "b.bxs"}).error,
              "brixel-designer: unexpected argument 'b.bxs' (see 'brixel-designer --help')");
    // The game takes no file, not even after "--".
    EXPECT_EQ(app::parseCommandLine("brixel", app::FileArgument::None, {"--", "-x.bxs"}).error,
              "brixel: unexpected argument '-x.bxs' (see 'brixel --help')");
}

TEST(GameCommandLine, ArgumentsAfterTheNameEvenWhenTheNameIsMissing) {
    char name[] = "brixel", option[] = "--version";
    char* argv[] = {name, option, nullptr};
    EXPECT_EQ(app::argumentsAfterName(2, argv), std::vector<std::string>{"--version"});
    EXPECT_TRUE(app::argumentsAfterName(1, argv).empty());
    char* none[] = {nullptr};
    EXPECT_TRUE(app::argumentsAfterName(0, none).empty());
}

TEST(GameCommandLine, VersionIsTheOneTheAboutBoxShows) {
    EXPECT_EQ(app::versionLine("brixel"), "brixel 1.00");
    EXPECT_STREQ(app::Version, "1.00");
}

TEST(GameDataFolder, InstalledDataFolderWhenItExistsElseBesideTheExecutable) {
    TempFolder root;
    const auto programs = root.path() / "usr" / "lib" / "brixel";
    std::filesystem::create_directories(programs);
    // The build tree: nothing installed beside it.
    EXPECT_EQ(app::gameDataFolder(programs, app::InstalledDataFolder), programs);
    std::filesystem::create_directories(root.path() / "usr" / "share" / "brixel");
    EXPECT_EQ(app::gameDataFolder(programs, app::InstalledDataFolder), root.path() / "usr" / "share" / "brixel");
}
