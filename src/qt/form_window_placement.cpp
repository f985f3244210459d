// How a window takes its place on the desktop: whose window it is and where it opens.
#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QWindow>

#include "qt/form_window.h"
#include "qt/window_frame.h"
#include "qt/x11_frame.h"
#include "toolkit/window_placement.h"

namespace qtfront {

namespace {

// The most a window manager's border and title bar move a window's client area from its frame's
// corner, in pixels.
constexpr int kMostDecoration = 100;

}  // namespace

void FormWindow::belongTo(QWidget* owner) {
    if (!owner || owner == this) return;
    // The window system learns whose window this is (a transient window), so it keeps the two
    // together and offers no minimising of this one alone.
    owner->winId();
    winId();
    // Under XWayland no window is owned by another: the compositor's X11 bridge places a
    // transient window itself, wherever its shell likes, and tells nothing of where. Natively
    // the tool window is owned by no one either: the compositor hands a click on a window that
    // has a child window to that child, so the main window could never become active while its
    // palette is shown.
    const bool palette = form_.borderStyle == tk::BorderStyle::ToolWindow;
    if (!runsOnXWayland() && !(palette && windowSystemPlacesWindows()))
        windowHandle()->setTransientParent(owner->windowHandle());
    // A palette of buttons: X11 window managers then draw no minimise or maximise button. Qt
    // applies the type only to a window that exists.
    if (palette) setAttribute(Qt::WA_X11NetWmWindowTypeToolBar);
}

void FormWindow::centreOnScreenOf(QWidget* owner) {
    // Centred by the whole window, its frame included, as the window manager reports the frames.
    // The client area is placed, not the frame: before the first showing Qt knows no frame of
    // this window and would put the client where the frame was meant to go.
    const auto margins = [](const QWidget* w) {
        const QMargins m = runsOnXWayland() ? visibleFrameOf(w)
                           : w && w->windowHandle() ? w->windowHandle()->frameMargins()
                                                    : QMargins();
        return tk::FrameMargins{m.left(), m.top(), m.right(), m.bottom()};
    };
    QScreen* screen = owner ? owner->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const tk::WindowPosition client =
        tk::clientCentredIn({area.left(), area.top(), area.right() + 1, area.bottom() + 1}, width(), height(),
                            margins(this), margins(owner));
    QPoint place(client.left, client.top);
    // Weston's X11 bridge puts the corner of the frame it draws where the window was placed.
    if (runsOnXWayland()) {
        const QMargins frame = decoration_ ? visibleFrameOf(this) : visibleFrameOf(owner);
        place -= QPoint(frame.left(), frame.top());
    }
    setGeometry(place.x(), place.y(), width(), height());
}

QMargins FormWindow::visibleFrameOf(const QWidget* window) {
    // The frame weston draws has the same border on the left, right and bottom; Qt's own
    // margins of it take in an invisible shadow around it.
    const auto* form = dynamic_cast<const FormWindow*>(window);
    if (!form || !form->decoration_) return {};
    const QPoint d = *form->decoration_;
    return {d.x(), d.y(), d.x(), d.x()};
}

void FormWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (updating_ || !isVisible()) return;
    QPoint frame = pos();
    if (runsOnXWayland()) {
        // A Wayland compositor's X11 bridge may park a window that is being mapped at the inner
        // corner of the frame it is about to get, and then puts the frame where the game asked.
        // Until the frame's watch has seen it there, the position the game applied stands. The
        // place kept is the visible frame's corner, which is what the bridge honours.
        if (!decoration_ || !(windowHandle() && windowHandle()->isExposed())) return;
        frame = geometry().topLeft() - *decoration_;
    }
    updating_ = true;
    form_.setBounds(frame.x(), frame.y(), form_.width(), form_.height());
    updating_ = false;
}

void FormWindow::watchFrame() {
    if (!isVisible()) return;
    if (!frameWatch_)
        frameWatch_ = std::make_unique<FrameWatch>(*windowHandle(), [this](QPoint client, QPoint frame) {
            // The bridge first frames a window at the screen's corner; once the frame has moved
            // from there, the client area lies where the bridge put it beside the given place: a
            // border and a title bar away. A place reported in between, the client area still
            // where it was parked, is no such offset and is not taken.
            const QPoint offset = client - given_;
            const bool besideGiven = offset.x() >= 0 && offset.y() >= 0 && offset.x() <= kMostDecoration &&
                                     offset.y() <= kMostDecoration;
            if (!decoration_ && frame != QPoint(0, 0) && besideGiven) decoration_ = offset;
        });
    frameWatch_->start();
}

}  // namespace qtfront
