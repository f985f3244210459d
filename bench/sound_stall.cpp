// The longest stall of the window thread around Space with music on: the game runs with its real
// windows (offscreen) and its real sound through SDL's disk driver, which mixes in real time.
// A 1 ms heartbeat timer on the window thread records every gap between its beats; a stall is a
// gap beyond the beat. Space starts the game after the audio device has closed, then F3 and
// Space pause and resume it, each pause long enough for the device to close again, as after a
// pause of three seconds or more in play.
//   sound_stall [program folder]     (default: the build's program folder)
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/program.h"
#include "qt/qt_event_loop.h"
#include "qt/sdl_sound.h"

namespace {

// Records the longest gap between beats while a window of interest is open.
class Heartbeat {
public:
    Heartbeat() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            if (measuring_) longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
        clock_.start();
        last_ = 0;
        timer_.start();
    }
    void begin() {
        measuring_ = true;
        longest_ = 0;
    }
    double endMilliseconds() {
        measuring_ = false;
        return double(longest_) / 1e6 - 1.0;  // less the beat itself
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0, longest_ = 0;
    bool measuring_ = false;
};

// Runs the window thread's events for the given time.
void runFor(int milliseconds) {
    QEventLoop wait;
    QTimer::singleShot(milliseconds, &wait, &QEventLoop::quit);
    wait.exec();
}

// The longest stall from 50 ms before the action to `after` ms after it.
double stallAround(Heartbeat& beat, const std::function<void()>& action, int after = 1500) {
    beat.begin();
    runFor(50);
    action();
    runFor(after);
    return beat.endMilliseconds();
}

}  // namespace

int main(int argc, char* argv[]) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    const std::filesystem::path settings = std::filesystem::temp_directory_path() /
                                           ("brixel-sound-stall-" + std::to_string(getpid()) + ".ini");
    QApplication application(argc, argv);
    const std::filesystem::path folder = argc > 1 ? argv[1] : BRIXEL_PROGRAM_DIR;

    tk::Application game;
    qtfront::QtEventLoop loop(game);
    const app::ProgramServices services{loop, game, tk::ScreenInfo{1280, 1024, 24, {{0, 0, 1280, 1024}}},
                                        folder, settings, 1, qtfront::makeSoundDevices(), nullptr};
    int status = 0;
    {
        app::Program program(services);
        for (tk::Form* form : program.forms()) loop.attach(*form);
        if (!program.start() || !program.Form1.Music1.checked()) {
            std::fprintf(stderr, "the game did not start with music on\n");
            return 1;
        }
        app::TForm1& w = program.Form1;
        const auto press = [&](tk::Key key) { return [&w, key] { w.handleShortCut({key}); }; };
        Heartbeat beat;

        // The method, against a known stall.
        const double calibration = stallAround(beat, [] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
            while (std::chrono::steady_clock::now() < end) {
            }
        }, 300);
        std::printf("method check: a 50 ms busy wait on the window thread shows as %.1f ms\n", calibration);
        std::printf("noise: with nothing pressed, longest stall %.1f ms\n", stallAround(beat, [] {}));

        // The same rounds with the music off, then on: the difference is what the music costs.
        // Other programs on the machine stall the thread now and then too, so each figure is
        // the median of the longest stalls of five rounds, beside the longest of all.
        double typical[2] = {0, 0};
        for (const bool music : {false, true}) {
            if (w.Music1.checked() != music) w.Music1Click();
            runFor(4000);  // the audio device closes after three idle seconds
            std::vector<double> stalls{stallAround(beat, press(tk::Key::Space))};
            for (int round = 1; round < 5; ++round) {
                stallAround(beat, press(tk::Key::F3), 3600);
                stalls.push_back(stallAround(beat, press(tk::Key::Space)));
            }
            std::string rounds;
            for (double stall : stalls) rounds += " " + std::to_string(int(std::lround(stall)));
            std::sort(stalls.begin(), stalls.end());
            typical[music] = stalls[stalls.size() / 2];
            std::printf("music %-3s: Space started, then resumed after 3.6 s pauses; longest stalls (ms):%s; "
                        "median %.1f ms\n",
                        music ? "on" : "off", rounds.c_str(), typical[music]);
            press(tk::Key::F2)();  // a new game for the next rounds
        }
        std::printf("longest window-thread stall around Space, median: %.1f ms with music on, %.1f ms with it off "
                    "(goal: the music adds at most a few ms, <= 5)\n",
                    typical[1], typical[0]);
        status = typical[1] - typical[0] <= 5 ? 0 : 2;
        loop.terminate();
        program.finish();
    }
    std::filesystem::remove(settings);
    return status;
}
