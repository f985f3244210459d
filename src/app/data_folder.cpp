/*
 * Resolves the game's data folder by looking on disk, falling back to the executable's folder.
 */
#include "app/data_folder.h"

namespace app {

std::filesystem::path gameDataFolder(const std::filesystem::path& executableFolder,
                                     const std::filesystem::path& installedDataFolder) {
    const std::filesystem::path installed = (executableFolder / installedDataFolder).lexically_normal();
    // With an error_code, a missing or unreadable path gives false instead of an exception.
    std::error_code error;
    return std::filesystem::is_directory(installed, error) ? installed : executableFolder;
}

}  // namespace app
