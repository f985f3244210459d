#pragma once
#include <QAbstractNativeEventFilter>
#include <QPoint>
#include <functional>

class QWindow;

namespace qtfront {

// Watches the frame an X11 window manager put around a mapped window. A Wayland compositor's
// X11 bridge moves that frame, and with it the window, without telling the window (no synthetic
// ConfigureNotify), so Qt keeps believing the window is where it was given its place and maps
// pop-up menus from there. Each time the frame moves, the window's true place is told to Qt, as
// the window manager should have done, and to `moved` with the frame's own corner.
class FrameWatch : public QAbstractNativeEventFilter {
public:
    using Moved = std::function<void(QPoint client, QPoint frame)>;
    FrameWatch(QWindow& window, Moved moved);
    ~FrameWatch() override;
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    // Once the window is mapped: finds its frame, watches it and tells the place it has now.
    void start();
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    void tell();

    QWindow& window_;
    Moved moved_;
    unsigned frame_ = 0;  // the window manager's frame, 0 while none is known
};

}  // namespace qtfront
