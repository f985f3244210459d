#include "qt/first_frame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace qtfront {

namespace {

// Watches the window for its first paint and runs the task once, after that paint's event has
// been handled: the frame is flushed to the window system within the same event.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& window, std::function<void()> task, std::chrono::milliseconds latest)
        : QObject(&window), window_(window), task_(std::move(task)) {
        window.installEventFilter(this);
        QTimer::singleShot(latest, this, [this] { runOnce(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, [this] { runOnce(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void runOnce() {
        if (!task_) return;
        window_.removeEventFilter(this);
        const std::function<void()> task = std::move(task_);
        task_ = nullptr;
        deleteLater();
        task();
    }

    QWidget& window_;
    std::function<void()> task_;
};

}  // namespace

void whenFirstPainted(QWidget& window, std::function<void()> task, std::chrono::milliseconds latest) {
    new FirstPaintWatch(window, std::move(task), latest);
}

}  // namespace qtfront
