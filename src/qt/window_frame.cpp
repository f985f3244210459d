#include "qt/window_frame.h"

#include <QApplication>
#include <QMenuBar>
#include <QStyle>

#include "qt/style.h"

namespace qtfront {

int menuBarHeight() {
    QMenuBar bar;
    bar.setNativeMenuBar(false);
    bar.setFont(toQFont(tk::Font{}));
    bar.addMenu("&Game");
    return bar.sizeHint().height();
}

tk::FrameMargins expectedWindowFrame() {
    // No window manager tells its frame before it has framed a window, so the first placement
    // works with a title bar of the style's height and thin borders, as most desktops draw them.
    // Dialogs, centred later, use the real frame of the main window.
    if (windowSystemPlacesWindows()) return {};
    const int titleBar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return {1, titleBar, 1, 1};
}

QRect fittedInArea(QSize wanted, const QRect& area, const QMargins& frame) {
    const QSize size = wanted.boundedTo(area.size().shrunkBy(frame));
    const QSize outer = size.grownBy(frame);
    return {QPoint(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2),
            size};
}

bool windowSystemPlacesWindows() { return QGuiApplication::platformName().startsWith("wayland"); }

bool runsOnXWayland() {
    return QGuiApplication::platformName() == "xcb" && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool compositorActivatesEveryNewWindow() { return windowSystemPlacesWindows() || runsOnXWayland(); }

}  // namespace qtfront
