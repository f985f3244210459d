/*
 * Builds the path of the player's block-set folder, passing an empty base on instead of making it
 * a relative "Brixel".
 */
#include "blocksets/player_block_set_folder.h"

#include "store/xdg_folder.h"

namespace blocksets {

std::filesystem::path playerBlockSetFolder(const char* xdgDataHome, const char* home) {
    const std::filesystem::path data = app::xdgFolder(xdgDataHome, home, std::filesystem::path(".local") / "share");
    return data.empty() ? data : data / "Brixel";
}

}  // namespace blocksets
