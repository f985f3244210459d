/*
 * Tells regular files from everything else and reads set files under a size limit, passing on
 * either the bytes or the reason for refusal, never both.
 */
#include "blocksets/block_set_file.h"

#include <sys/stat.h>

#include "toolkit/supplied_file.h"

namespace blocksets {

bool isRegularFile(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

BlockSetFileBytes readBlockSetFile(const std::filesystem::path& path) {
    tk::SuppliedFile file = tk::readSuppliedFile(path, MaxBlockSetFileBytes);
    if (!file.usable()) return {std::nullopt, std::move(file.problem)};
    return {std::move(file.bytes), {}};
}

}  // namespace blocksets
