// What the player is told when the settings file cannot keep what they saved.
#include <cstdio>

#include "app/main_window.h"

namespace app {

// Shares toldOfSettingsFile_ with reportFailedSave: once this warning has been shown, a later
// failed save goes to stderr and opens no box of its own.
void TForm1::tellUnreadableSettings() {
    if (!Store || Store->unreadableReason().empty() || toldOfSettingsFile_) return;
    toldOfSettingsFile_ = true;
    loop_.messageBox({"The settings file\r" + Store->file().string() + "\rcannot be read (" +
                          Store->unreadableReason() + ").\rSettings and best results will not be saved this time.",
                      "Brixel", tk::MessageIcon::Warning, tk::MessageButtons::Ok});
}

// Returns at once when the last write succeeded, so a caller may call it after a save without
// checking first. The first failure opens a box; with the flag set, later ones are only printed.
void TForm1::reportFailedSave(const std::string& failure, SettingsStore::OnFailure kept) {
    if (!Store || !Store->lastWriteFailed()) return;
    if (toldOfSettingsFile_) {
        std::fprintf(stderr, "Brixel: %s %s: %s\n", failure.c_str(), Store->file().c_str(),
                     Store->lastWriteError().c_str());
        return;
    }
    // Set before the box opens, so a save that fails while it is up cannot open a second one.
    toldOfSettingsFile_ = true;
    const char* afterwards = kept == SettingsStore::OnFailure::Keep
                                 ? "The game keeps it and tries again with the next save."
                                 : "The file keeps what it held before.";
    loop_.messageBox({failure + "\r" + Store->file().string() + "\r(" + Store->lastWriteError() + ").\r" + afterwards,
                      "Brixel", tk::MessageIcon::Error, tk::MessageButtons::Ok});
}

}  // namespace app
