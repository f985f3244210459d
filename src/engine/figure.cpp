/*
 * Measures the empty margins around a figure's cells and places the cells in the 5 x 5 box by
 * them. The shift distances come from those margins, so placing loses no cell. Results are new
 * matrices, which lets a caller keep the old cells and restore them when a turn does not fit.
 */
#include "engine/figure.h"

namespace engine {

namespace {

bool columnUsed(const CellMatrix& cells, int x) {
    for (int y = 0; y < 5; ++y)
        if (cells[x][y]) return true;
    return false;
}

bool rowUsed(const CellMatrix& cells, int y) {
    for (int x = 0; x < 5; ++x)
        if (cells[x][y]) return true;
    return false;
}

}  // namespace

// A used column gives a left margin of at most 4, so 5 means no cells.
bool isEmpty(const CellMatrix& cells) { return marginsOf(cells).left == 5; }

Margins marginsOf(const CellMatrix& cells) {
    Margins m;
    int first = 0;
    while (first < 5 && !columnUsed(cells, first)) ++first;
    // Without a cell the defaults stay; the searches below have no bound and would run off the
    // matrix.
    if (first == 5) return m;
    int last = 4;
    while (!columnUsed(cells, last)) --last;
    m.left = first;
    m.right = 4 - last;
    int top = 0;
    while (!rowUsed(cells, top)) ++top;
    int bottom = 4;
    while (!rowUsed(cells, bottom)) --bottom;
    m.top = top;
    m.bottom = 4 - bottom;
    return m;
}

CellMatrix shifted(const CellMatrix& cells, int dx, int dy) {
    CellMatrix result{};
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            const int nx = x + dx, ny = y + dy;
            if (cells[x][y] && nx >= 0 && nx < 5 && ny >= 0 && ny < 5) result[nx][ny] = true;
        }
    return result;
}

CellMatrix normalized(const CellMatrix& cells) {
    CellMatrix result = cells;
    Margins m = marginsOf(result);
    if (m.top >= 1 && m.top <= 4) result = shifted(result, 0, -m.top);
    m = marginsOf(result);
    // Right shifts round up and left shifts down, so margins 0 and 3 or 3 and 0 both end as 2 and
    // 1. A difference of 1 stays.
    if (m.right >= m.left + 2) result = shifted(result, (m.right - m.left + 1) / 2, 0);
    else if (m.left >= m.right + 2 && m.left <= 4) result = shifted(result, -((m.left - m.right) / 2), 0);
    return result;
}

CellMatrix centered(const CellMatrix& cells) {
    CellMatrix result = cells;
    Margins m = marginsOf(result);
    // Here a left shift rounds up as well, so margins 3 and 0 end as 1 and 2.
    if (m.right >= m.left + 2) result = shifted(result, (m.right - m.left + 1) / 2, 0);
    else if (m.left >= m.right + 2 && m.left <= 4) result = shifted(result, -((m.left - m.right + 1) / 2), 0);
    m = marginsOf(result);
    if (m.bottom >= m.top + 2) result = shifted(result, 0, (m.bottom - m.top) / 2);
    else if (m.top >= m.bottom + 2 && m.top <= 4) result = shifted(result, 0, -((m.top - m.bottom) / 2));
    return result;
}

CellMatrix rotated(const CellMatrix& cells) {
    CellMatrix result{};
    // Cell (4, 2) at the right goes to (2, 0) at the top; the centre (2, 2) stays.
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) result[y][4 - x] = cells[x][y];
    return result;
}

CellMatrix turned(const CellMatrix& cells) { return normalized(rotated(cells)); }

}  // namespace engine
