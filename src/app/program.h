#pragma once
#include <vector>

#include "app/about_box.h"
#include "app/main_window.h"
#include "app/preferences_dialog.h"
#include "app/program_services.h"
#include "app/tool_window.h"
#include "blocksets/game_setup_dialog.h"
#include "blocksets/save_scheme_dialog.h"
#include "results/best_results_dialog.h"

namespace app {

// The program's seven windows, created in their fixed order and alive until the program ends.
class Program {
public:
    explicit Program(const ProgramServices& services);

    // Shows the main window, makes the game ready and opens the sound devices. False when the
    // program ends at once (the player declined to run on a display of too few colours).
    bool start();
    // The same in two steps, for a caller that lets the main window's first frame reach the
    // screen before the sound devices open: they take a while, and nothing sounds before the
    // player starts the game.
    bool showMainWindow();
    void openSoundDevices();
    // After the message loop has ended: what the main window does when it is destroyed.
    void finish();

    std::vector<tk::Form*> forms();

    TForm1 Form1;
    blocksets::TForm2 Form2;
    blocksets::TForm3 Form3;
    results::TForm4 Form4;
    TForm5 Form5;
    TForm6 Form6;
    TToolWindow ToolWindow;

private:
    tk::EventLoop& loop_;
};

}  // namespace app
