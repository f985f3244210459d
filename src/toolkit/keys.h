#pragma once
#include <string>

namespace tk {

// Key codes independent of any window system.
enum class Key {
    None, Left, Right, Up, Down, Space, Enter, Escape, Tab, Backspace, Delete, Home, End,
    PageUp, PageDown, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Plus, Minus,
    Other
};

enum Modifier : unsigned { NoModifier = 0, Shift = 1, Ctrl = 2, Alt = 4 };

// A key together with its modifiers, as menu items name their shortcut keys.
struct ShortCut {
    Key key = Key::None;
    unsigned modifiers = NoModifier;

    bool empty() const { return key == Key::None; }
    bool operator==(const ShortCut&) const = default;
};

// The name a menu shows for a shortcut ("F2", "Alt+F4", "Left").
std::string shortCutText(const ShortCut& shortCut);

}  // namespace tk
