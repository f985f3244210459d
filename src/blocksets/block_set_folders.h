#pragma once
#include <filesystem>
#include <vector>

namespace blocksets {

// The folders of block sets that everyone on the machine shares, such as those an add-on
// package installs: brixel/sets under each entry of an XDG_DATA_DIRS value, in its order.
// Unset or empty means /usr/local/share/:/usr/share/; an entry that is not an absolute path
// is ignored, as the XDG rules say.
std::vector<std::filesystem::path> sharedBlockSetFolders(const char* xdgDataDirs);

// The folders block sets are listed from, in the order every listing examines them: the
// program folder, the shared folders in their order, then the player's own. A set found in
// an earlier folder hides one of the same name in a later one (see findBlockSetFiles). Empty
// paths are left out, so with no player folder these are the folders whose sets hide the
// player's.
std::vector<std::filesystem::path> blockSetFolders(const std::filesystem::path& programFolder,
                                                   const std::vector<std::filesystem::path>& sharedFolders,
                                                   const std::filesystem::path& playerFolder);

}  // namespace blocksets
