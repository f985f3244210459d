// Where figures sit in their 5 x 5 box: normalising for the board, centring for the previews,
// and the quarter turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/figure.h"

namespace {

using engine::CellMatrix;

// Rows of the box from the top, "#" for a cell: the way a figure looks on the screen.
CellMatrix picture(const std::vector<std::string>& rows) {
    CellMatrix cells{};
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[y].size()); ++x) cells[x][y] = rows[y][x] == '#';
    return cells;
}

std::vector<std::string> rowsOf(const CellMatrix& cells) {
    std::vector<std::string> rows(5, ".....");
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if (cells[x][y]) rows[y][x] = '#';
    return rows;
}

TEST(Figure, NormalizeShapeTopAlignsAndCentresHorizontally) {
    struct Case {
        const char* what;
        std::vector<std::string> before, after;
    };
    const Case cases[] = {
        {"bar in the middle column stays", {"..#..", "..#..", "..#..", "..#..", "..#.."},
         {"..#..", "..#..", "..#..", "..#..", "..#.."}},
        {"bar in the left column moves right by 2", {"#....", "#....", "#....", "#....", "#...."},
         {"..#..", "..#..", "..#..", "..#..", "..#.."}},
        {"bar in the right column moves left by 2", {"....#", "....#", "....#", "....#", "....#"},
         {"..#..", "..#..", "..#..", "..#..", "..#.."}},
        {"two wide in columns 0-1 moves right by 2", {"##...", "##...", ".....", ".....", "....."},
         {"..##.", "..##.", ".....", ".....", "....."}},
        {"two wide in columns 3-4 moves left by 1", {"...##", "...##", ".....", ".....", "....."},
         {"..##.", "..##.", ".....", ".....", "....."}},
        {"a block in the bottom rows moves up to row 0", {".....", ".....", ".....", ".##..", ".##.."},
         {".##..", ".##..", ".....", ".....", "....."}},
        {"one column off centre is accepted", {".##..", ".....", ".....", ".....", "....."},
         {".##..", ".....", ".....", ".....", "....."}},
        {"an empty box stays empty", {".....", ".....", ".....", ".....", "....."},
         {".....", ".....", ".....", ".....", "....."}},
    };
    for (const Case& c : cases) EXPECT_EQ(rowsOf(engine::normalized(picture(c.before))), c.after) << c.what;
}

TEST(Figure, CenteredCopyCentresBothWaysAndLeavesTheFigure) {
    struct Case {
        std::vector<std::string> figure, preview;
    };
    const Case cases[] = {
        {{"..#.."}, {".....", ".....", "..#..", ".....", "....."}},            // one cell: the centre
        {{"..##."}, {".....", ".....", "..##.", ".....", "....."}},            // one high: row 2
        {{"..#..", "..#.."}, {".....", "..#..", "..#..", ".....", "....."}},   // two high: rows 1-2
        {{".###.", "..#..", "..#.."}, {".....", ".###.", "..#..", "..#..", "....."}},  // three high: rows 1-3
        {{"..#..", "..#..", "..#..", "..#.."}, {"..#..", "..#..", "..#..", "..#..", "....."}},  // four: row 0
        {{"#....", "#....", "#...."}, {".....", "..#..", "..#..", "..#..", "....."}},  // left: moved right by 2
        {{"...#", "...#"}, {".....", "..#..", "..#..", ".....", "....."}},     // L = 3, R = 1: left by 1
    };
    for (const Case& c : cases) {
        engine::TFigure figure(picture(c.figure), tk::clRed);
        const CellMatrix before = figure.Cells;
        EXPECT_EQ(rowsOf(figure.CenteredCopy()), c.preview) << c.figure[0];
        EXPECT_EQ(figure.Cells, before);
        figure.CenterInBox();
        EXPECT_EQ(rowsOf(figure.Cells), c.preview);
    }
}

TEST(Figure, RotationTurnsCounterClockwiseAndNormalizingPutsItOnTop) {
    const CellMatrix horizontal = picture({".....", ".....", "#####"});
    EXPECT_EQ(rowsOf(engine::normalized(engine::rotated(horizontal))),
              (std::vector<std::string>{"..#..", "..#..", "..#..", "..#..", "..#.."}));
    const CellMatrix vertical = picture({"..#..", "..#..", "..#..", "..#..", "..#.."});
    // Turned about the middle row it would lie on row 2; normalising puts it on the top row.
    EXPECT_EQ(rowsOf(engine::rotated(vertical))[2], "#####");
    EXPECT_EQ(rowsOf(engine::normalized(engine::rotated(vertical)))[0], "#####");
    // Four quarter turns give the figure back.
    const CellMatrix ell = picture({"#....", "#....", "##..."});
    EXPECT_EQ(engine::rotated(engine::rotated(engine::rotated(engine::rotated(ell)))), ell);
    EXPECT_EQ(rowsOf(engine::rotated(ell)), (std::vector<std::string>{".....", ".....", ".....", "..#..", "###.."}));
}

}  // namespace
