#pragma once
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "app/program.h"
#include "qt/form_window.h"
#include "qt/qt_event_loop.h"
#include "start_as_player.h"

namespace testing_support {

// The whole program with its real windows, in the test's folder, on a screen of 1024 x 768 or
// the one given.
struct ShownProgram {
    explicit ShownProgram(const QTemporaryDir& folder, app::HelpViewer* help = nullptr,
                          const tk::ScreenInfo& screen = tk::ScreenInfo::single(1024, 768, 24))
        : services{loop, game, screen,
                   folder.path().toStdString(), (folder.path() + "/Brixel.ini").toStdString(), 1, {}, help},
          program(services) {
        loop.attachAll(program.forms());
    }
    ~ShownProgram() { program.finish(); }
    qtfront::FormWindow* windowOf(const tk::Form& form) { return loop.windowOf(form); }
    qtfront::FormWindow* mainWindow() { return loop.windowOf(program.Form1); }
    bool start() { return startAsAPlayerMeetsIt(program, loop); }

    tk::Application game;
    qtfront::QtEventLoop loop{game};
    app::ProgramServices services;
    app::Program program;
};

// Ends the game with `score` points: the next figure finds the top of the board full.
inline void endTheGameWith(app::TForm1& f, int score) {
    f.AddScore(score, 0);
    for (int c = 1; c < f.game().BoardWidth; ++c) {
        f.game().Board[c][0].Fill(tk::clRed);
        f.game().Board[c][1].Fill(tk::clRed);
    }
    f.game().CurrentFigure->Cells = {};
    f.game().CurrentFigure->Cells[0][0] = true;
    f.game().FigureX = 0;
    f.game().FigureY = f.game().BoardHeight - 1;
    f.MoveDown1Click();
}

// Runs `act` once the form is up as the active modal window, as a player sees it, then closes
// the form if `act` did not (also when a failed check left `act` early).
inline void whileModal(tk::Form& form, std::function<void()> act) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, &form, act] {
        const QWidget* active = QApplication::activeWindow();
        if (!form.modal() || !active || active->objectName().toStdString() != form.name()) return;
        poll->stop();
        poll->deleteLater();
        act();
        if (form.modal() && form.modalResult() == tk::ModalResult::None) form.close();
    });
    poll->start();
}

}  // namespace testing_support
