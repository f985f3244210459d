// The states of a game and every way between them, in virtual time.
#include "game_fixture.h"

namespace {

using testing_support::FakeMidiPlayer;
using testing_support::GameFixture;
using testing_support::MusicLog;
using tk::Key;

enum class State { Waiting, Running, Paused };

const char* nameOf(State s) { return s == State::Waiting ? "waiting" : s == State::Running ? "running" : "paused"; }

class GameStates : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        copyShippedSet("4-block.bxs");
        ASSERT_TRUE(start());
    }

    void enter(State s) {
        if (s != State::Waiting) key(Key::Space);
        if (s == State::Paused) key(Key::F3);
    }

    // Everything a state shows: the flags, the timers, the menu item, the panel and the tool window.
    void expectState(State s, const std::string& context) {
        SCOPED_TRACE(context + " -> " + nameOf(s));
        app::TToolWindow& tool = program->ToolWindow;
        const bool running = s == State::Running;
        EXPECT_TRUE(w().game().Prepared);
        EXPECT_EQ(w().game().Started, s != State::Waiting);
        EXPECT_EQ(w().game().Paused, s == State::Paused);
        EXPECT_EQ(w().Timer1.enabled(), running);
        EXPECT_FALSE(w().TimerI.enabled() || w().TimerA.enabled() || w().TimerD.enabled());
        EXPECT_EQ(w().Pause1.enabled(), running);
        EXPECT_EQ(w().Panel2.visible(), !running);
        if (!running) {
            EXPECT_EQ(w().LabelPress.caption(), "Press");
            EXPECT_TRUE(w().ImageSpace.visible());
            EXPECT_EQ(w().LabelTo.caption(), s == State::Waiting ? "to start game" : "to resume game");
        }
        EXPECT_EQ(tool.SpeedButton5.caption(), running ? "Drop block" : "Space");
        for (tk::SpeedButton* b : {&tool.SpeedButton1, &tool.SpeedButton2, &tool.SpeedButton3,
                                   &tool.SpeedButton4, &tool.SpeedButton6})
            EXPECT_EQ(b->enabled(), running) << b->name();
        EXPECT_TRUE(tool.SpeedButton5.enabled());
        EXPECT_TRUE(tool.SpeedButton7.enabled());
    }
};

TEST_F(GameStates, EveryInputInEveryState) {
    struct Input {
        const char* name;
        std::function<void(GameStates&)> act;
    };
    const Input space{"Space", [](GameStates& t) { t.key(Key::Space); }};
    const Input f3{"F3", [](GameStates& t) { t.key(Key::F3); }};
    const Input menu{"open Game menu", [](GameStates& t) { t.w().MainMenu1.openMenu(t.w().Game1); }};
    const Input helpMenu{"open Help menu", [](GameStates& t) { t.w().MainMenu1.openMenu(t.w().Help1); }};
    const Input away{"switch application", [](GameStates& t) { t.application.deactivate(); }};
    const Input f4{"F4", [](GameStates& t) { t.key(Key::F4); }};
    const Input f6{"F6", [](GameStates& t) { t.key(Key::F6); }};
    const Input toolPause{"tool Pause", [](GameStates& t) { t.program->ToolWindow.SpeedButton6.click(); }};
    const Input toolSpace{"tool Space", [](GameStates& t) { t.program->ToolWindow.SpeedButton5.click(); }};
    const Input arrows{"arrows", [](GameStates& t) {
                           for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down}) t.key(k);
                       }};
    const Input altSpace{"Alt+Space", [](GameStates& t) { t.key(Key::Space, tk::Alt); }};
    struct Case {
        State from;
        const Input& input;
        State to;
    };
    const Case cases[] = {
        {State::Waiting, space, State::Running},     {State::Waiting, f3, State::Waiting},
        {State::Waiting, menu, State::Waiting},      {State::Waiting, away, State::Waiting},
        {State::Waiting, toolSpace, State::Running}, {State::Waiting, arrows, State::Waiting},
        {State::Waiting, toolPause, State::Waiting}, {State::Running, space, State::Running},
        {State::Running, f3, State::Paused},         {State::Running, menu, State::Paused},
        {State::Running, helpMenu, State::Paused},   {State::Running, away, State::Paused},
        {State::Running, f4, State::Paused},         {State::Running, f6, State::Paused},
        {State::Running, toolPause, State::Paused},  {State::Running, arrows, State::Running},
        {State::Running, altSpace, State::Running},  {State::Paused, space, State::Running},
        {State::Paused, toolSpace, State::Running},  {State::Paused, f3, State::Paused},
        {State::Paused, menu, State::Paused},        {State::Paused, away, State::Paused},
        {State::Paused, arrows, State::Paused},
    };
    for (const Case& c : cases) {
        key(Key::F2);  // a fresh game
        enter(c.from);
        c.input.act(*this);
        expectState(c.to, std::string(nameOf(c.from)) + " + " + c.input.name);
    }
}

TEST_F(GameStates, OnlyAStartPlaysTheStartSound) {
    key(Key::Space);
    key(Key::F3);
    key(Key::Space);
    EXPECT_EQ(std::count(played.begin(), played.end(), int(sound::SoundStart)), 1);
}

TEST_F(GameStates, HoldingSpaceStartsTheGameThenDropsTheFigure) {
    const int startRow = w().game().FigureY;
    key(Key::Space);
    EXPECT_TRUE(w().Timer1.enabled());
    EXPECT_EQ(w().game().FigureY, startRow);
    key(Key::Space);  // the key repeats
    EXPECT_GT(w().game().FigureY, startRow + 10);
}

// A pause stops the music, so what the music player heard tells whether a set-up paused first.
class GameStatesWithMusic : public GameStates {
public:
    void SetUp() override {
        createMidiPlayer = [this] { return std::make_unique<FakeMidiPlayer>(music, loop); };
        GameStates::SetUp();
        key(Key::Space);
        ASSERT_EQ(music.calls.back(), "play");
        music.calls.clear();
    }
    MusicLog music;
};

TEST_F(GameStatesWithMusic, F2WhileRunningPausesFirstThenPreparesANewGame) {
    const unsigned game = w().game().GameNumber;
    key(Key::F2);
    EXPECT_EQ(music.calls, std::vector<std::string>{"stop"});
    EXPECT_GT(w().game().GameNumber, game);
    expectState(State::Waiting, "F2");
    // The stop is reported once the new game waits, no longer paused: the music stays off.
    loop.advance(1000);
    EXPECT_EQ(music.calls, (std::vector<std::string>{"stop", "stopped"}));
    EXPECT_TRUE(w().MediaMIDI->stopped());
    key(Key::Space);
    EXPECT_EQ(music.calls.back(), "play");
    EXPECT_FALSE(w().MediaMIDI->stopped());
}

TEST_F(GameStatesWithMusic, MusicSwitchedOffAndOnBeforeItsStopIsReportedPlaysOn) {
    key(Key::F5);  // pauses the game, then switches the music off
    key(Key::F5);
    loop.advance(1000);
    EXPECT_EQ(music.calls, (std::vector<std::string>{"stop", "stop", "play", "stopped"}));
    EXPECT_FALSE(w().MediaMIDI->stopped());
}

class GameStatesWithBrokenMusic : public GameStates {
public:
    void SetUp() override {
        music.unloadable = {"Music.mid"};
        createMidiPlayer = [this] { return std::make_unique<FakeMidiPlayer>(music, loop); };
        GameStates::SetUp();
    }
    MusicLog music;
};

TEST_F(GameStatesWithBrokenMusic, APieceThatCannotBePlayedIsTriedOnceMoreAndThenLeftStopped) {
    key(Key::Space);
    loop.advance(5000);
    EXPECT_EQ(music.calls, (std::vector<std::string>{"open Music.mid", "play", "failed", "play"}));
    EXPECT_TRUE(w().MediaMIDI->stopped());
    EXPECT_TRUE(w().Music1.checked());
}

TEST_F(GameStatesWithMusic, TheToolWindowsRestartDoesNotPauseAndTheMusicGoesOn) {
    const unsigned game = w().game().GameNumber;
    program->ToolWindow.SpeedButton7.click();
    EXPECT_TRUE(music.calls.empty());
    EXPECT_GT(w().game().GameNumber, game);
    expectState(State::Waiting, "tool Restart");
}

TEST_F(GameStates, ShortcutsOfMenuItemsPauseThenAct) {
    key(Key::Space);
    key(Key::F4);
    EXPECT_TRUE(w().game().Paused);
    EXPECT_FALSE(w().Shownext1.checked());
    EXPECT_TRUE(w().PanelUse.visible());
    key(Key::Space);
    EXPECT_TRUE(w().Timer1.enabled());
}

}  // namespace
