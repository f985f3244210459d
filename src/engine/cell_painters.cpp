#include "engine/cell_painters.h"

#include <algorithm>
#include <cmath>

#include "toolkit/resample.h"

namespace engine {

tk::TColor highlightOf(tk::TColor c) {
    auto lift = [](int v) { return std::min(255, 10 * v / 7); };
    return tk::rgb(lift(tk::redOf(c)), lift(tk::greenOf(c)), lift(tk::blueOf(c)));
}

// Integer arithmetic keeps exact products exact: 180 gives 126, not 125.
tk::TColor shadowOf(tk::TColor c) {
    auto dim = [](int v) { return 7 * v / 10; };
    return tk::rgb(dim(tk::redOf(c)), dim(tk::greenOf(c)), dim(tk::blueOf(c)));
}

namespace {

bool inBox(int offset) { return offset >= 0 && offset < 5; }

bool covers(const CellMatrix& cells, int i, int j) {
    return inBox(i) && inBox(j) && cells[i][j];
}

}  // namespace

void DrawBevelCell(tk::Canvas& canvas, const tk::Rect& rect, tk::TColor color) {
    if (rect.empty()) return;
    color = tk::resolveSystemColor(color);
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const int e = std::max(1, int(std::floor(canvas.scale() + 0.5)));

    canvas.fillRect({l + e, t + e, r - e, b - e}, color);

    // Edges as spans of the edge's width, so a tiny rectangle never paints outside itself. The
    // light edges take the top-left, top-right and bottom-left corners, the dark one the
    // bottom-right corner: at any width the cell of the design, each of its pixels grown alike.
    const tk::TColor light = highlightOf(color);
    canvas.fillRect({l, t, l + e, b}, light);      // left, rows t..b-1
    canvas.fillRect({l + e, t, r, t + e}, light);  // top, columns l+e..r-1

    const tk::TColor dark = shadowOf(color);
    canvas.fillRect({l + e, b - e, r - e, b}, dark);  // bottom, columns l+e..r-e-1
    canvas.fillRect({r - e, t + e, r, b}, dark);      // right, rows t+e..b-1
}

int insectPictureIndex(const InsectView& insect) {
    if (insect.climbCounter > 0) return 2;
    return insect.heading == 1 ? 1 : 0;
}

void paintBoardCell(tk::Canvas& canvas, const BoardPaintInput& in, int col, int row,
                    const tk::Rect& rect) {
    const int width = std::min(in.boardWidth, BoardColumns);
    const int height = std::min(in.boardHeight, BoardRows);
    if (!in.prepared || col < 0 || col >= width || row < 0 || row >= height) return;

    // Without its pictures the insect cannot be shown; the cell then shows what lies beneath.
    if (in.insect.on && col == in.insect.x && row == in.insect.y && in.insectPictures) {
        const tk::LazyPicture& insect = (*in.insectPictures)[insectPictureIndex(in.insect)];
        const tk::Bitmap& picture = insect.at(tk::LazyPicture::drawingScaleFor(canvas.scale()));
        if (in.resample) {
            const tk::Bitmap scaled = tk::resampleHermite(picture, rect.width(), rect.height());
            canvas.drawBitmap(rect.left, rect.top, scaled);
        } else {
            canvas.stretchDraw(rect, picture);
        }
        return;
    }

    if (in.currentFigure) {
        const int i = col - in.figureX, j = row - in.figureY;
        if (covers(in.currentFigure->Cells, i, j)) {
            DrawBevelCell(canvas, rect, in.currentFigure->Color);
            return;
        }
    }

    const TBoardItem& cell = in.board[col][row];
    if (cell.Occupied)
        DrawBevelCell(canvas, rect, cell.Color);
    else
        canvas.fillRect(rect, tk::clWhite);
}

void paintPreviewCell(tk::Canvas& canvas, bool prepared, const CellMatrix& previewCells,
                      tk::TColor nextColor, int col, int row, const tk::Rect& rect) {
    if (!prepared || !inBox(col) || !inBox(row)) return;
    if (previewCells[col][row])
        DrawBevelCell(canvas, rect, nextColor);
    else
        canvas.fillRect(rect, tk::clSilver);
}

std::vector<std::pair<int, int>> cellsToRepaintAfterMove(const CellMatrix& cells, int dx, int dy) {
    // The box grows by one on the side the figure came from; the diagonal step of the game-over
    // sequence grows it on all four sides.
    const bool diagonal = dx == 1 && dy == 1;
    const int iLow = (dx == 1) ? -1 : 0, iHigh = (dx == -1 || diagonal) ? 5 : 4;
    const int jLow = (dy == 1) ? -1 : 0, jHigh = (dy == -1 || diagonal) ? 5 : 4;
    // A rotation changes the cells in place, and the diagonal step is the game-over sweep: both
    // repaint every visited cell.
    const bool everyCell = (dx == 0 && dy == 0) || diagonal;

    std::vector<std::pair<int, int>> result;
    for (int i = iLow; i <= iHigh; ++i)
        for (int j = jLow; j <= jHigh; ++j)
            if (everyCell || covers(cells, i, j) || covers(cells, i + dx, j + dy))
                result.emplace_back(i, j);
    return result;
}

}  // namespace engine
