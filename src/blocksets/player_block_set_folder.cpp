#include "blocksets/player_block_set_folder.h"

namespace blocksets {

std::filesystem::path playerBlockSetFolder(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored like an unset one.
    if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
        return std::filesystem::path(xdgDataHome) / "Brixel";
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "Brixel";
    return {};
}

}  // namespace blocksets
