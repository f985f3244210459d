#include "qt/window_frame.h"

#include <QMenuBar>

#include "qt/style.h"

namespace qtfront {

int menuBarHeight() {
    QMenuBar bar;
    bar.setNativeMenuBar(false);
    bar.setFont(toQFont(tk::Font{}));
    bar.addMenu("&Game");
    return bar.sizeHint().height();
}

tk::FrameMargins expectedWindowFrame() { return {}; }

}  // namespace qtfront
