#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "app/help_viewer.h"
#include "sound/sound_devices.h"
#include "store/atomic_file.h"
#include "toolkit/application.h"
#include "toolkit/event_loop.h"
#include "toolkit/screen.h"

namespace app {

// What the outside world hands to the game: the message loop, the display, where the program's
// files, the shared and the player's own block sets, the settings file and the kept game live,
// the seed of the random generator and the sound devices. Tests pass their own.
struct ProgramServices {
    tk::EventLoop& loop;
    tk::Application& application;
    tk::ScreenInfo screen;
    // The game's own files: block sets, sounds, music and help (see gameDataFolder).
    std::filesystem::path programFolder;
    std::filesystem::path settingsFile;
    std::uint64_t randomSeed = 0;
    sound::SoundDevices devices;
    // Shows the help file; without one, help requests do nothing.
    HelpViewer* helpViewer = nullptr;
    // The player's own block sets, listed after the program folder's and the shared ones and
    // created when missing; empty when there is none.
    std::filesystem::path playerBlockSetFolder{};
    // The block sets shared on the machine (see sharedBlockSetFolders), listed between the
    // program folder's and the player's; the game only reads them.
    std::vector<std::filesystem::path> sharedBlockSetFolders{};
    // Where a game is kept when the window closes, and resumed from at the next start (see
    // flow::keptGamePath); empty keeps no game.
    std::filesystem::path keptGameFile{};
    // Writes the settings file's bytes in place of ::write when set: a test's full disk.
    WriteFunction settingsFileWrite = nullptr;
};

}  // namespace app
