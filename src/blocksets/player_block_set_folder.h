#pragma once
#include <filesystem>

namespace blocksets {

// The folder of the player's own block sets, $XDG_DATA_HOME/Brixel (~/.local/share/Brixel when
// that is unset or not absolute). Empty when neither variable gives a folder. The game lists the
// sets found there after those of the program folder, and the designer saves there by default.
std::filesystem::path playerBlockSetFolder(const char* xdgDataHome, const char* home);

}  // namespace blocksets
