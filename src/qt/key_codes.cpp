#include "qt/key_codes.h"

namespace qtfront {

namespace {

tk::Key keyOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Left: return tk::Key::Left;
    case Qt::Key_Right: return tk::Key::Right;
    case Qt::Key_Up: return tk::Key::Up;
    case Qt::Key_Down: return tk::Key::Down;
    case Qt::Key_Space: return tk::Key::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter: return tk::Key::Enter;
    case Qt::Key_Escape: return tk::Key::Escape;
    case Qt::Key_Tab: return tk::Key::Tab;
    case Qt::Key_Backspace: return tk::Key::Backspace;
    case Qt::Key_Delete: return tk::Key::Delete;
    case Qt::Key_Home: return tk::Key::Home;
    case Qt::Key_End: return tk::Key::End;
    case Qt::Key_PageUp: return tk::Key::PageUp;
    case Qt::Key_PageDown: return tk::Key::PageDown;
    // Where + shares its key with =, as on the US layout, that key gives + with Ctrl alone, as
    // the zoom keys of most programs do.
    case Qt::Key_Plus:
    case Qt::Key_Equal: return tk::Key::Plus;
    case Qt::Key_Minus: return tk::Key::Minus;
    default: break;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return tk::Key(int(tk::Key::F1) + qtKey - Qt::Key_F1);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return tk::Key(int(tk::Key::A) + qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return tk::Key(int(tk::Key::Digit0) + qtKey - Qt::Key_0);
    return tk::Key::Other;
}

}  // namespace

tk::ShortCut shortCutOf(const QKeyEvent& event) {
    unsigned modifiers = tk::NoModifier;
    if (event.modifiers() & Qt::ShiftModifier) modifiers |= tk::Shift;
    if (event.modifiers() & Qt::ControlModifier) modifiers |= tk::Ctrl;
    if (event.modifiers() & Qt::AltModifier) modifiers |= tk::Alt;
    const tk::Key key = keyOf(event.key());
    // Typing + takes Shift on many layouts: Ctrl++ is the same key with it or without.
    if (key == tk::Key::Plus) modifiers &= ~unsigned(tk::Shift);
    return {key, modifiers};
}

}  // namespace qtfront
