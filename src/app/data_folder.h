#pragma once
#include <filesystem>

namespace app {

// The folder of the game's own files (block sets, sounds, music, help) for an executable in
// executableFolder. An installed game keeps its executables in lib/brixel and its data in
// share/brixel, so the data folder is the installed one when that exists; in the build tree
// everything lies beside the executable.
std::filesystem::path gameDataFolder(const std::filesystem::path& executableFolder,
                                     const std::filesystem::path& installedDataFolder);

}  // namespace app
