#include "toolkit/keys.h"

namespace tk {

namespace {

std::string keyName(Key key) {
    switch (key) {
    case Key::None: return "";
    case Key::Left: return "Left";
    case Key::Right: return "Right";
    case Key::Up: return "Up";
    case Key::Down: return "Down";
    case Key::Space: return "Space";
    case Key::Enter: return "Enter";
    case Key::Escape: return "Esc";
    case Key::Tab: return "Tab";
    case Key::Backspace: return "Backspace";
    case Key::Delete: return "Del";
    case Key::Home: return "Home";
    case Key::End: return "End";
    case Key::PageUp: return "PgUp";
    case Key::PageDown: return "PgDn";
    case Key::Plus: return "+";
    case Key::Minus: return "-";
    case Key::Other: return "";
    default: break;
    }
    const int k = int(key);
    if (k >= int(Key::F1) && k <= int(Key::F12)) return "F" + std::to_string(k - int(Key::F1) + 1);
    if (k >= int(Key::A) && k <= int(Key::Z)) return std::string(1, char('A' + k - int(Key::A)));
    if (k >= int(Key::Digit0) && k <= int(Key::Digit9))
        return std::string(1, char('0' + k - int(Key::Digit0)));
    return "";
}

}  // namespace

std::string shortCutText(const ShortCut& shortCut) {
    if (shortCut.empty()) return "";
    std::string text;
    if (shortCut.modifiers & Shift) text += "Shift+";
    if (shortCut.modifiers & Ctrl) text += "Ctrl+";
    if (shortCut.modifiers & Alt) text += "Alt+";
    return text + keyName(shortCut.key);
}

}  // namespace tk
