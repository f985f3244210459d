// The order of what a lock-in does that the player can see or hear: the landing sound, the
// crush test, the score and its bonus, the row's sound, the insect's air, the next figure and
// the board painted once. Each step is logged as it reaches a control or the mixer.
#include "game_fixture.h"

namespace {

using testing_support::RunningGame;

// One log of the main window's changes and the sounds asked for between them. A run of paints of
// one grid is one entry.
class EffectLog : public tk::FormObserver {
public:
    EffectLog(app::TForm1& form, const std::vector<int>& played) : form_(form), played_(played) {
        form_.setObserver(this);
    }
    ~EffectLog() override { form_.setObserver(nullptr); }

    std::vector<std::string> entries() {
        takeSounds();
        return entries_;
    }

    void controlChanged(tk::Control& control, tk::Change change) override {
        takeSounds();
        if (change == tk::Change::Text) add(control.name() + " " + control.caption());
        else if (change == tk::Change::Visible) add(control.name() + (control.visible() ? " shown" : " hidden"));
        else if (change == tk::Change::Content) add(control.name() + " painted");
    }
    void menuItemChanged(tk::MenuItem&) override {}
    void formDestroyed(tk::Form&) override {}

private:
    void takeSounds() {
        for (; sounds_ < played_.size(); ++sounds_)
            add("sound " + std::string(sound::soundFileNames()[played_[sounds_]]));
    }
    void add(const std::string& entry) {
        if (entries_.empty() || entries_.back() != entry) entries_.push_back(entry);
    }

    app::TForm1& form_;
    const std::vector<int>& played_;
    std::size_t sounds_ = 0;
    std::vector<std::string> entries_;
};

class LockIn : public RunningGame {};

TEST_F(LockIn, ThatRemovesARowShowsItsEffectsInOrder) {
    // The insect sits shut in at the bottom left, its air not counted yet; a one-cell figure
    // lands on column 9 and completes row 17.
    w().game().InsectOn = true;
    w().game().InsectX = 0;
    w().game().InsectY = 19;
    fillRow(19, {0});
    w().game().Board[0][18].Fill(tk::clBlack);
    w().game().Board[9][18].Fill(tk::clBlack);
    fillRow(17, {9});
    setFigure({"#"}, 9, 17);
    EffectLog log(w(), played);
    w().Timer1Timer();
    // The score first, its place among the best results, the bonus in the best result's place;
    // then the row's sound, the insect's air counted down, the next figure and one
    // paint of the whole board.
    const std::vector<std::string> expected{
        "sound SoundPut.wav", "LabelSco 4", "LabelScN1 1.", "LabelScP1 Your score", "LabelSc1 4",
        "LabelScN2 2.", "LabelScN3 3.", "LabelScP3 Anonymous", "LabelBest 4", "LabelBT Bonus:", "LabelBest 3",
        "sound SoundLine.wav", "LabelTime 5", "PanelInfo hidden", "PanelWarn shown", "DrawGrid2 painted",
        "GameGrid painted"};
    EXPECT_EQ(log.entries(), expected);
}

TEST_F(LockIn, OverTheInsectEndsTheGameBeforeTheFigureLocks) {
    w().game().InsectOn = true;
    w().game().InsectX = 4;
    w().game().InsectY = 19;
    setFigure({"#"}, 4, 19);
    EffectLog log(w(), played);
    w().Timer1Timer();
    // The game over that follows is its own story: only its start is pinned here.
    const std::vector<std::string> entries = log.entries();
    ASSERT_GE(entries.size(), 3u);
    const std::vector<std::string> start(entries.begin(), entries.begin() + 3);
    EXPECT_EQ(start, (std::vector<std::string>{"sound SoundPut.wav", "sound SoundInsect.wav", "ImageDie shown"}));
    EXPECT_FALSE(w().game().Board[4][19].Occupied);
}

}  // namespace
