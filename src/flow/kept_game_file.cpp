#include "flow/kept_game_file.h"

#include <cstdio>
#include <system_error>

#include "store/atomic_file.h"
#include "store/shared_file.h"
#include "store/xdg_folder.h"
#include "toolkit/supplied_file.h"

namespace flow {

std::filesystem::path keptGamePath(const char* xdgStateHome, const char* home) {
    const std::filesystem::path state = app::xdgFolder(xdgStateHome, home, std::filesystem::path(".local") / "state");
    return state.empty() ? state : state / "Brixel" / "Game.bxg";
}

std::filesystem::path KeptGameFile::sibling(const char* suffix) const {
    std::filesystem::path name = file_;
    name += suffix;
    return name;
}

void KeptGameFile::setAside(const std::string& problem) const {
    const std::filesystem::path bad = sibling(".bad");
    std::error_code error;
    // One set aside at a time: an older one goes, unless it is a folder that holds something.
    std::filesystem::remove(bad, error);
    // A rename moves a link itself, never what it points to.
    std::filesystem::rename(file_, bad, error);
    if (!error) {
        std::fprintf(stderr, "Brixel: the kept game %s is not resumed (%s); it is now %s\n", file_.c_str(),
                     problem.c_str(), bad.c_str());
        return;
    }
    // Where it cannot be set aside it goes, or it would be refused again at every start; a
    // folder that holds something stays, and is only passed over.
    std::filesystem::remove(file_, error);
    std::fprintf(stderr, "Brixel: the kept game %s is not resumed (%s)\n", file_.c_str(), problem.c_str());
}

std::optional<KeptGame> KeptGameFile::take() const {
    if (file_.empty()) return std::nullopt;
    std::error_code error;
    const std::filesystem::file_status named = std::filesystem::symlink_status(file_, error);
    if (!std::filesystem::exists(named)) return std::nullopt;
    std::string lockError;
    const std::optional<app::FileLock> lock = app::FileLock::acquire(sibling(".lock"), lockError);
    if (!lock) {
        std::fprintf(stderr, "Brixel: the kept game %s is not resumed: %s\n", file_.c_str(), lockError.c_str());
        return std::nullopt;
    }
    // Under the lock, the file is what another instance left of it: gone, when it took it first.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, error))) return std::nullopt;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file_, error))) {
        setAside("it is a symbolic link");
        return std::nullopt;
    }
    const tk::SuppliedFile file = tk::readSuppliedFile(file_, MaxKeptGameBytes);
    if (file.outcome == tk::SuppliedFile::Outcome::Missing) return std::nullopt;
    if (!file.usable()) {
        setAside(file.problem);
        return std::nullopt;
    }
    KeptGameReading reading = readKeptGame(file.bytes);
    if (!reading.kept) {
        setAside(reading.problem);
        return std::nullopt;
    }
    std::filesystem::remove(file_, error);
    if (error) {
        // A game that cannot be removed would be resumed again by the next start as well.
        std::fprintf(stderr, "Brixel: the kept game %s is not resumed: %s\n", file_.c_str(), error.message().c_str());
        return std::nullopt;
    }
    return std::move(reading.kept);
}

bool KeptGameFile::keep(const KeptGame& kept, std::string& error) const {
    if (file_.empty()) {
        error = "no folder to keep it in";
        return false;
    }
    const std::optional<app::FileLock> lock = app::FileLock::acquire(sibling(".lock"), error);
    if (!lock) return false;
    return app::writeFileAtomically(file_, writeKeptGame(kept), error, {}, app::LinkAtFile::Refuse);
}

void KeptGameFile::discard() const {
    if (file_.empty()) return;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, error))) return;
    std::string lockError;
    const std::optional<app::FileLock> lock = app::FileLock::acquire(sibling(".lock"), lockError);
    // Only a file: a folder of that name is not the game's to remove.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(file_, error)))
        std::filesystem::remove(file_, error);
}

}  // namespace flow
