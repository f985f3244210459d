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

    // Shows the main window. False when the program ends at once (the player declined to run
    // on a display of too few colours).
    bool start();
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
