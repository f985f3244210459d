// brixel-bxs: checks and signs block-set files, the ".bxs" files that hold the game's figures.
// The game refuses a set whose "CRC" value does not match its contents; after editing the
// rows, the count or the name of a set, sign it again with this tool.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "blocksets/block_set_crc.h"
#include "blocksets/block_set_file.h"
#include "blocksets/block_set_list.h"
#include "blocksets/block_set_signer.h"
#include "blocksets/ini_file.h"

namespace {

constexpr const char* kUsage =
    "Usage: brixel-bxs check FILE...\n"
    "       brixel-bxs sign FILE...\n"
    "       brixel-bxs --help\n"
    "\n"
    "Checks or signs Brixel block-set files (*.bxs).\n"
    "\n"
    "  check   tells for each file whether its CRC value matches its contents; the exit\n"
    "          status is 1 when any file fails\n"
    "  sign    writes the matching CRC value into each file (into the CRC key of the\n"
    "          GENERAL section, added when missing) and changes nothing else; a file\n"
    "          without a GENERAL section is not a block set and is left alone\n"
    "\n"
    "The CRC covers the Count and Name of the GENERAL section and the ROW values of the\n"
    "blocks 1..Count; COLOR values are not covered and may be changed freely.\n"
    "Only regular files of at most 1 MiB are read, as the game reads them; anything\n"
    "else fails. The exit status is 1 when any file failed.\n";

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
    const char* note = ini.hasKey("GENERAL", "CRC") ? "" : " (no CRC key)";
    std::printf("%s: FAILED: stored CRC %d%s, expected %d\n", file.c_str(), int(stored), note,
                int(expected));
    return false;
}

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

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() < 2 || (args[0] != "check" && args[0] != "sign")) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    bool allPassed = true;
    for (std::size_t i = 1; i < args.size(); ++i)
        allPassed = (args[0] == "check" ? check(args[i]) : sign(args[i])) && allPassed;
    return allPassed ? 0 : 1;
}
