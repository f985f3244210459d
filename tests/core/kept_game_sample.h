#pragma once
// A kept game made by hand, small enough to read in a test's failure: a 10 x 20 board with a few
// blocks, the insect and its air, and a generator that has drawn a little.
#include <string>
#include <string_view>

#include "flow/kept_game.h"
#include "toolkit/random.h"

namespace testing_support {

inline flow::KeptGame sampleKeptGame() {
    flow::KeptGame kept;
    engine::GameState& g = kept.game;
    g.BoardWidth = 10;
    g.BoardHeight = 20;
    engine::CellMatrix bar{}, corner{};
    bar[1][0] = bar[2][0] = bar[3][0] = true;
    corner[2][0] = corner[2][1] = corner[3][1] = true;
    g.Blocks = {engine::TFigure(bar, 0x00C000), engine::TFigure(corner, 0x0000C0)};
    g.CurrentFigure = g.Blocks[1];
    g.NextFigure = g.Blocks[0];
    g.FigureX = 3;
    g.FigureY = 5;
    g.Board[0][19].Fill(0x123456);
    g.Board[9][19].Fill(0xFFFFFF);  // a block may be white: only the flag tells it from an empty cell
    g.Score = 42;
    g.LocksSinceClear = 3;
    g.DropStartRow = 20;
    g.InsectOn = true;
    g.InsectX = 4;
    g.InsectY = 19;
    g.InsectHeading = -1;
    g.ClimbCounter = 1;
    g.AirCountdown = 37;
    g.AirSize = 40;
    g.LastAir = 40;
    g.FFrom = 0;
    g.FTo = 2;
    g.FWith = 4;
    g.AppBlockOn = true;
    g.CurrSetup = 2;
    g.Prepared = g.Started = g.Paused = true;
    kept.gravityInterval = 658;
    kept.appearInterval = 2000;
    kept.vanishInterval = 1000;
    kept.setupKey = "HS1020021 0 24-block";
    tk::Random random(5);
    for (int i = 0; i < 1000; ++i) random.random(7);
    kept.randomState = random.state();
    return kept;
}

// The text with the line beginning `start` replaced by `line` (or removed when `line` is empty).
inline std::string withLine(std::string text, std::string_view start, std::string_view line) {
    const std::size_t at = text.rfind("\n" + std::string(start)) + 1;
    const std::size_t end = text.find('\n', at) + 1;
    return text.replace(at, end - at, line.empty() ? std::string() : std::string(line) + "\n");
}

// The text signed again by someone who knows the checksum's rule.
inline std::string resigned(const std::string& text) {
    const std::size_t at = text.rfind("Checksum=");
    return text.substr(0, at) + "Checksum=" + std::to_string(flow::keptGameChecksum(text.substr(0, at))) + "\n";
}

}  // namespace testing_support
