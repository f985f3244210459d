#include "toolkit/timer.h"

namespace tk {

void Timer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    service_.timerChanged(*this);
}

void Timer::setInterval(int interval) {
    if (interval == interval_) return;
    interval_ = interval;
    service_.timerChanged(*this);
}

void Timer::restart() {
    if (!enabled_) return;
    setEnabled(false);
    setEnabled(true);
}

}  // namespace tk
