#pragma once
// Runs of the whole program one after another on one folder, each with its own message loop, as
// the player starts the game again after closing it: the game kept by one is resumed by the next.
#include <filesystem>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>

#include "game_fixture.h"

namespace testing_support {

struct ProgramRun {
    ProgramRun(const std::filesystem::path& folder, std::uint64_t seed, const std::filesystem::path& keptGameFile)
        : services{loop, application, tk::ScreenInfo::single(1280, 1024, 24), folder, folder / "Brixel.ini", seed, {}} {
        services.keptGameFile = keptGameFile;
        program = std::make_unique<app::Program>(services);
    }
    ~ProgramRun() { finish(); }
    bool start() { return program->start(); }
    // What the program does once its message loop has ended: the game is kept then.
    void finish() {
        if (finished_) return;
        finished_ = true;
        program->finish();
    }
    app::TForm1& w() { return program->Form1; }
    void key(tk::Key k, unsigned modifiers = tk::NoModifier) { w().handleShortCut({k, modifiers}); }
    // Alt+F4, as the player closes the game.
    void exit() { key(tk::Key::F4, tk::Alt); }

    tk::VirtualEventLoop loop;
    tk::Application application;
    app::ProgramServices services;
    std::unique_ptr<app::Program> program;

private:
    bool finished_ = false;
};

// Everything of a game that decides what happens next, as text: the score and the speed, the
// falling and the next figure, the insect and its air, and every cell of the board.
inline std::string pictureOf(const app::TForm1& window) {
    const engine::GameState& g = window.game();
    std::ostringstream out;
    const auto figure = [&out](const std::optional<engine::TFigure>& f) {
        if (!f) {
            out << "none";
            return;
        }
        out << std::hex << f->Color << std::dec << ' ';
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) out << (f->Cells[x][y] ? '#' : '.');
    };
    out << "score " << g.Score << ", speed " << window.Timer1.interval() << ", locks " << g.LocksSinceClear
        << ", drop row " << g.DropStartRow << ", ended " << int(g.Ended) << "\nfigure at " << g.FigureX << ','
        << g.FigureY << ' ';
    figure(g.CurrentFigure);
    out << "\nnext ";
    figure(g.NextFigure);
    out << "\ninsect " << g.InsectOn << " at " << g.InsectX << ',' << g.InsectY << " heading " << g.InsectHeading
        << " climb " << g.ClimbCounter << ", air " << g.AirCountdown << '/' << g.LastAir << '\n';
    for (int r = 0; r < g.BoardHeight; ++r) {
        for (int c = 0; c < g.BoardWidth; ++c) {
            const engine::TBoardItem& cell = g.Board[c][r];
            if (cell.Occupied) out << std::setw(7) << std::hex << cell.Color << std::dec;
            else out << "      .";
        }
        out << '\n';
    }
    return out.str();
}

}  // namespace testing_support
