/*
 * Works out which folders to search for block sets, and in what order, without checking that any
 * of them exists.
 */
#include "blocksets/block_set_folders.h"

#include <string_view>

namespace blocksets {

// For "/a::b:/c" the result is /a/brixel/sets and /c/brixel/sets: the empty entry and the relative
// b are dropped.
std::vector<std::filesystem::path> sharedBlockSetFolders(const char* xdgDataDirs) {
    std::string_view dirs = xdgDataDirs && *xdgDataDirs ? xdgDataDirs : "/usr/local/share/:/usr/share/";
    std::vector<std::filesystem::path> folders;
    while (true) {
        const std::size_t colon = dirs.find(':');
        const std::filesystem::path dir(dirs.substr(0, colon));
        if (dir.is_absolute()) folders.push_back(dir / "brixel" / "sets");
        // The last entry has no colon after it; substr has already taken the rest, so the loop
        // ends only after handling it.
        if (colon == std::string_view::npos) break;
        dirs.remove_prefix(colon + 1);
    }
    return folders;
}

std::vector<std::filesystem::path> blockSetFolders(const std::filesystem::path& programFolder,
                                                   const std::vector<std::filesystem::path>& sharedFolders,
                                                   const std::filesystem::path& playerFolder) {
    std::vector<std::filesystem::path> folders;
    if (!programFolder.empty()) folders.push_back(programFolder);
    for (const std::filesystem::path& folder : sharedFolders)
        if (!folder.empty()) folders.push_back(folder);
    if (!playerFolder.empty()) folders.push_back(playerFolder);
    return folders;
}

}  // namespace blocksets
