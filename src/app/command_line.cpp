/*
 * Turns a program's arguments into one request, then turns that request into output and an exit
 * code. parseCommandLine() prints nothing and puts any problem into the request as a finished
 * message; answerCommandLine() does the printing and returns no value when the program should go
 * on and start. Toolkit options are only recognised and stepped over here, so that a misspelt
 * option is refused while a real one is left for the toolkit.
 */
#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "app/build_config.h"

namespace app {

namespace {

// The toolkit's own options: those followed by a value, and plain switches. They are read by
// the toolkit itself when the application starts.
constexpr std::array<std::string_view, 15> kToolkitOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowtitle", "title", "qwindowicon", "icon", "session", "display", "name", "style",
    "stylesheet"};
constexpr std::array<std::string_view, 5> kToolkitSwitches = {"reverse", "widgetcount", "nograb",
                                                               "dograb", "sync"};
// Options the toolkit also takes as NAME=VALUE in one argument.
constexpr std::array<std::string_view, 3> kToolkitJoinedOptions = {"style", "stylesheet",
                                                                    "qmljsdebugger"};

// The `auto` parameter lets one function search the option arrays, whose lengths differ and so
// make them different types.
bool contains(const auto& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::vector<std::string> argumentsAfterName(int argc, char** argv) {
    // With argc 0, argv + 1 would lie beyond argv + argc, so this case must not reach the range
    // below.
    if (argc < 2) return {};
    return {argv + 1, argv + argc};
}

CommandLineRequest parseCommandLine(std::string_view program, FileArgument files,
                                    const std::vector<std::string>& args) {
    using Action = CommandLineRequest::Action;
    const auto fail = [program](std::string problem) {
        return CommandLineRequest{Action::Fail, commandLineError(program, problem), {}};
    };
    CommandLineRequest request;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only the first "--" ends the options; a second one falls through and is taken as a file
        // name.
        if (arg == "--" && !optionsEnded) {
            optionsEnded = true;
            continue;
        }
        // A lone "-" and an empty argument also count as file names. One file at most is accepted,
        // and none where the program takes no files.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            if (files == FileArgument::None || request.file) return fail("unexpected argument '" + arg + "'");
            request.file = arg;
            continue;
        }
        // Help and version answer at once: later arguments go unchecked, but an earlier mistake
        // has already won. "--help --bogus" shows the help, "--bogus --help" fails.
        if (arg == "--help" || arg == "-h") return {Action::ShowHelp, {}, {}};
        if (arg == "--version") return {Action::ShowVersion, {}, {}};

        std::string_view name(arg);
        // One or two dashes are treated alike for toolkit options, so -style and --style are the
        // same name.
        name.remove_prefix(name.starts_with("--") ? 2 : 1);
        const std::size_t equals = name.find('=');
        if (equals != std::string_view::npos) {
            // "-style=fusion" passes because "style" is in the joined list; "-platform=xcb" is
            // refused, as that option takes its value only as a separate argument.
            if (!contains(kToolkitJoinedOptions, name.substr(0, equals)))
                return fail("unknown option '" + arg + "'");
        } else if (contains(kToolkitOptionsWithValue, name)) {
            // Steps over the value so that it is not read as an option or file: in "-platform xcb
            // a.bxs" only a.bxs becomes the file. The value is not examined, so "-style --help"
            // shows no help. `arg` still refers to the option, which the message needs.
            if (++i == args.size()) return fail("option '" + arg + "' needs a value");
        } else if (!contains(kToolkitSwitches, name)) {
            return fail("unknown option '" + arg + "'");
        }
    }
    return request;
}

std::optional<int> answerCommandLine(const CommandLineRequest& request, std::string_view program,
                                     const std::string& usage) {
    // Requested text goes to stdout with exit code 0, errors to stderr with 2. The usage text
    // brings its own final newline, while the version and error lines get theirs here.
    switch (request.action) {
        case CommandLineRequest::Action::Run: return std::nullopt;
        case CommandLineRequest::Action::ShowHelp: std::fputs(usage.c_str(), stdout); return 0;
        case CommandLineRequest::Action::ShowVersion: std::printf("%s\n", versionLine(program).c_str()); return 0;
        case CommandLineRequest::Action::Fail: std::fprintf(stderr, "%s\n", request.error.c_str()); return 2;
    }
    // Reached only if the action holds none of the listed values; it then counts as a failure.
    return 2;
}

std::string gameUsage() {
    return "Usage: brixel [OPTION]...\n"
           "Brixel, a falling-block puzzle game with block sets of your own.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "\n"
           "The toolkit's own options, such as -platform NAME or -style NAME, are accepted too.\n"
           "\n"
           "Block sets (*.bxs files) are listed from the game's own folder, then from\n"
           "brixel/sets under each folder of $XDG_DATA_DIRS (/usr/local/share:/usr/share\n"
           "when not set), where add-ons put theirs, then from $XDG_DATA_HOME/Brixel\n"
           "(~/.local/share/Brixel when XDG_DATA_HOME is not set); put your own sets there,\n"
           "or copy them with 'brixel-bxs install FILE...'.\n"
           "Settings, schemes and best results are kept in\n"
           "$XDG_CONFIG_HOME/Korvane Software/Mentavio/Brixel.ini (~/.config/... by default).\n";
}

// The advice on '--' relies on parseCommandLine(): "-- -my.bxs" opens that file, whereas "-my.bxs"
// alone is refused as an unknown option.
std::string designerUsage() {
    return "Usage: brixel-designer [OPTION]... [FILE]\n"
           "The Brixel Block Set Designer, where you draw block sets of your own for the game;\n"
           "it opens FILE, a block set (*.bxs), when one is named.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "\n"
           "The toolkit's own options, such as -platform NAME or -style NAME, are accepted too;\n"
           "put '--' before a FILE whose name starts with '-'.\n"
           "\n"
           "New sets are saved in your own folder, $XDG_DATA_HOME/Brixel (~/.local/share/Brixel\n"
           "when XDG_DATA_HOME is not set), where the game finds them.\n";
}

std::string versionLine(std::string_view program) {
    return std::string(program) + " " + Version;
}

// For example, "brixel: unexpected argument 'x' (see 'brixel --help')". The problem is put in
// mid-sentence, so it should start in lower case and have no full stop.
std::string commandLineError(std::string_view program, std::string_view problem) {
    const std::string name(program);
    return name + ": " + std::string(problem) + " (see '" + name + " --help')";
}

}  // namespace app
