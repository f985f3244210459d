// Random play in virtual time: keys, menu commands, tool-window buttons, switching away, timer
// ticks and dialog answers in any order, on every shipped block set. Every 600 inputs the setup
// changes at random (board size, pre-filled rows, magic blocks, the insect every other time) and
// a new game starts. Run under the sanitizers, it proves the handlers safe against each other;
// the invariants catch a board gone wrong.
//
// BRIXEL_SOAK_INPUTS sets the number of random inputs across all sets (3000 when unset); each
// set prints its rate. scripts/soak.sh runs a million under the sanitizers.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "game_fixture.h"

namespace {

using testing_support::GameFixture;
using tk::Key;

constexpr int kShippedSets = 5;
constexpr int kInputsPerSetup = 600;

int inputsPerSet() {
    const char* knob = std::getenv("BRIXEL_SOAK_INPUTS");
    const long total = knob && *knob ? std::strtol(knob, nullptr, 10) : kShippedSets * kInputsPerSetup;
    return int(std::max(1L, total / kShippedSets));
}

class Soak : public GameFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // A random setup; the game brings whatever it holds within its bounds.
    static void writeRandomSetup(app::SettingsStore& store, const std::function<int(int)>& chance, bool insect) {
        const app::SettingsStore::Batch batch(store);
        const int height = 6 + chance(35);
        store.WriteInteger("", "BWidth", 6 + chance(15));
        store.WriteInteger("", "BHeight", height);
        const int from = chance(3) ? chance(height / 2) : 0;
        store.WriteInteger("", "FFrom", from);
        store.WriteInteger("", "FTo", from == 0 ? 0 : from + chance(height / 2));
        store.WriteInteger("", "FWith", 1 + chance(19));
        store.WriteInteger("", "DisBlock", chance(5));
        store.WriteInteger("", "AppBlock", chance(5));
        store.WriteBool("", "Insects", insect);
    }

    void checkInvariants(const std::string& context) {
        SCOPED_TRACE(context);
        app::TForm1& f = w();
        for (int c = 0; c < engine::BoardColumns; ++c)
            for (int r = 0; r < engine::BoardRows; ++r) {
                const engine::TBoardItem& cell = f.game().Board[c][r];
                if (!cell.Occupied) {
                    ASSERT_EQ(cell.Color, tk::clWhite);
                }
                if (c >= f.game().BoardWidth || r >= f.game().BoardHeight) {
                    ASSERT_FALSE(cell.Occupied);
                }
            }
        ASSERT_GE(f.game().Score, 0);
        if (f.game().Prepared && f.Timer1.enabled() && !f.game().Locking) {
            // The falling figure never overlaps the board or leaves it.
            ASSERT_FALSE(f.game().FigureCollides(f.game().FigureX, f.game().FigureY));
        }
        if (f.Timer1.enabled()) {
            ASSERT_TRUE(f.game().Prepared && f.game().Started && !f.game().Paused);
        }
        // What the board shows is what it holds: no move, drop or lock-in leaves a stale cell.
        if (f.game().Prepared && !f.game().InsectOn) {
            for (int c = 0; c < f.game().BoardWidth; ++c)
                for (int r = 0; r < f.game().BoardHeight; ++r) {
                    const tk::Rect cell = f.GameGrid.cellRect(c, r);
                    const tk::TColor shown = f.GameGrid.bitmap().pixel(cell.left + cell.width() / 2,
                                                                         cell.top + cell.height() / 2);
                    const tk::TColor expected = f.game().FigureCovers(c, r) ? f.game().CurrentFigure->Color
                                                : f.game().Board[c][r].Occupied ? f.game().Board[c][r].Color
                                                                         : tk::clWhite;
                    ASSERT_EQ(shown, expected) << "cell " << c << "," << r;
                }
        }
    }

    // Plays inputs random inputs; returns how many were played.
    int play(const std::string& set, unsigned seed, int inputs) {
        copyShippedSet(set);
        copyShippedSet("4-block.bxs");
        std::mt19937 random(seed);
        const std::function<int(int)> chance = [&](int n) { return int(random() % unsigned(n)); };
        {
            app::SettingsStore store(settingsFile());
            store.WriteBool("", set.substr(0, set.size() - 4), true);
            writeRandomSetup(store, chance, false);
        }
        loop.onModal = [&](tk::Form& form) {
            loop.advance(chance(300));
            if (chance(2)) form.setModalResult(tk::ModalResult::Ok);
        };
        loop.onMessageBox = [&](const tk::MessageBoxRequest&) {
            return chance(2) ? tk::ModalResult::Ok : tk::ModalResult::Cancel;
        };
        if (!start(seed)) {
            ADD_FAILURE() << "the program did not start";
            return 0;
        }
        const Key keys[] = {Key::Left, Key::Right, Key::Up, Key::Down, Key::Space, Key::Space,
                            Key::Left, Key::Right, Key::Up, Key::Space, Key::F3, Key::F2, Key::F4, Key::F9, Key::F10};
        int step = 0;
        for (; step < inputs && !loop.terminated(); ++step) {
            if (step > 0 && step % kInputsPerSetup == 0) {
                writeRandomSetup(*w().Store, chance, step / kInputsPerSetup % 2 == 1);
                key(Key::F2);
            }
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
            if (HasFatalFailure()) return step;
        }
        EXPECT_FALSE(w().FatalError);
        program->Form1.close();
        program->finish();
        return step;
    }
};

TEST_P(Soak, RandomPlay) {
    const std::string set = GetParam();
    const auto began = std::chrono::steady_clock::now();
    const int played = play(set, unsigned(set[0]) * 7919u, inputsPerSet());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("soak %s: %d inputs in %.1f s, %.0f inputs per second\n", set.c_str(), played, seconds,
                played / seconds);
}

INSTANTIATE_TEST_SUITE_P(ShippedSets, Soak,
                         ::testing::Values("1-block.bxs", "2-block.bxs", "3-block.bxs", "4-block.bxs", "5-block.bxs"));

}  // namespace
