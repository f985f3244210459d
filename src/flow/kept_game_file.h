#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "flow/kept_game.h"

namespace flow {

// The file a game is kept in between two runs ("Game.bxg" in the player's state folder). It is
// taken at start and written when the window closes, each step under the lock of the lock file
// beside it, so that two instances starting at once never both resume one game. The name is the
// game's own: a symbolic link there is never followed. A file with an empty path keeps nothing.
class KeptGameFile {
public:
    explicit KeptGameFile(std::filesystem::path file) : file_(std::move(file)) {}

    // The kept game, removed from the disk so that no other start finds it. A file there that
    // holds no good kept game (damaged, of another version, failing its checksum, a state no game
    // can be in, or not read at all: a link, a FIFO, a folder, too large, unreadable) is renamed
    // "Game.bxg.bad", replacing an older one, with one line on standard error. Nothing when there
    // is no kept game.
    std::optional<KeptGame> take() const;
    // Writes the game, replacing one kept before; false with the reason in `error`.
    bool keep(const KeptGame& kept, std::string& error) const;
    // Removes a kept game; nothing when there is none.
    void discard() const;

    const std::filesystem::path& path() const { return file_; }

private:
    std::filesystem::path sibling(const char* suffix) const;
    void setAside(const std::string& problem) const;

    std::filesystem::path file_;
};

// Where the game is kept: $XDG_STATE_HOME/Brixel/Game.bxg (~/.local/state/Brixel/ when that is
// unset or not absolute). Empty when neither variable gives a folder.
std::filesystem::path keptGamePath(const char* xdgStateHome, const char* home);

}  // namespace flow
