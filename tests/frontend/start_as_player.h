#pragma once
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "app/program.h"
#include "qt/form_window.h"
#include "qt/qt_event_loop.h"

namespace testing_support {

// Starts the program and waits as a player does: until the main window has shown and the tool
// window, which waits for its first frame, has come up too. The offscreen platform activates
// every window it shows, a while after showing it; a window manager leaves the main window
// active (the desktop tests check that), and so does this.
inline bool startAsAPlayerMeetsIt(app::Program& program, qtfront::QtEventLoop& loop) {
    QWidget* main = loop.windowOf(program.Form1);
    if (!program.start() || !QTest::qWaitForWindowExposed(main)) return false;
    if (!program.ToolWindow.visible()) return true;
    if (!QTest::qWaitFor([&] { return loop.windowOf(program.ToolWindow); })) return false;
    QWidget* tool = loop.windowOf(program.ToolWindow);
    // A platform that does not activate it is fine too.
    static_cast<void>(QTest::qWaitFor([tool] { return QApplication::activeWindow() == tool; }, 1000));
    main->activateWindow();
    return QTest::qWaitFor([main] { return QApplication::activeWindow() == main; });
}

}  // namespace testing_support
