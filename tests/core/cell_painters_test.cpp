/*
 * Paints single cells into small bitmaps and compares them pixel by pixel with what the drawing
 * rules demand. The bevelled cell is tested first, against literal colours, and then serves as the
 * expected picture for the board and preview painters. One fixture calls the board painter
 * directly; another runs it through a real grid, which shows the clipping at the board's edges and
 * the area repainted after a move. Bitmaps start in a colour that no painter uses, so a pixel
 * painted by mistake is visible.
 */
#include "engine/cell_painters.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/draw_grid.h"
#include "toolkit/resample.h"

namespace {

using engine::BoardPaintInput;
using engine::CellMatrix;
using engine::TFigure;
using tk::Bitmap;
using tk::Canvas;
using tk::Rect;
using tk::TColor;

// A colour no painter uses, so that untouched pixels show.
constexpr TColor kUntouched = tk::rgb(1, 2, 3);

// ---- DrawBevelCell ----

struct BevelCase {
    // Written out as numbers instead of taken from highlightOf and shadowOf, so the shading rule
    // itself is tested.
    TColor color, highlight, shadow;
};

TEST(DrawBevelCell, EdgesCornersAndInsideArePixelExact) {
    // The values fit a highlight of the channel divided by 0.7, capped at 255, and a shadow of 0.7
    // times the channel, both cut to whole numbers. 70 gives 100 and 49; 180 would give 257 and is
    // capped; 7 gives 10 and 4.
    const BevelCase cases[] = {
        {tk::rgb(179, 179, 179), tk::rgb(255, 255, 255), tk::rgb(125, 125, 125)},
        {tk::rgb(180, 180, 180), tk::rgb(255, 255, 255), tk::rgb(126, 126, 126)},
        {tk::rgb(179, 180, 70), tk::rgb(255, 255, 100), tk::rgb(125, 126, 49)},
        {tk::rgb(7, 0, 255), tk::rgb(10, 0, 255), tk::rgb(4, 0, 178)},
        {tk::clBlack, tk::clBlack, tk::clBlack},  // black shows no bevel
    };
    // Right and bottom are exclusive: the cell covers x 2 to 8 and y 3 to 7. Unequal sides reveal
    // swapped axes, and the bitmap leaves a margin on every side.
    const Rect rect{2, 3, 9, 8};
    for (const BevelCase& c : cases) {
        Bitmap b(12, 11, kUntouched);
        Canvas canvas(b);
        engine::DrawBevelCell(canvas, rect, c.color);
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                TColor expected = kUntouched;
                if (rect.contains(x, y)) {
                    // Left and top are tested before right and bottom, which is why the top-right
                    // and bottom-left corners are light.
                    if (x == rect.left || y == rect.top) expected = c.highlight;
                    else if (x == rect.right - 1 || y == rect.bottom - 1) expected = c.shadow;
                    else expected = c.color;
                }
                // An assertion, so the first wrong pixel ends the test instead of reporting
                // hundreds.
                ASSERT_EQ(b.pixel(x, y), expected) << std::hex << "colour " << c.color << " at "
                                                   << std::dec << x << "," << y;
            }
        // The corners, spelled out.
        EXPECT_EQ(b.pixel(2, 3), c.highlight);  // top-left
        EXPECT_EQ(b.pixel(8, 3), c.highlight);  // top-right
        EXPECT_EQ(b.pixel(2, 7), c.highlight);  // bottom-left
        EXPECT_EQ(b.pixel(8, 7), c.shadow);     // bottom-right
    }
}

TEST(DrawBevelCell, TinyRectanglesStayInside) {
    // One pixel, two by two, and a rectangle of no width. The last contains no pixel, so for it
    // the whole bitmap must stay untouched.
    for (const Rect rect : {Rect{3, 3, 4, 4}, Rect{3, 3, 5, 5}, Rect{3, 3, 3, 6}}) {
        Bitmap b(8, 8, kUntouched);
        Canvas canvas(b);
        engine::DrawBevelCell(canvas, rect, tk::rgb(100, 100, 100));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                if (!rect.contains(x, y)) {
                    ASSERT_EQ(b.pixel(x, y), kUntouched) << x << "," << y;
                }
            }
    }
}

// At a larger size the cell keeps its rule: each pixel of the cell as designed becomes a square
// of as many pixels as the scale, so every edge is as wide as the scale and the corners go as at
// 100 %. Cells of the board (16), the preview (15) and a small one.
TEST(DrawBevelCell, AtEveryScaleEachPixelOfTheDesignedCellGrowsAlike) {
    const TColor color = tk::rgb(52, 172, 64), light = engine::highlightOf(color), dark = engine::shadowOf(color);
    for (int scale : {2, 3})
        for (int cell : {16, 15, 4}) {
            // The cell at scale 1 is the model from which the larger one is predicted.
            Bitmap designed(cell, cell, kUntouched);
            Canvas designedCanvas(designed);
            engine::DrawBevelCell(designedCanvas, {0, 0, cell, cell}, color);
            const int size = cell * scale;
            // Two pixels larger than the cell, which leaves a border of one pixel to catch
            // painting outside.
            Bitmap grown(size + 2, size + 2, kUntouched);
            Canvas canvas(grown);
            // The rectangle below is already in enlarged pixels; the scale tells the painter how
            // wide to draw the edges.
            canvas.setScale(scale);
            engine::DrawBevelCell(canvas, {1, 1, 1 + size, 1 + size}, color);
            for (int y = 0; y < grown.height(); ++y)
                for (int x = 0; x < grown.width(); ++x) {
                    const bool inside = x >= 1 && y >= 1 && x <= size && y <= size;
                    // Integer division maps a square of pixels to one designed pixel: at scale 3,
                    // x 1 to 3 gives 0 and x 4 gives 1. The 1 is the border.
                    const TColor expected = inside ? designed.pixel((x - 1) / scale, (y - 1) / scale) : kUntouched;
                    ASSERT_EQ(grown.pixel(x, y), expected) << "scale " << scale << ", cell " << cell << " at " << x << "," << y;
                }
            // The edges spelled out, at their last pixel and the first pixel past them.
            const int last = scale, past = scale + 1, far = size;
            const struct {
                const char* edge;
                int x, y;
                TColor shown;
            } edges[] = {
                {"left", last, far / 2, light},        {"past left", past, far / 2, color},
                {"top", far / 2, last, light},         {"past top", far / 2, past, color},
                {"right", far + 1 - scale, far / 2, dark}, {"past right", far - scale, far / 2, color},
                {"bottom", far / 2, far + 1 - scale, dark}, {"past bottom", far / 2, far - scale, color},
                {"top-right corner", far, 1, light},   {"bottom-left corner", 1, far, light},
                {"bottom-right corner", far, far, dark},
            };
            for (const auto& e : edges)
                EXPECT_EQ(grown.pixel(e.x, e.y), e.shown) << "scale " << scale << ", cell " << cell << ": " << e.edge;
        }
}

// ---- paintBoardCell ----

tk::LazyPicture uniformPicture(TColor c) { return tk::LazyPicture(Bitmap(25, 25, c)); }

// A picture with fine detail, where smooth resampling and plain stretching differ.
Bitmap detailedPicture() {
    Bitmap b(25, 25);
    // Red and green rise slowly up to 240 while blue flips between neighbouring pixels; that
    // checkerboard is what the two ways of scaling treat differently.
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x) b.setPixel(x, y, tk::rgb(x * 10, y * 10, (x + y) % 2 ? 255 : 0));
    return b;
}

constexpr TColor kFigureColor = tk::rgb(200, 40, 40);
constexpr TColor kBoardColor = tk::rgb(40, 40, 200);
// Pictures of one flat colour keep it under either way of scaling, so a test can compare with a
// plainly filled cell.
constexpr TColor kLeft = tk::rgb(10, 200, 10), kRight = tk::rgb(10, 10, 200), kClimb = tk::rgb(200, 200, 10);

// The painter's input refers to the board, the figure and the pictures of this fixture, so a test
// may change them after construction and the next paint sees it.
struct BoardFixture : ::testing::Test {
    engine::Board board{};
    TFigure figure;
    std::array<tk::LazyPicture, 3> pictures{uniformPicture(kLeft), uniformPicture(kRight), uniformPicture(kClimb)};
    // In order: prepared, a board 6 wide and 8 high, the board, the falling figure with its box at
    // (1, 2), an insect that is off, smooth scaling, and the pictures.
    BoardPaintInput in{true, 6, 8, board, &figure, 1, 2, {}, true, &pictures};
    const Rect rect{4, 4, 20, 20};  // 16 x 16, away from the bitmap's border

    // Starts from a new bitmap and paints into the same rectangle for any column and row, so these
    // choose the content alone. Comparing whole bitmaps also proves that nothing outside the
    // rectangle changed.
    Bitmap paint(int col, int row) {
        Bitmap b(24, 24, kUntouched);
        Canvas canvas(b);
        engine::paintBoardCell(canvas, in, col, row, rect);
        return b;
    }
    Bitmap bevel(TColor c) {
        Bitmap b(24, 24, kUntouched);
        Canvas canvas(b);
        engine::DrawBevelCell(canvas, rect, c);
        return b;
    }
    Bitmap filled(TColor c) {
        Bitmap b(24, 24, kUntouched);
        // The temporary canvas draws into b itself, so the colour is there when b is returned.
        Canvas(b).fillRect(rect, c);
        return b;
    }
    Bitmap untouched() { return Bitmap(24, 24, kUntouched); }
};

TEST_F(BoardFixture, RulesApplyInOrder) {
    // The figure's box starts at (1, 2); its cell (1, 1) lies on board cell (2, 3).
    figure.Cells[1][1] = true;
    figure.Color = kFigureColor;
    board[2][3].Fill(kBoardColor);  // under the figure
    board[4][4].Fill(kBoardColor);  // on its own
    board[6][3].Fill(kBoardColor);  // the spare storage column of a 6-wide board
    board[2][8].Fill(kBoardColor);  // the row just below an 8-high board

    EXPECT_EQ(paint(2, 3), bevel(kFigureColor)) << "the figure is drawn over the board";
    EXPECT_EQ(paint(4, 4), bevel(kBoardColor));
    EXPECT_EQ(paint(0, 0), filled(tk::clWhite)) << "empty cells are white";
    EXPECT_EQ(paint(1, 2), filled(tk::clWhite)) << "an empty cell of the figure's box";

    // (6, 3) and (2, 8) hold filled cells in storage, so only the bounds given in the input can
    // keep them from showing. Negative positions must be turned away before the board is indexed.
    for (auto [c, r] : {std::pair{6, 3}, {2, 8}, {-1, 0}, {0, -1}})
        EXPECT_EQ(paint(c, r), untouched()) << "outside the board: " << c << "," << r;

    // On, at cell (2, 3), heading right, not climbing: this picks the second picture.
    in.insect = {true, 2, 3, 1, 0};
    EXPECT_EQ(paint(2, 3), filled(kRight)) << "the insect is drawn over the figure";
    in.insect.on = false;
    EXPECT_EQ(paint(2, 3), bevel(kFigureColor)) << "an insect that is off is not drawn";

    // The figure may be null; the board's own cell, hidden until now, comes to light.
    in.currentFigure = nullptr;
    EXPECT_EQ(paint(2, 3), bevel(kBoardColor)) << "no falling figure";

    // This rule precedes the others: even an empty cell stays untouched instead of turning white.
    in.prepared = false;
    for (auto [c, r] : {std::pair{2, 3}, {4, 4}, {0, 0}})
        EXPECT_EQ(paint(c, r), untouched()) << "not prepared: " << c << "," << r;
}

TEST_F(BoardFixture, InsectPictureFollowsHeadingAndClimbing) {
    struct Case {
        int heading, climbCounter;
        TColor shown;
    };
    // A climb counter above zero picks the climbing picture whatever the heading. At zero or below
    // the heading decides, so a counter of -2 with heading 1 still shows the right-hand picture.
    for (const Case& c : {Case{1, 0, kRight}, Case{-1, 0, kLeft}, Case{-1, 3, kClimb},
                          Case{1, 1, kClimb}, Case{1, -2, kRight}}) {
        for (bool resample : {true, false}) {
            in.resample = resample;
            in.insect = {true, 3, 5, c.heading, c.climbCounter};
            EXPECT_EQ(paint(3, 5), filled(c.shown))
                << "heading " << c.heading << " climb " << c.climbCounter << " resample " << resample;
        }
    }
}

TEST_F(BoardFixture, ResampleChoosesSmoothScalingOverPlainStretching) {
    // Replaces the picture that heading 1 uses; the flat one would look the same under both ways
    // of scaling.
    pictures[1] = tk::LazyPicture(detailedPicture());
    in.insect = {true, 3, 5, 1, 0};

    Bitmap smooth = untouched();
    Canvas(smooth).drawBitmap(rect.left, rect.top, tk::resampleHermite(pictures[1].normal(), 16, 16));
    Bitmap stretched = untouched();
    Canvas(stretched).stretchDraw(rect, pictures[1].normal());
    // If both references were equal, the checks below would pass whichever way the painter took.
    ASSERT_NE(smooth, stretched);

    in.resample = true;
    EXPECT_EQ(paint(3, 5), smooth);
    in.resample = false;
    EXPECT_EQ(paint(3, 5), stretched);
}

// On a canvas of twice the design's pixels the insect comes from its doubled drawing, not from
// the normal one stretched.
TEST_F(BoardFixture, AtTwiceTheSizeTheInsectIsScaledFromItsDoubledDrawing) {
    // Draws on demand for the scale asked for: 25 pixels a side at scale 1, 50 at scale 2.
    pictures[1] = tk::LazyPicture(25, 25, [](int scale) {
        Bitmap b = detailedPicture();
        return scale == 1 ? b : tk::resampleHermite(b, 25 * scale, 25 * scale);
    });
    in.insect = {true, 3, 5, 1, 0};
    // The fixture's rectangle with every number doubled, 32 pixels a side.
    const Rect doubled{8, 8, 40, 40};
    Bitmap expected(48, 48, kUntouched);
    // The expected picture shrinks the 50-pixel drawing to 32. Enlarging the 25-pixel one to 32
    // would give other pixels.
    Canvas(expected).drawBitmap(doubled.left, doubled.top, tk::resampleHermite(pictures[1].at(2), 32, 32));
    Bitmap painted(48, 48, kUntouched);
    Canvas canvas(painted);
    canvas.setScale(2);
    engine::paintBoardCell(canvas, in, 3, 5, doubled);
    EXPECT_EQ(painted, expected);
}

TEST_F(BoardFixture, MissingPicturesShowTheCellBeneath) {
    in.insectPictures = nullptr;
    // The insect is on and stands on the filled cell, yet without pictures the painter goes on to
    // the board instead of leaving a hole.
    in.insect = {true, 4, 4, 1, 0};
    board[4][4].Fill(kBoardColor);
    EXPECT_EQ(paint(4, 4), bevel(kBoardColor));
}

// ---- Through a real grid: figures at the board's edges and the repaint after a move ----

struct GridFixture : ::testing::Test {
    engine::Board board{};
    // The box is full, so every cell that should be cut off at an edge would show if it were not.
    TFigure figure{fullBox(), kFigureColor};
    BoardPaintInput in{true, 6, 6, board, &figure, 0, 0, {}, true, nullptr};
    // Two columns and rows more than the board, so that only the painter's own bounds decide.
    tk::DrawGrid grid{nullptr, "GameGrid"};

    // Static, because it is called while the members are still being initialised.
    static CellMatrix fullBox() {
        CellMatrix m{};
        for (auto& column : m) column.fill(true);
        return m;
    }

    GridFixture() {
        grid.setColor(kUntouched);  // the grid's background, before the sizes create its bitmap
        grid.setGridSize(8, 8);
        grid.setCellSize(5, 5);
        // Reads the input at each call, so moving the figure takes effect with the next painted
        // cell.
        grid.onDrawCell = [this](Canvas& canvas, int col, int row, const Rect& rect) {
            engine::paintBoardCell(canvas, in, col, row, rect);
        };
    }

    // A cell is 5 pixels wide with an edge of one, so an offset of 2 lands in the middle, clear of
    // the bevel.
    TColor centre(int col, int row) {
        const Rect r = grid.cellRect(col, row);
        return grid.bitmap().pixel(r.left + 2, r.top + 2);
    }
    // Each cell as one letter: F figure, . white, - untouched.
    std::string picture() {
        std::string s;
        for (int row = 0; row < grid.rowCount(); ++row) {
            for (int col = 0; col < grid.colCount(); ++col) {
                const TColor c = centre(col, row);
                // A question mark stands for any other colour, so an unexpected one shows in the
                // compared text.
                s += c == kFigureColor ? 'F' : c == tk::clWhite ? '.' : c == kUntouched ? '-' : '?';
            }
            s += '\n';
        }
        return s;
    }
    // The offsets count from the figure's new position, so figureX and figureY must be updated
    // before this is called. Some offsets lie outside the box, where the figure came from.
    void repaintFigureMove(int dx, int dy) {
        for (auto [i, j] : engine::cellsToRepaintAfterMove(figure.Cells, dx, dy))
            grid.paintCell(in.figureX + i, in.figureY + j);
    }
    // A bar across row 2 of the box moves right from (0, 1) to (1, 1); returns what it repainted.
    Rect moveBarRight() {
        figure.Cells = {};
        for (int i = 0; i < 5; ++i) figure.Cells[i][2] = true;
        in.figureX = 1;
        in.figureY = 1;
        // Discards the area collected so far, so the second call returns just what the move
        // repainted.
        grid.takeDirty();
        repaintFigureMove(1, 0);
        return grid.takeDirty();
    }
};

TEST_F(GridFixture, FigurePastTheRightEdgePaintsOnlyCellsInTheBoard) {
    // The box covers columns 4 to 8 and rows 3 to 7, of which the 6 by 6 board holds columns 4 and
    // 5 and rows 3 to 5.
    in.figureX = 4;
    in.figureY = 3;
    grid.repaint();
    EXPECT_EQ(picture(),
              "......--\n"
              "......--\n"
              "......--\n"
              "....FF--\n"
              "....FF--\n"
              "....FF--\n"
              "--------\n"
              "--------\n");
}

TEST_F(GridFixture, FigureLeftOfColumnZeroPaintsOnlyCellsInTheBoard) {
    // Box column 2 falls on board column 0, which leaves three of the five columns visible.
    in.figureX = -2;
    grid.repaint();
    EXPECT_EQ(picture(),
              "FFF...--\n"
              "FFF...--\n"
              "FFF...--\n"
              "FFF...--\n"
              "FFF...--\n"
              "......--\n"
              "--------\n"
              "--------\n");

    // One step further left: column 2 is given back, and the cells left of the board that the
    // move visits are skipped.
    in.figureX = -3;
    // The extra offset 5 leads to board column -3 + 5 = 2, which the figure has just left and
    // which turns white.
    repaintFigureMove(-1, 0);
    EXPECT_EQ(picture(),
              "FF....--\n"
              "FF....--\n"
              "FF....--\n"
              "FF....--\n"
              "FF....--\n"
              "......--\n"
              "--------\n"
              "--------\n");
}

TEST_F(GridFixture, MoveRepaintsOnlyTheTouchedCells) {
    // On an unpainted grid: only the bar's old leftmost cell and its new cells are painted.
    const Rect repainted = moveBarRight();
    // Column 0 is white because the move painted it as empty; the other untouched cells were not
    // painted at all.
    EXPECT_EQ(picture(),
              "--------\n"
              "--------\n"
              "--------\n"
              ".FFFFF--\n"
              "--------\n"
              "--------\n"
              "--------\n"
              "--------\n");
    // Cells are 5 pixels with a line of 1 between them. Row 3 therefore covers y 18 to 23, and
    // columns 0 to 5 cover x 0 to 35, the ends being exclusive.
    EXPECT_EQ(repainted, (Rect{0, 18, 35, 23}));
}

// Shown larger, the grid paints at the screen's pixels: cells and lines take twice the pixels at
// 200 %, their edges rounded at 150 %, and a move repaints only the pixels of its cells.
TEST_F(GridFixture, AtALargerScaleCellsAndLinesTakeTheirPixelsAndAMoveRepaintsOnlyThem) {
    const struct {
        // The expected values are those at scale 1 multiplied and rounded: at 1.5 the right side
        // of cell (1, 1) goes from 11 to 16.5 and then 17, and the dirty area's right side from 35
        // to 52.5 and then 53.
        double scale;
        int bitmapSide;
        Rect cell11, dirty;
    } cases[] = {{2.0, 96, {12, 12, 22, 22}, {0, 36, 70, 46}}, {1.5, 72, {9, 9, 17, 17}, {0, 27, 53, 35}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        // Changes the scale of the grid already in use, so the second case also shows that going
        // from 2.0 to 1.5 works.
        grid.setDeviceScale(c.scale);
        EXPECT_EQ(grid.bitmap().width(), c.bitmapSide);
        EXPECT_EQ(grid.bitmap().height(), c.bitmapSide);
        EXPECT_EQ(grid.cellRect(1, 1), c.cell11);
        EXPECT_EQ(moveBarRight(), c.dirty);
        // The line between two painted cells keeps the grid's colour.
        EXPECT_EQ(grid.bitmap().pixel(grid.cellRect(2, 3).left - 1, grid.cellRect(2, 3).top + 1), tk::clSilver);
    }
}

// ---- cellsToRepaintAfterMove ----

using Offsets = std::vector<std::pair<int, int>>;

// Both limits are included, and the order is column by column, as in the lists it is compared
// with.
Offsets everyOffset(int low, int high) {
    Offsets all;
    for (int i = low; i <= high; ++i)
        for (int j = low; j <= high; ++j) all.emplace_back(i, j);
    return all;
}

TEST(CellsToRepaintAfterMove, EachMoveAddsTheSideTheFigureCameFrom) {
    CellMatrix rowBar{}, columnBar{}, corners{};
    for (int k = 0; k < 5; ++k) {
        rowBar[k][2] = true;
        columnBar[2][k] = true;
    }
    corners[0][0] = corners[4][4] = true;

    struct Case {
        const char* what;
        // A reference may be bound to the CellMatrix{} temporaries below, because brace
        // initialisation of an aggregate keeps them alive as long as the array.
        const CellMatrix& cells;
        int dx, dy;
        Offsets expected;
    };
    // For a straight step, the result is the figure's cells joined with the same cells shifted
    // back by the step, each once. A bar ending at (4, 2) that moves left by 1 adds (5, 2), its
    // old end seen from the new box.
    const Case cases[] = {
        {"left adds the column right of the box", rowBar, -1, 0,
         {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        {"right adds the column left of the box", rowBar, 1, 0,
         {{-1, 2}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"down adds the row above the box", columnBar, 0, 1,
         {{2, -1}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}},
        {"up adds the row below the box", columnBar, 0, -1,
         {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}},
        {"columns first, then rows within each", corners, 0, 1, {{0, -1}, {0, 0}, {4, 3}, {4, 4}}},
        {"left with two cells", corners, -1, 0, {{0, 0}, {1, 0}, {4, 4}, {5, 4}}},
        {"a rotation repaints the whole box", corners, 0, 0, everyOffset(0, 4)},
        {"a rotation of nothing still repaints the whole box", CellMatrix{}, 0, 0, everyOffset(0, 4)},
        {"the diagonal step repaints the box and its border", CellMatrix{}, 1, 1, everyOffset(-1, 5)},
        {"an empty figure moved down repaints nothing", CellMatrix{}, 0, 1, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::cellsToRepaintAfterMove(c.cells, c.dx, c.dy), c.expected) << c.what;
    // Checks the helper itself, 5 by 5 and 7 by 7 offsets, since the box cases above rely on it.
    EXPECT_EQ(everyOffset(0, 4).size(), 25u);
    EXPECT_EQ(everyOffset(-1, 5).size(), 49u);
}

// ---- paintPreviewCell ----

TEST(PaintPreviewCell, OneCellBlockShowsAtTheCentreOnSilver) {
    CellMatrix preview{};
    preview[2][2] = true;
    const TColor next = tk::rgb(0, 160, 90);
    // Captured by reference in the callback, so setting it later switches the painter on without a
    // new callback.
    bool prepared = false;

    tk::DrawGrid grid(nullptr, "DrawGrid2");
    grid.setCellSize(15, 15);
    grid.setColor(kUntouched);
    grid.onDrawCell = [&](Canvas& canvas, int col, int row, const Rect& rect) {
        engine::paintPreviewCell(canvas, prepared, preview, next, col, row, rect);
    };

    grid.repaint();
    // A copy, so later painting in the grid cannot change it.
    const Bitmap before = grid.bitmap();
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) grid.paintCell(c, r);
    EXPECT_EQ(grid.bitmap(), before) << "nothing is painted before a game is prepared";

    prepared = true;
    grid.repaint();
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) {
            const Rect rect = grid.cellRect(c, r);
            // Copies the painted grid and draws the expected cell over it. The two stay equal only
            // if that cell already looked like this, and lines and neighbours need no description.
            Bitmap expected = grid.bitmap();
            Canvas canvas(expected);
            if (c == 2 && r == 2)
                engine::DrawBevelCell(canvas, rect, next);
            else
                canvas.fillRect(rect, tk::clSilver);
            EXPECT_EQ(grid.bitmap(), expected) << "cell " << c << "," << r;
        }
}

}  // namespace
