// The new-game set-up: what it reads, how it lays out and fills the board, and how it fails.
#include "blocksets/block_set_signer.h"
#include "game_fixture.h"

namespace {

using testing_support::GameFixture;
using tk::Key;

class NewGame : public GameFixture {
protected:
    // A signed set file holding the given number of blocks, each a single cell.
    void writeSet(const std::string& file, int count) {
        std::string text = "[GENERAL]\nCount=" + std::to_string(count) + "\nName=" + file + "\n";
        for (int k = 1; k <= count; ++k)
            text += "[BLOCK" + std::to_string(k) + "]\nROW2=00100\nCOLOR=255\n";
        writeFile(file, blocksets::signBlockSetText(text).text);
    }
    void store(const std::string& name, int value) {
        app::SettingsStore s(settingsFile());
        s.WriteInteger("", name, value);
    }
    std::string lastMessage() const { return loop.messages.empty() ? "" : loop.messages.back().text; }
};

TEST_F(NewGame, WithoutSetFilesTheProgramEnds) {
    EXPECT_FALSE(start());
    EXPECT_EQ(lastMessage(),
              "No block sets available!\rAt least one block set (.BXS file) have to be in program folder.\r"
              "Try to reinstall program...");
    EXPECT_TRUE(w().FatalError);
    EXPECT_TRUE(loop.terminated());
    program->finish();
    // The settings of a normal end are still written.
    EXPECT_TRUE(app::SettingsStore(settingsFile()).ValueExists("", "Left"));
}

TEST_F(NewGame, WithNoSetSelectedTheDefaultSetIsChosenAndStored) {
    copyShippedSet("4-block.bxs");
    copyShippedSet("1-block.bxs");
    ASSERT_TRUE(start());
    EXPECT_TRUE(w().game().Prepared);
    EXPECT_EQ(w().game().BlockCount(), 7);
    EXPECT_TRUE(app::SettingsStore(settingsFile()).ReadBool("", "4-block", false));
    const auto& listed = program->Form1.listedBlockSets();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].name, "1-block");
    EXPECT_FALSE(listed[0].selected);
    EXPECT_TRUE(listed[1].selected);
}

TEST_F(NewGame, WithoutTheDefaultSetTheProgramEnds) {
    copyShippedSet("1-block.bxs");
    EXPECT_FALSE(start());
    EXPECT_EQ(lastMessage(), "Default block set (file 4-block.bxs) is not available!\rTry to reinstall program...");
}

TEST_F(NewGame, ADamagedSetEndsTheProgramWithItsName) {
    copyShippedSet("4-block.bxs");
    writeFile("Broken.bxs", "[GENERAL]\nCount=1\nCRC=5\n[BLOCK1]\nROW0=1\n");
    EXPECT_FALSE(start());
    EXPECT_EQ(lastMessage(),
              "Error opening block set Broken.bxs.\rIncorrect CRC. Try to reinstall program or block set...\r"
              "If this won't help remove this block set...");
}

TEST_F(NewGame, SetsWithoutBlocksLeaveTheGameNotPrepared) {
    writeSet("4-block.bxs", 0);
    ASSERT_TRUE(start());
    EXPECT_EQ(lastMessage(), "No blocks in selected sets!\rTry to check with game setup...");
    EXPECT_FALSE(w().game().Prepared);
    key(Key::Space);
    key(Key::Left);
    EXPECT_FALSE(w().Timer1.enabled());
    loop.messages.clear();
    key(Key::F2);
    EXPECT_EQ(lastMessage(), "No blocks in selected sets!\rTry to check with game setup...");
}

TEST_F(NewGame, TheBoardLayoutFollowsTheBoardSize) {
    copyShippedSet("4-block.bxs");
    struct Case {
        int width, height, cell, gridWidth, gridHeight, left, top;
    };
    for (const Case& c : {Case{10, 20, 16, 173, 343, 13, 7}, Case{6, 6, 20, 129, 129, 35, 114},
                          Case{20, 40, 7, 163, 323, 18, 17}, Case{20, 6, 8, 183, 57, 8, 150},
                          Case{99, 2, 8, 183, 57, 8, 150}}) {  // out of range: played as 20 x 6
        store("BWidth", c.width);
        store("BHeight", c.height);
        ASSERT_TRUE(start());
        EXPECT_EQ(w().GameGrid.colWidth(), c.cell) << c.width << "x" << c.height;
        EXPECT_EQ(w().GameGrid.width(), c.gridWidth);
        EXPECT_EQ(w().GameGrid.height(), c.gridHeight);
        EXPECT_EQ(w().GameGrid.left(), c.left);
        EXPECT_EQ(w().GameGrid.top(), c.top);
    }
}

TEST_F(NewGame, PreFilledRowsAreBroughtWithinTheBoard) {
    copyShippedSet("4-block.bxs");
    store("FFrom", 2);
    store("FTo", 30);
    store("FWith", 12);
    ASSERT_TRUE(start());
    EXPECT_EQ(w().game().FFrom, 2);
    EXPECT_EQ(w().game().FTo, 15);
    EXPECT_EQ(w().game().FWith, 9);
    for (int row = 0; row < 20; ++row) {
        int filled = 0;
        for (int c = 0; c < 10; ++c) {
            filled += w().game().Board[c][row].Occupied;
            if (w().game().Board[c][row].Occupied) {
                const tk::TColor color = w().game().Board[c][row].Color;
                EXPECT_GE(color, 0x606060u);
                EXPECT_LT(color, 0xC0C0C0u);
            }
        }
        EXPECT_EQ(filled, row >= 5 && row <= 17 ? 9 : 0) << "row " << row;
    }
    // The stored values stay as they were.
    EXPECT_EQ(app::SettingsStore(settingsFile()).ReadInteger("", "FTo", 0), 30);
}

TEST_F(NewGame, TheInsectStartsJustAboveTheFilledRows) {
    copyShippedSet("4-block.bxs");
    store("Insects", 1);
    struct Case {
        int to, row;
    };
    for (const Case& c : {Case{3, 16}, Case{0, 19}}) {
        store("FTo", c.to);
        ASSERT_TRUE(start());
        EXPECT_TRUE(w().game().InsectOn);
        EXPECT_EQ(w().game().InsectX, 0);
        EXPECT_EQ(w().game().InsectY, c.row);
        EXPECT_EQ(w().game().InsectHeading, 1);
        EXPECT_EQ(w().game().AirCountdown, -1);
        key(Key::Space);
        EXPECT_TRUE(w().TimerI.enabled());
    }
}

TEST_F(NewGame, MagicBlocksAreArmedFromTheirFrequency) {
    copyShippedSet("4-block.bxs");
    store("DisBlock", 4);
    store("AppBlock", 0);
    ASSERT_TRUE(start());
    EXPECT_TRUE(w().game().DisBlockOn);
    EXPECT_TRUE(w().game().AppBlockOn);
    EXPECT_EQ(w().TimerD.interval(), 200000);
    EXPECT_EQ(w().TimerA.interval(), 500);
    EXPECT_FALSE(w().TimerD.enabled());
    key(Key::Space);
    EXPECT_TRUE(w().TimerD.enabled());
    EXPECT_TRUE(w().TimerA.enabled());
    store("DisBlock", -1);
    key(Key::F2);
    key(Key::Space);
    EXPECT_FALSE(w().TimerD.enabled());
}

TEST_F(NewGame, APreparedGameShowsItsFirstFigureBehindTheStartPanel) {
    copyShippedSet("4-block.bxs");
    ASSERT_TRUE(start());
    EXPECT_EQ(w().LabelSco.caption(), "0");
    EXPECT_EQ(w().Timer1.interval(), 700);
    EXPECT_FALSE(w().Pause1.enabled());
    EXPECT_TRUE(w().Panel2.visible());
    EXPECT_EQ(w().game().FigureX, 2);
    EXPECT_EQ(w().game().FigureY, 0);
    // The falling figure is painted in its colour on the top row.
    int painted = 0;
    for (int c = 0; c < 10; ++c) {
        const tk::Rect r = w().GameGrid.cellRect(c, 0);
        painted += w().GameGrid.bitmap().pixel(r.left + r.width() / 2, r.top + r.height() / 2) ==
                   w().game().CurrentFigure->Color;
    }
    EXPECT_GT(painted, 0);
    EXPECT_TRUE(program->ToolWindow.visible());
}

TEST_F(NewGame, OneBlockInTheTableGivesThatBlockEveryTime) {
    writeSet("4-block.bxs", 1);
    ASSERT_TRUE(start());
    key(Key::Space);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(w().game().CurrentFigure->Cells, w().game().Blocks[0].Cells);
        key(Key::Space);  // drop
        loop.advance(700);  // lock, next figure
    }
}

}  // namespace
