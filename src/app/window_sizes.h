#pragma once
#include <algorithm>
#include <array>

namespace app {

// The sizes the game's windows are shown at, in percent of their design: Options > Size offers
// them, and the game stores the one shown as Zoom, which the designer follows.
inline constexpr std::array<int, 6> WindowSizes = {100, 150, 200, 250, 300, 400};

constexpr bool offersWindowSize(int percent) {
    return std::find(WindowSizes.begin(), WindowSizes.end(), percent) != WindowSizes.end();
}

}  // namespace app
