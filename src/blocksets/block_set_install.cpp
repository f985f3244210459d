/*
 * Copies one block set into the player's folder through a chain of checks, each returning early
 * with its error, so ok turns true only after the write succeeds. The name and the folder are
 * checked before the file is read. The bytes then stay in memory as text, which is written
 * unchanged or first swapped for a signed version.
 */
#include "blocksets/block_set_install.h"

#include "blocksets/block_set_crc.h"
#include "blocksets/block_set_file.h"
#include "blocksets/block_set_list.h"
#include "blocksets/block_set_signer.h"
#include "blocksets/ini_file.h"
#include "blocksets/ini_lines.h"
#include "store/atomic_file.h"

namespace blocksets {

InstallBlockSetResult installBlockSet(const std::filesystem::path& file,
                                      const std::filesystem::path& playerFolder,
                                      bool signIfNeeded) {
    InstallBlockSetResult result;
    const std::string fileName = file.filename().string();
    constexpr std::string_view extension = ".bxs";
    // The size test comes first because the unsigned subtraction would wrap on a shorter name. A
    // file named just ".bxs" passes here, but its empty set name is refused below.
    if (fileName.size() < extension.size() ||
        !equalsIgnoringCase(std::string_view(fileName).substr(fileName.size() - extension.size()), extension)) {
        result.error = "not a block-set file (its name must end in .bxs)";
        return result;
    }
    const std::string setName = fileName.substr(0, fileName.size() - extension.size());
    if (!isUsableSetName(setName)) {
        result.error = "the game does not list a set of this name";
        return result;
    }
    if (playerFolder.empty()) {
        result.error = "there is no folder for your own sets (neither XDG_DATA_HOME nor HOME is set)";
        return result;
    }

    const BlockSetFileBytes read = readBlockSetFile(file);
    if (!read.bytes) {
        result.error = "cannot be read: " + read.problem;
        return result;
    }
    std::string text = *read.bytes;
    const IniFile ini = IniFile::parse(text);
    // Set before the comparison, so after a mismatch is refused crc still holds the stored value;
    // callers must go by ok.
    result.crc = storedBlockSetCRC(ini);
    if (result.crc != blockSetChecksum(ini)) {
        if (!signIfNeeded) {
            result.error = "its CRC does not match its contents (--sign signs the copy)";
            return result;
        }
        const SignedBlockSet signedSet = signBlockSetText(text);
        if (!signedSet.isBlockSet) {
            result.error = "not a block set: it has no [GENERAL] section";
            return result;
        }
        text = signedSet.text;
        result.crc = signedSet.crc;
        result.signedCopy = true;
    }

    std::error_code error;
    std::filesystem::create_directories(playerFolder, error);
    // With "Stars.BXS" in the folder, installing "stars.bxs" overwrites "Stars.BXS" and keeps that
    // spelling. The path stays set even if the write fails.
    result.installedAs = findBlockSetFile(playerFolder, setName).value_or(playerFolder / fileName);
    // A link in the folder leads out of it, or to a file the player never gave to the game:
    // it is refused, and the copy never goes through one.
    std::string writeError;
    if (!app::writeFileAtomically(result.installedAs, text, writeError, {}, app::LinkAtFile::Refuse)) {
        result.error = "cannot be written to " + result.installedAs.string() + ": " + writeError;
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace blocksets
