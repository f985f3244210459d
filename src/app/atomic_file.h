#pragma once
#include <filesystem>
#include <string_view>

namespace app {

// Replaces `file` with `content` so that a reader (or a crash) sees either the old file or the
// whole new one: a temporary file in the same folder is written, flushed to disk and renamed over
// it. Missing parent folders are created. False when any step fails; the old file is then
// untouched and no temporary file is left behind. Never throws.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view content);

}  // namespace app
