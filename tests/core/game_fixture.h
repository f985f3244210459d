#pragma once
// A whole program in virtual time: a program folder with block sets, a settings file, scripted
// windows and a mixer that records what it was asked to play.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "toolkit/virtual_event_loop.h"

namespace testing_support {

namespace fs = std::filesystem;

class RecordingMixer : public sound::WaveMixer {
public:
    explicit RecordingMixer(std::vector<int>& played) : played_(played) {}
    bool setActivated(bool) override { return true; }
    Handle openWave(const std::string& path) override { return fs::exists(path) ? ++handles_ : 0; }
    void play(int channel, Handle) override { played_.push_back(channel); }
    void freeWave(Handle) override {}

private:
    std::vector<int>& played_;
    Handle handles_ = 0;
};

// What the program asked of its music players, in order: "open NAME", "close", "play", "stop",
// and what they reported back: "stopped", "failed".
struct MusicLog {
    std::vector<std::string> calls;
    std::set<std::string> unplayable;  // file names whose opening fails
    std::set<std::string> unloadable;  // file names that open but fail when played
    std::function<void()> duringOpen;  // runs inside every opening, as reading the file would
};

// Like the real player it repeats the piece by itself and reports the end of every play later,
// on the window thread: a stop after a few milliseconds, a failure once loading has given up.
// A piece that failed plays no more until it is opened again.
class FakeMidiPlayer : public sound::MidiPlayer {
public:
    static constexpr int StopReportDelay = 20, FailureReportDelay = 60;  // milliseconds

    FakeMidiPlayer(MusicLog& log, tk::VirtualEventLoop& loop) : log_(log), loop_(loop) {}
    ~FakeMidiPlayer() override { *alive_ = false; }
    bool open(const std::string& path) override {
        name_ = std::filesystem::path(path).filename().string();
        log_.calls.push_back("open " + name_);
        if (log_.duringOpen) log_.duringOpen();
        open_ = !log_.unplayable.count(name_);
        playing_ = false;
        return open_;
    }
    void close() override {
        log_.calls.push_back("close");
        if (playing_) report(StopReportDelay, sound::MidiNotification::Stopped);
        open_ = playing_ = false;
    }
    void play() override {
        log_.calls.push_back("play");
        if (playing_ || !open_) return;
        playing_ = true;
        if (log_.unloadable.count(name_)) {
            open_ = false;
            report(FailureReportDelay, sound::MidiNotification::Failed);
        }
    }
    void stop() override {
        log_.calls.push_back("stop");
        if (playing_) report(StopReportDelay, sound::MidiNotification::Stopped);
        playing_ = false;
    }
    bool stopped() const override { return !playing_; }

private:
    void report(int delay, sound::MidiNotification what) {
        const unsigned play = ++plays_;
        loop_.post(delay, [this, alive = alive_, play, what] {
            if (!*alive) return;
            if (play == plays_ && what == sound::MidiNotification::Failed) playing_ = false;
            log_.calls.push_back(what == sound::MidiNotification::Stopped ? "stopped" : "failed");
            if (onNotify) onNotify(what);
        });
    }

    MusicLog& log_;
    tk::VirtualEventLoop& loop_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::string name_;
    bool open_ = false, playing_ = false;
    unsigned plays_ = 0;
};

// ::write on a disk that is full while `full` is set.
inline app::WriteFunction diskFullWhile(const bool& full) {
    return [&full](int fd, const char* data, std::size_t size) -> long {
        if (!full) return ::write(fd, data, size);
        errno = ENOSPC;
        return -1;
    };
}

class GameFixture : public ::testing::Test {
public:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps apart the runs of other build trees on the same machine; a
        // parameterised test's "/" would leave a folder behind.
        std::string name = std::string("brixel-game-") + std::to_string(::getpid()) + "-" +
                           info->test_suite_name() + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '-');
        folder = fs::temp_directory_path() / name;
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const char* sound : {"SoundStart.wav", "SoundPut.wav", "SoundLine.wav", "SoundWarning.wav",
                                  "SoundFull.wav", "SoundInsect.wav", "SoundBest.wav"})
            std::ofstream(folder / sound) << "RIFF";
    }
    void TearDown() override {
        program.reset();
        fs::remove_all(folder);
    }

    void copyShippedSet(const std::string& file) {
        fs::copy_file(fs::path(BRIXEL_DATA_DIR) / file, folder / file, fs::copy_options::overwrite_existing);
    }
    void writeFile(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    fs::path settingsFile() const { return folder / "Brixel.ini"; }

    // Creates the program and shows its main window, which prepares the first game.
    bool start(std::uint64_t seed = 1) {
        program.reset();
        services = std::make_unique<app::ProgramServices>(app::ProgramServices{
            loop, application, tk::ScreenInfo::single(1280, 1024, 24), folder, settingsFile(), seed, {}});
        if (!withoutAudioDevice) {
            services->devices.createMixer = [this] { return std::make_unique<RecordingMixer>(played); };
            services->devices.createMidiPlayer = createMidiPlayer;
        }
        services->helpViewer = helpViewer;
        services->playerBlockSetFolder = playerFolder;
        services->sharedBlockSetFolders = sharedFolders;
        services->settingsFileWrite = settingsFileWrite;
        program = std::make_unique<app::Program>(*services);
        return program->start();
    }
    app::TForm1& w() { return program->Form1; }

    // A second instance of the program on the same folder and settings file, writing it through
    // `write` when one is given.
    struct Instance {
        tk::VirtualEventLoop loop;
        tk::Application application;
        std::unique_ptr<app::ProgramServices> services;
        std::unique_ptr<app::Program> program;
    };
    std::unique_ptr<Instance> startSecond(app::WriteFunction write = {}) {
        auto second = std::make_unique<Instance>();
        second->services = std::make_unique<app::ProgramServices>(app::ProgramServices{
            second->loop, second->application, tk::ScreenInfo::single(1280, 1024, 24), folder,
            settingsFile(), 2, {}});
        second->services->settingsFileWrite = std::move(write);
        second->program = std::make_unique<app::Program>(*second->services);
        EXPECT_TRUE(second->program->start());
        return second;
    }
    static void close(app::Program& program) {
        program.Form1.close();
        program.finish();
    }

    // A key as the player presses it in the main window.
    void key(tk::Key k, unsigned modifiers = tk::NoModifier) { w().handleShortCut({k, modifiers}); }
    void keyLater(int delay, tk::Key k) {
        loop.post(delay, [this, k] { key(k); });
    }

    // Makes the falling figure the given picture (rows from the top, "#" a cell) at (x, y).
    void setFigure(const std::vector<std::string>& rows, int x, int y) {
        engine::CellMatrix cells{};
        for (int j = 0; j < int(rows.size()); ++j)
            for (int i = 0; i < int(rows[j].size()); ++i) cells[i][j] = rows[j][i] == '#';
        w().game().CurrentFigure->Cells = cells;
        w().game().FigureX = x;
        w().game().FigureY = y;
    }
    // Fills a board row, leaving the given columns empty.
    void fillRow(int row, std::vector<int> gaps = {}) {
        for (int c = 0; c < w().game().BoardWidth; ++c)
            if (std::find(gaps.begin(), gaps.end(), c) == gaps.end()) w().game().Board[c][row].Fill(tk::rgb(90, 90, 200));
    }
    int occupiedCells() {
        int n = 0;
        for (int c = 0; c < w().game().BoardWidth; ++c)
            for (int r = 0; r < w().game().BoardHeight; ++r) n += w().game().Board[c][r].Occupied;
        return n;
    }

    fs::path folder;
    tk::VirtualEventLoop loop;
    tk::Application application;
    std::vector<int> played;  // the sound channels asked for, in order
    std::unique_ptr<app::ProgramServices> services;
    // Set before start() to give the program a music player or a help viewer.
    std::function<std::unique_ptr<sound::MidiPlayer>()> createMidiPlayer;
    // Set before start() to run as on a machine without an audio device: no mixer, no music.
    bool withoutAudioDevice = false;
    app::HelpViewer* helpViewer = nullptr;
    // Set before start() to give the program a folder of the player's own block sets.
    fs::path playerFolder;
    // Set before start() to give the program shared folders of block sets.
    std::vector<fs::path> sharedFolders;
    // Set before start() to write the settings file through it (a full disk).
    app::WriteFunction settingsFileWrite;
    std::unique_ptr<app::Program> program;
};

// A game of the default set, started and running, with the sounds of the start forgotten.
class RunningGame : public GameFixture {
public:
    void SetUp() override {
        GameFixture::SetUp();
        copyShippedSet("4-block.bxs");
        ASSERT_TRUE(start());
        key(tk::Key::Space);
        ASSERT_TRUE(w().Timer1.enabled());
        played.clear();
    }
};

}  // namespace testing_support
