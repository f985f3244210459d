#pragma once
#include <array>
#include <cstdint>

#include "toolkit/color.h"

namespace engine {

// One board cell. An empty cell is always white; a filled one has a colour.
struct TBoardItem {
    bool Occupied = false;
    tk::TColor Color = tk::clWhite;

    void Clear() {
        Occupied = false;
        Color = tk::clWhite;
    }
    // Moves the other cell's content here and leaves the other cell empty.
    void TakeFrom(TBoardItem& other) {
        Occupied = other.Occupied;
        Color = other.Color;
        other.Clear();
    }
    void Fill(tk::TColor color) {
        Occupied = true;
        Color = color;
    }
    bool operator==(const TBoardItem&) const = default;
};

constexpr int BoardColumns = 21;  // one spare column beyond the widest board
constexpr int BoardRows = 41;     // one spare row beyond the tallest board
constexpr int MinBoardWidth = 6, MaxBoardWidth = 20;
constexpr int MinBoardHeight = 6, MaxBoardHeight = 40;

// The cell storage, indexed [column][row] with row 0 at the top.
using Board = std::array<std::array<TBoardItem, BoardRows>, BoardColumns>;

// Scratch marks of the insect's air check: 0 free, 1 occupied, 2 visited.
using AirMarks = std::array<std::array<std::int32_t, BoardRows>, BoardColumns>;

inline void clearBoard(Board& board) {
    for (auto& column : board)
        for (auto& cell : column) cell.Clear();
}

}  // namespace engine
