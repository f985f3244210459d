/*
 * Builds the windows, connects them and starts them up. Form1 owns the settings store, the best
 * results and the game, and the other windows borrow these or call back into Form1 through
 * lambdas. Start-up shows Form1 first and opens the sound devices only if FormShow agrees to go
 * on.
 */
#include "app/program.h"

namespace app {

// Members are built in the order the class declares them, so Form1 must stay first: the later
// windows take references into it. Form2 receives Form3 before Form3 is constructed, so its
// constructor must not use it yet.
Program::Program(const ProgramServices& services)
    : Form1(services),
      Form2({*Form1.Store, services.loop, Form1.Random, Form1.game().CurrSetup,
             [this](const std::string& failure, SettingsStore::OnFailure kept) { Form1.reportFailedSave(failure, kept); }},
            Form3),
      Form3(services.loop),
      Form4({*Form1.Store, services.loop, Form1.HighScores, Form1.LastPlayerName, [this] { Form1.showResultsReset(); }}),
      Form5(services.loop),
      Form6(Form1.ImageTM.picture()),
      // The buttons call the main window's handlers directly, not through its menu, so none of
      // them pauses the game on the way.
      ToolWindow({[this] { Form1.Rotate1Click(); }, [this] { Form1.MoveLeft1Click(); },
                  [this] { Form1.MoveDown1Click(); }, [this] { Form1.MoveRight1Click(); },
                  [this] { Form1.Drop1Click(); }, [this] { Form1.Pause1Click(); },
                  [this] { Form1.Restart1Click(); }, [this] { Form1.ShowBrixelControls1.setChecked(false); }},
                 Form1),
      loop_(services.loop) {
    services.application.title = "Brixel";
    Form1.attachWindows(Form2, Form4, ToolWindow);
    Form1.attachShellDialogs(Form5, Form6);
    Form1.onClose = [this](tk::CloseAction&) { Form1.FormClose(); };
    Form1.onMainWindowClosed = [this] { loop_.terminate(); };
}

bool Program::start() {
    if (!showMainWindow()) return false;
    openSoundDevices();
    return true;
}

bool Program::showMainWindow() {
    Form1.show();
    return Form1.FormShow();
}

void Program::openSoundDevices() { Form1.openSoundDevices(); }

void Program::finish() { Form1.FormDestroy(); }

std::vector<tk::Form*> Program::forms() {
    return {&Form1, &Form2, &Form3, &Form4, &Form5, &Form6, &ToolWindow};
}

}  // namespace app
