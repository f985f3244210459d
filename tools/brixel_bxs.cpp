// brixel-bxs: checks and signs block-set files, the ".bxs" files that hold the game's figures,
// installs them into the player's own block-set folder and lists the sets the game would offer.
// The game refuses a set whose "CRC" value does not match its contents; after editing the
// rows, the count or the name of a set, sign it again with this tool.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/build_config.h"
#include "app/command_line.h"
#include "app/data_folder.h"
#include "blocksets/block_set_crc.h"
#include "blocksets/block_set_file.h"
#include "blocksets/block_set_folders.h"
#include "blocksets/block_set_install.h"
#include "blocksets/block_set_list.h"
#include "blocksets/block_set_signer.h"
#include "blocksets/ini_file.h"
#include "blocksets/player_block_set_folder.h"

namespace {

// Runs one command on the named files and turns the outcome into the exit status. main takes the
// command and --sign off the arguments, refuses other options, then passes each file to check,
// sign or install, or calls list once. These print their results to stdout and warnings to stderr,
// and return whether all went well; the reading, checksums and copying are left to the blocksets
// functions. install and list both take their folders from setFolders, so they follow the same
// search order.
constexpr const char* kUsage =
    "Usage: brixel-bxs check FILE...\n"
    "       brixel-bxs sign FILE...\n"
    "       brixel-bxs install [--sign] FILE...\n"
    "       brixel-bxs list\n"
    "       brixel-bxs --help | --version\n"
    "\n"
    "Checks, signs, installs and lists Brixel block-set files (*.bxs).\n"
    "\n"
    "  check    tells for each file whether its CRC value matches its contents\n"
    "  sign     writes the matching CRC value into each file (into the CRC key of the\n"
    "           GENERAL section, added when missing) and changes nothing else; a file\n"
    "           without a GENERAL section is not a block set and is left alone\n"
    "  install  copies each file into your own block-set folder, where the game finds it,\n"
    "           and tells where it went; a file whose CRC does not match is refused, or\n"
    "           with --sign its copy is signed\n"
    "  list     the sets the game lists, in its order, one a line: the set name, its\n"
    "           folder and OK or FAILED, separated by tabs\n"
    "\n"
    "The exit status is 1 when any file fails, 2 for a wrong command line.\n"
    "\n"
    "The game lists the sets of its own folder first, then those shared in\n"
    "brixel/sets under each folder of $XDG_DATA_DIRS (/usr/local/share:/usr/share when\n"
    "not set), then those of your folder, $XDG_DATA_HOME/Brixel (~/.local/share/Brixel\n"
    "when XDG_DATA_HOME is not set); of a name found twice, the first set is listed.\n"
    "\n"
    "The CRC covers the Count and Name of the GENERAL section and the ROW values of the\n"
    "blocks 1..Count; COLOR values are not covered and may be changed freely.\n"
    "Only regular files of at most 1 MiB are read, as the game reads them; anything\n"
    "else fails.\n";

// Returns the exit status for a wrong command line, so that main can return the call directly.
int usageError(const std::string& problem) {
    std::fprintf(stderr, "%s\n", app::commandLineError("brixel-bxs", problem).c_str());
    return 2;
}

// The variables are passed on as getenv gives them, so an unset one arrives as null.
std::filesystem::path playerFolder() {
    return blocksets::playerBlockSetFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

// The game's own folder of block sets: the data folder of the game installed beside this tool.
std::filesystem::path programFolder() {
    std::error_code error;
    // On Linux this link names the running executable, so the folder is found whatever the working
    // directory. If it cannot be read, the error is not thrown and the path stays empty.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return app::gameDataFolder(self.parent_path(), app::InstalledDataFolder);
}

// The folders the game lists sets from, in its order; without the player's folder, those
// whose sets hide a player's set of the same name.
std::vector<std::filesystem::path> setFolders(const std::filesystem::path& player) {
    return blocksets::blockSetFolders(programFolder(),
                                      blocksets::sharedBlockSetFolders(std::getenv("XDG_DATA_DIRS")), player);
}

// Drops the folder and the last four characters, the length of ".bxs", without looking at what
// they are: "/tmp/Classic.bxs" gives "Classic", while a name shorter than four characters stays
// whole.
std::string setNameOf(const std::string& file) {
    std::string name = std::filesystem::path(file).filename().string();
    if (name.size() >= 4) name.resize(name.size() - 4);
    return name;
}

// A set the game would not list is worth a warning, though its checksum may well be right.
void warnAboutName(const std::string& file) {
    std::fflush(stdout);  // keeps the warning beside its file when both streams are piped
    if (!blocksets::isUsableSetName(setNameOf(file)))
        std::fprintf(stderr, "%s: warning: the game does not list a set of this name\n",
                     file.c_str());
}

// Compares the checksum computed from the contents with the stored one and changes nothing. A
// doubtful name only brings a warning and does not affect the result; an unreadable file fails
// before its name is looked at.
bool check(const std::string& file) {
    const blocksets::BlockSetFileBytes read = blocksets::readBlockSetFile(file);
    if (!read.bytes) {
        std::printf("%s: FAILED: %s\n", file.c_str(), read.problem.c_str());
        return false;
    }
    const blocksets::IniFile ini = blocksets::IniFile::parse(*read.bytes);
    const std::int32_t expected = blocksets::blockSetChecksum(ini);
    const std::int32_t stored = blocksets::storedBlockSetCRC(ini);
    warnAboutName(file);
    if (stored == expected) {
        std::printf("%s: OK (CRC %d)\n", file.c_str(), int(stored));
        return true;
    }
    // A stored number is printed even when the key is missing, so the note tells that case from a
    // wrong value.
    const char* note = ini.hasKey("GENERAL", "CRC") ? "" : " (no CRC key)";
    std::printf("%s: FAILED: stored CRC %d%s, expected %d\n", file.c_str(), int(stored), note,
                int(expected));
    return false;
}

// A file whose CRC already matches counts as a success too, so signing twice does no harm to the
// exit status.
bool sign(const std::string& file) {
    const blocksets::SignFileResult result = blocksets::signBlockSetFile(file);
    if (!result.ok) {
        std::printf("%s: FAILED: %s\n", file.c_str(), result.error.c_str());
        return false;
    }
    warnAboutName(file);
    std::printf("%s: %s (CRC %d)\n", file.c_str(), result.changed ? "signed" : "already signed",
                int(result.crc));
    return true;
}

// Copies the file into the player's folder, then looks whether another set will hide it. Hiding is
// only a warning: the copy is in place, so the result is still true.
bool install(const std::string& file, bool signIfNeeded) {
    const blocksets::InstallBlockSetResult result =
        blocksets::installBlockSet(file, playerFolder(), signIfNeeded);
    if (!result.ok) {
        std::printf("%s: FAILED: %s\n", file.c_str(), result.error.c_str());
        return false;
    }
    std::printf("%s: %s %s (CRC %d)\n", file.c_str(), result.signedCopy ? "signed and installed as" : "installed as",
                result.installedAs.c_str(), int(result.crc));
    // The player's own folder is left out by the empty path; otherwise the search could find the
    // copy just installed and report it as hiding itself.
    if (const auto hiding = blocksets::findBlockSetFile(setFolders({}), setNameOf(file))) {
        // Sends the result line out first, so that the warning follows it when both streams are
        // piped.
        std::fflush(stdout);
        std::fprintf(stderr, "%s: warning: %s\n", file.c_str(), blocksets::hiddenSetWarning(*hiding).c_str());
    }
    return true;
}

// Prints one line for each set found and returns false if at least one fails its check. With no
// sets at all it returns true, and the exit status is 0.
bool list() {
    std::vector<blocksets::BlockSetFile> files = blocksets::findBlockSetFiles(setFolders(playerFolder()));
    blocksets::sortBySetName(files);
    bool allPassed = true;
    for (const blocksets::BlockSetFile& file : files) {
        const bool passes = blocksets::CheckBlockSetCRC(file.folder, file.fileName);
        std::printf("%s\t%s\t%s\n", file.name.c_str(), file.folder.c_str(), passes ? "OK" : "FAILED");
        // Once false, this stays false, whatever the later sets give.
        allPassed = passes && allPassed;
    }
    return allPassed;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args = app::argumentsAfterName(argc, argv);
    if (args.empty()) return usageError("a command is needed");
    const std::string command = args[0];
    args.erase(args.begin());
    // Help and version are answered before the other arguments are looked at, so "--help" with
    // anything after it still succeeds.
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (command == "--version") {
        std::printf("%s\n", app::versionLine("brixel-bxs").c_str());
        return 0;
    }
    // --sign counts only directly after "install". In "install a.bxs --sign" it reaches the loop
    // below and is refused as an unknown option.
    const bool signIfNeeded = command == "install" && !args.empty() && args[0] == "--sign";
    if (signIfNeeded) args.erase(args.begin());
    // Runs before any file is touched, so a mistyped option leaves nothing half done. A lone "-"
    // passes as a file name; a file whose name starts with a dash can be given as "./-name.bxs".
    for (const std::string& arg : args)
        if (arg.size() > 1 && arg[0] == '-') return usageError("unknown option '" + arg + "'");

    if (command == "list") {
        if (!args.empty()) return usageError("list takes no files");
        return list() ? 0 : 1;
    }
    // An empty command is possible here. Index 0 of an empty std::string is the null character, so
    // it is reported as an unknown command.
    if (command != "check" && command != "sign" && command != "install")
        return usageError((command[0] == '-' ? "unknown option '" : "unknown command '") + command + "'");
    if (args.empty()) return usageError(command + " needs at least one file");
    bool allPassed = true;
    for (const std::string& file : args) {
        // The file is handled before its result is combined, so a failure does not stop the files
        // after it: OK, FAILED, OK handles all three and exits with 1.
        const bool passed = command == "check" ? check(file) : command == "sign" ? sign(file) : install(file, signIfNeeded);
        allPassed = passed && allPassed;
    }
    return allPassed ? 0 : 1;
}
