#pragma once
#include <chrono>
#include <functional>

class QWidget;

namespace qtfront {

// Runs the task once the window's first frame has been painted and handed to the window system,
// from the event loop: the start-up work that the first frame does not need waits for it, so the
// window shows as early as it can. A window the window system never exposes (one that starts
// minimised, say) does not hold the task back longer than `latest`.
void whenFirstPainted(QWidget& window, std::function<void()> task,
                      std::chrono::milliseconds latest = std::chrono::milliseconds(500));

}  // namespace qtfront
