#pragma once
#include <filesystem>

namespace app {

// One of the player's base folders as the XDG rules name them: the variable's value when it is
// an absolute path (a relative one is invalid and ignored like an unset one), else `underHome`
// in the home folder. Empty when neither gives a folder.
inline std::filesystem::path xdgFolder(const char* variable, const char* home, const std::filesystem::path& underHome) {
    if (variable && *variable && std::filesystem::path(variable).is_absolute()) return variable;
    if (home && *home) return std::filesystem::path(home) / underHome;
    return {};
}

}  // namespace app
