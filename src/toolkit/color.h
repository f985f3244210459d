#pragma once
#include <cstdint>

namespace tk {

// A colour as the game stores it: 0x00BBGGRR, red in the low byte.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clGray = 0x808080;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clRed = 0x0000FF;

// System colours: the high byte marks them; the front end resolves them from the desktop palette.
constexpr TColor clBtnFace = 0xFF000001;
constexpr TColor clWindow = 0xFF000002;
constexpr TColor clWindowText = 0xFF000003;

constexpr bool isSystemColor(TColor c) { return (c >> 24) == 0xFF; }

constexpr std::uint8_t redOf(TColor c) { return c & 0xFF; }
constexpr std::uint8_t greenOf(TColor c) { return (c >> 8) & 0xFF; }
constexpr std::uint8_t blueOf(TColor c) { return (c >> 16) & 0xFF; }
constexpr TColor rgb(int r, int g, int b) {
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}

// Resolution of the system colours used when no desktop palette is at hand (bitmaps, tests).
constexpr TColor resolveSystemColor(TColor c) {
    switch (c) {
    case clBtnFace: return rgb(0xD4, 0xD0, 0xC8);
    case clWindow: return clWhite;
    case clWindowText: return clBlack;
    default: return c & 0xFFFFFF;
    }
}

}  // namespace tk
