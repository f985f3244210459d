#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace app {

// What the game's command line asks for.
struct CommandLineRequest {
    enum class Action { Run, ShowHelp, ShowVersion, Fail };
    Action action = Action::Run;
    // For Fail: one line naming the problem, ready for standard error.
    std::string error;
};

// Reads the game's arguments (without the program name). The game has no options of its own
// beyond --help and --version; the toolkit's own options (-platform NAME, -style NAME, ...)
// are let through for it, in one or two dashes, as it accepts them. Anything else fails.
CommandLineRequest parseGameCommandLine(const std::vector<std::string>& args);

// The text of `brixel --help`.
std::string gameUsage();

// "PROGRAM VERSION": what --version prints for each of the game's programs.
std::string versionLine(std::string_view program);

// One line telling what was wrong with a command line and where to read more.
std::string commandLineError(std::string_view program, std::string_view problem);

}  // namespace app
