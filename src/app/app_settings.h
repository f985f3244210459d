#pragma once
#include <string>

namespace app {

// The application preferences, all values in the root of the settings store under these member
// names. The members' initial values are the fixed defaults; Left, Top, MIDI, TWLeft, TWTop and
// Zoom have defaults computed from the screen, the window sizes and the program folder, which the
// main window supplies when it reads them.
struct AppSettings {
    bool Sound = true;
    bool Music = true;
    bool Next = true;  // the preview is shown instead of the key help
    int Zoom = 0;      // the windows' size in percent; 0 until the first start has picked one
    int Left = 0;
    int Top = 0;
    std::string MIDI;
    bool TWVis = true;
    int TWLeft = 0;
    int TWTop = 0;
    int DropSpeed = 10;  // milliseconds between the rows of a drop
    bool Resample = true;
    bool DAOxyg = true;
    bool KeepGame = true;  // a game under way is kept at exit and resumed at the next start
};

inline constexpr int MinDropSpeed = 0;
inline constexpr int MaxDropSpeed = 15;

// A stored drop speed brought into the range the game uses.
constexpr int clampDropSpeed(int speed) {
    return speed < MinDropSpeed ? MinDropSpeed : speed > MaxDropSpeed ? MaxDropSpeed : speed;
}

}  // namespace app
