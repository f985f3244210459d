#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// What a program's command line asks for.
struct CommandLineRequest {
    enum class Action { Run, ShowHelp, ShowVersion, Fail };
    Action action = Action::Run;
    // For Fail: one line naming the problem, ready for standard error.
    std::string error;
    // For Run: the file named on the command line, if any.
    std::optional<std::string> file;
};

// Whether a program takes a file to open besides its options.
enum class FileArgument { None, Optional };

// The arguments of main() after the program's name; none when even the name is missing, as it
// may be for a program started with an empty argument list.
std::vector<std::string> argumentsAfterName(int argc, char** argv);

// Reads a program's arguments (without the program name). The game and the designer have no
// options of their own beyond --help and --version; the toolkit's own options (-platform NAME,
// -style NAME, ...) are let through for it, in one or two dashes, as it accepts them. A program
// that takes a file accepts one argument that is no option, or any one after "--". Anything
// else fails, in a message naming the program.
CommandLineRequest parseCommandLine(std::string_view program, FileArgument files,
                                    const std::vector<std::string>& args);

// Answers --help with the usage text and --version with the version line on standard output
// (status 0), and a wrong command line with its one line on standard error (status 2).
// Nothing when the program is to run.
std::optional<int> answerCommandLine(const CommandLineRequest& request, std::string_view program,
                                     const std::string& usage);

// The text of `brixel --help`.
std::string gameUsage();

// The text of `brixel-designer --help`.
std::string designerUsage();

// "PROGRAM VERSION": what --version prints for each of the game's programs.
std::string versionLine(std::string_view program);

// One line telling what was wrong with a command line and where to read more.
std::string commandLineError(std::string_view program, std::string_view problem);

}  // namespace app
