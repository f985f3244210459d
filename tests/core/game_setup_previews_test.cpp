// The Game Setup dialog's fill page and its two previews.
#include <cstdio>

#include "blocksets/block_set_signer.h"
#include "game_setup_fixture.h"

namespace {

using blocksets::TForm2;
using testing_support::GameSetup;
using tk::Key;

// The filled cells of a board as "column,row:colour", in column order.
std::vector<std::string> filledCells(const engine::Board& board) {
    std::vector<std::string> cells;
    for (int x = 0; x < engine::BoardColumns; ++x)
        for (int y = 0; y < engine::BoardRows; ++y)
            if (board[x][y].Occupied) {
                char text[32];
                std::snprintf(text, sizeof text, "%d,%d:%06X", x, y, unsigned(board[x][y].Color));
                cells.push_back(text);
            }
    return cells;
}

// The example the fill preview must show when drawn with the given generator.
std::vector<std::string> expectedFill(tk::Random random, int width, int height, int from, int to, int with) {
    engine::Board board{};
    for (int d = from; d < to; ++d)
        for (int n = 0; n < with; ++n) {
            int x = random.random(width);
            while (board[x][height - 1 - d].Occupied) x = random.random(width);
            board[x][height - 1 - d].Fill(tk::TColor(0x606060 + random.random(0x606060)));
        }
    return filledCells(board);
}

TEST_F(GameSetup, TheFillPageKeepsItsNumbersWithinTheBoard) {
    storeSetup({{"FFrom", 2}, {"FTo", 30}, {"FWith", 12}});
    key(Key::F2);
    openSetup([](TForm2& d) {
        d.PageControl1.changePage(TForm2::FillPage);
        EXPECT_TRUE(d.CheckBox1.checked());
        EXPECT_EQ(d.UpDown1.position(), 2);
        EXPECT_EQ(d.UpDown2.position(), 15);
        EXPECT_EQ(d.UpDown3.position(), 9);
        EXPECT_EQ(d.UpDown1.max(), 14);
        EXPECT_EQ(d.UpDown2.min(), 3);
        EXPECT_EQ(d.UpDown2.max(), 15);
        EXPECT_EQ(d.UpDown3.min(), 1);
        EXPECT_EQ(d.UpDown3.max(), 9);
        d.Edit1.setText("15");  // past the end: read as the highest start, which pushes the end up
        EXPECT_EQ(d.UpDown1.position(), 14);
        EXPECT_EQ(d.UpDown2.position(), 15);
        EXPECT_EQ(d.UpDown2.min(), 15);
        d.Edit3.setText("0");
        EXPECT_EQ(d.UpDown3.position(), 1);
        d.Button4.press();
    });
    struct Case {
        int width, height, cell, left;
    };
    for (const Case& c : {Case{10, 20, 8, 18}, Case{20, 40, 3, 23}, Case{6, 6, 17, 9}}) {
        openSetup([&](TForm2& d) {
            d.EditW.setText(std::to_string(c.width));
            d.EditH.setText(std::to_string(c.height));
            d.PageControl1.changePage(TForm2::FillPage);
            EXPECT_EQ(d.DrawGrid2.colWidth(), c.cell) << c.width << "x" << c.height;
            EXPECT_EQ(d.DrawGrid2.colCount(), c.width);
            EXPECT_EQ(d.DrawGrid2.rowCount(), c.height);
            EXPECT_EQ(d.DrawGrid2.width(), c.width * (c.cell + 1) + 3);
            EXPECT_EQ(d.DrawGrid2.height(), c.height * (c.cell + 1) + 3);
            EXPECT_EQ(d.DrawGrid2.left(), c.left);
            d.Button4.press();
        });
    }
}

TEST_F(GameSetup, TheFillPreviewDrawsOneExampleFromTheGamesGeneratorPerChange) {
    openSetup([&](TForm2& d) {
        d.PageControl1.changePage(TForm2::FillPage);
        d.CheckBox1.toggle();
        d.Edit2.setText("1");
        // Start row 0, end row 1, three blocks: three cells of the bottom row, column before colour.
        tk::Random before = w().Random;
        d.Edit3.setText("3");
        EXPECT_EQ(filledCells(d.FillPreview), expectedFill(before, 10, 20, 0, 1, 3));
        // Raising the start to the end pushes the end up as well, and still one example is drawn.
        before = w().Random;
        d.UpDown1.stepBy(+1);
        EXPECT_EQ(d.UpDown2.position(), 2);
        EXPECT_EQ(filledCells(d.FillPreview), expectedFill(before, 10, 20, 1, 2, 3));
        before = w().Random;
        d.UpDown3.stepBy(-1);
        EXPECT_EQ(filledCells(d.FillPreview), expectedFill(before, 10, 20, 1, 2, 2));

        // Unticking blanks the preview; ticking again shows the same example.
        int x = 0;
        while (!d.FillPreview[x][18].Occupied) ++x;
        const auto shown = [&] {
            const tk::Rect r = d.DrawGrid2.cellRect(x, 18);
            return d.DrawGrid2.bitmap().pixel(r.left + r.width() / 2, r.top + r.height() / 2);
        };
        EXPECT_NE(shown(), tk::clWhite);
        const engine::Board example = d.FillPreview;
        d.CheckBox1.toggle();
        EXPECT_EQ(shown(), tk::clWhite);
        d.Label8.click();  // a label of the fill numbers switches pre-filling back on
        EXPECT_TRUE(d.CheckBox1.checked());
        EXPECT_TRUE(d.Edit2.enabled());
        EXPECT_NE(shown(), tk::clWhite);
        EXPECT_EQ(d.FillPreview, example);
        d.Label6.click();  // the check box's own caption unticks it
        EXPECT_FALSE(d.CheckBox1.checked());
        EXPECT_FALSE(d.Edit2.enabled());
        d.Button4.press();
    });
}

TEST_F(GameSetup, ASchemeLoadedOnTheFillPageShowsItsNumbersWithinItsBoard) {
    {
        app::SettingsStore store(settingsFile());
        store.CreateSection("Setup0");
        for (const auto& [name, value] : std::vector<std::pair<std::string, int>>{
                 {"BWidth", 6}, {"BHeight", 8}, {"FFrom", 1}, {"FTo", 9}, {"FWith", 9}, {"4-block", 1}})
            store.WriteInteger("Setup0", name, value);
    }
    openSetup([&](TForm2& d) {
        d.PageControl1.changePage(TForm2::FillPage);
        const tk::Random before = w().Random;
        d.ComboBox1.choose(0);
        EXPECT_EQ(d.ComboBox1.itemIndex(), 0);
        EXPECT_TRUE(d.CheckBox1.checked());
        EXPECT_EQ(d.UpDown1.position(), 1);
        EXPECT_EQ(d.UpDown2.position(), 3);
        EXPECT_EQ(d.UpDown3.position(), 5);
        EXPECT_EQ(d.DrawGrid2.colCount(), 6);
        EXPECT_EQ(d.DrawGrid2.rowCount(), 8);
        EXPECT_EQ(filledCells(d.FillPreview), expectedFill(before, 6, 8, 1, 3, 5));
        d.Button4.press();
    });
}

TEST_F(GameSetup, TheSetPreviewShowsEachBlockCentredWithAGapBetween) {
    std::string text = "[GENERAL]\nCount=4\nName=Four\n";
    for (int k = 1; k <= 4; ++k) text += "[BLOCK" + std::to_string(k) + "]\nROW0=1\nCOLOR=255\n";
    writeFile("four.bxs", blocksets::signBlockSetText(text).text);
    openSetup([](TForm2& d) {
        ASSERT_EQ(d.CheckListBox1.entries()[2].text, "four");
        d.PageControl1.changePage(TForm2::BlockSetPage);
        d.CheckListBox1.highlight(2);
        EXPECT_EQ(d.DrawGrid1.colCount(), 24);
        EXPECT_EQ(d.DrawGrid1.rowCount(), 5);
        EXPECT_TRUE(d.PreviewBlocks[3].has_value());
        EXPECT_FALSE(d.PreviewBlocks[4].has_value());
        const auto pixel = [&](int col, int row) {
            const tk::Rect r = d.DrawGrid1.cellRect(col, row);
            return d.DrawGrid1.bitmap().pixel(r.left + 4, r.top + 4);
        };
        for (int block = 0; block < 4; ++block)
            for (int col = 0; col < 6; ++col)
                for (int row = 0; row < 5; ++row) {
                    // Each one-cell block sits in the middle of its box.
                    const bool filled = col == 2 && row == 2;
                    EXPECT_EQ(pixel(block * 6 + col, row) == tk::clSilver, !filled) << block << "," << col << "," << row;
                }
        // Highlighting another set previews it and empties the slots it does not use.
        d.CheckListBox1.highlight(0);
        EXPECT_EQ(d.DrawGrid1.colCount(), 6);
        EXPECT_FALSE(d.PreviewBlocks[1].has_value());
        d.Button4.press();
    });
}

}  // namespace
