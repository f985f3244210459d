#pragma once
#include <functional>

namespace tk {

class Timer;

// Whatever runs the timers: told whenever a timer starts, stops or changes its interval.
class TimerService {
public:
    virtual ~TimerService() = default;
    virtual void timerChanged(Timer& timer) = 0;
    virtual void timerDestroyed(Timer& timer) = 0;
};

// A window timer. It runs while it is enabled with an interval above 0; starting it, or changing
// its interval while it runs, begins a full interval.
class Timer {
public:
    Timer(TimerService& service, int interval) : service_(service), interval_(interval) {}
    ~Timer() { service_.timerDestroyed(*this); }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int interval() const { return interval_; }
    void setInterval(int interval);
    bool running() const { return enabled_ && interval_ > 0; }
    // Begins a full interval again if the timer runs.
    void restart();

    std::function<void()> onTimer;
    void fire() {
        if (onTimer) onTimer();
    }

private:
    TimerService& service_;
    bool enabled_ = false;
    int interval_;
};

}  // namespace tk
