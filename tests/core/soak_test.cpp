// Random play in virtual time: keys, menu commands, tool-window buttons, switching away, timer
// ticks and dialog answers in any order, on every shipped block set. Run under the sanitizers,
// it proves the handlers safe against each other; the invariants catch a board gone wrong.
#include <random>

#include "game_fixture.h"

namespace {

using testing_support::GameFixture;
using tk::Key;

class Soak : public GameFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void checkInvariants(const std::string& context) {
        SCOPED_TRACE(context);
        app::TForm1& f = w();
        for (int c = 0; c < engine::BoardColumns; ++c)
            for (int r = 0; r < engine::BoardRows; ++r) {
                const engine::TBoardItem& cell = f.Board[c][r];
                if (!cell.Occupied) {
                    ASSERT_EQ(cell.Color, tk::clWhite);
                }
                if (c >= f.BoardWidth || r >= f.BoardHeight) {
                    ASSERT_FALSE(cell.Occupied);
                }
            }
        ASSERT_GE(f.Score, 0);
        if (f.Prepared && f.Timer1.enabled() && !f.Locking) {
            // The falling figure never overlaps the board or leaves it.
            ASSERT_FALSE(f.FigureCollides(f.FigureX, f.FigureY));
        }
        if (f.Timer1.enabled()) {
            ASSERT_TRUE(f.Prepared && f.Started && !f.Paused);
        }
        // What the board shows is what it holds: no move, drop or lock-in leaves a stale cell.
        if (f.Prepared && !f.InsectOn) {
            for (int c = 0; c < f.BoardWidth; ++c)
                for (int r = 0; r < f.BoardHeight; ++r) {
                    const tk::Rect cell = f.GameGrid.cellRect(c, r);
                    const tk::TColor shown = f.GameGrid.bitmap().pixel(cell.left + cell.width() / 2,
                                                                         cell.top + cell.height() / 2);
                    const tk::TColor expected = f.FigureCovers(c, r) ? f.CurrentFigure->Color
                                                : f.Board[c][r].Occupied ? f.Board[c][r].Color
                                                                         : tk::clWhite;
                    ASSERT_EQ(shown, expected) << "cell " << c << "," << r;
                }
        }
    }

    void play(const std::string& set, unsigned seed) {
        copyShippedSet(set);
        copyShippedSet("4-block.bxs");
        {
            app::SettingsStore store(settingsFile());
            store.WriteBool("", set.substr(0, set.size() - 4), true);
            store.WriteInteger("", "FFrom", int(seed % 3));
            store.WriteInteger("", "FTo", int(seed % 3) * 3);
            store.WriteInteger("", "FWith", 7);
        }
        std::mt19937 random(seed);
        auto chance = [&](int n) { return int(random() % unsigned(n)); };
        loop.onModal = [&](tk::Form& form) {
            loop.advance(chance(300));
            if (chance(2)) form.setModalResult(tk::ModalResult::Ok);
        };
        loop.onMessageBox = [&](const tk::MessageBoxRequest&) {
            return chance(2) ? tk::ModalResult::Ok : tk::ModalResult::Cancel;
        };
        ASSERT_TRUE(start(seed));
        const Key keys[] = {Key::Left, Key::Right, Key::Up, Key::Down, Key::Space, Key::Space,
                            Key::Left, Key::Right, Key::Up, Key::Space, Key::F3, Key::F2, Key::F4, Key::F9, Key::F10};
        for (int step = 0; step < 600 && !loop.terminated(); ++step) {
            const int what = chance(20);
            if (what < 12) {
                const Key k = keys[chance(int(std::size(keys)))];
                loop.post(chance(40), [this, k] { key(k); });
            } else if (what < 14) {
                tk::SpeedButton* buttons[] = {&program->ToolWindow.SpeedButton1, &program->ToolWindow.SpeedButton2,
                                              &program->ToolWindow.SpeedButton3, &program->ToolWindow.SpeedButton4,
                                              &program->ToolWindow.SpeedButton5, &program->ToolWindow.SpeedButton6,
                                              &program->ToolWindow.SpeedButton7};
                tk::SpeedButton* b = buttons[chance(7)];
                loop.post(chance(40), [this, b] {
                    if (!program->ToolWindow.inputBlocked()) b->click();
                });
            } else if (what == 14) {
                application.deactivate();
            } else if (what == 15) {
                w().MainMenu1.openMenu(w().Options1);
            }
            loop.advance(chance(2) ? chance(30) : chance(1500));
            checkInvariants(set + " step " + std::to_string(step));
            if (HasFatalFailure()) return;
        }
        EXPECT_FALSE(w().FatalError);
        program->Form1.close();
        program->finish();
    }
};

TEST_P(Soak, RandomPlay) {
    const std::string set = GetParam();
    play(set, unsigned(set[0]) * 7919u);
}

INSTANTIATE_TEST_SUITE_P(ShippedSets, Soak,
                         ::testing::Values("1-block.bxs", "2-block.bxs", "3-block.bxs", "4-block.bxs", "5-block.bxs"));

}  // namespace
