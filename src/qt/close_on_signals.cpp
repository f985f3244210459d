#include "qt/close_on_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>
#include <ctime>

namespace qtfront {

namespace {

constexpr int kCloseSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Signals that come together are one request: a logout sends SIGTERM and then SIGHUP, and a
// closed terminal sends SIGHUP from the kernel and again from its shell. Only a signal this long
// after the first ends the program at once.
constexpr time_t kOneRequestSeconds = 1;

// What the handler may touch: a flag, the time of the first signal and the pipe's end, nothing
// that allocates or locks. The handler runs with all three signals blocked, so it never meets
// itself half-way.
volatile sig_atomic_t closeRequested = 0;
timespec firstSignal{};
int requestPipe[2] = {-1, -1};

void onCloseSignal(int signal) {
    const int savedErrno = errno;
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    if (!closeRequested) {
        closeRequested = 1;
        firstSignal = now;
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(requestPipe[1], &byte, 1);
    } else if (now.tv_sec - firstSignal.tv_sec > kOneRequestSeconds ||
               (now.tv_sec - firstSignal.tv_sec == kOneRequestSeconds && now.tv_nsec >= firstSignal.tv_nsec)) {
        // A later one: the default action, which ends the process. The signal is blocked while
        // its handler runs, so it is taken the moment this returns.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    }
    errno = savedErrno;
}

}  // namespace

CloseOnSignals::CloseOnSignals() {
    if (::pipe2(requestPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("Brixel: cannot watch for close signals");
        return;
    }
    struct sigaction action {};
    action.sa_handler = onCloseSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : kCloseSignals) sigaddset(&action.sa_mask, signal);
    for (const int signal : kCloseSignals) {
        // A signal ignored from the start stays ignored: `nohup` and a script's background job
        // ask for that.
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
}

CloseOnSignals::~CloseOnSignals() {
    // The signals end the process again as they did before, with the pipe gone.
    for (const int signal : kCloseSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == onCloseSignal)
            ::signal(signal, SIG_DFL);
    }
    for (int& end : requestPipe) {
        if (end >= 0) ::close(end);
        end = -1;
    }
}

void CloseOnSignals::deliverTo(std::function<bool()> close) {
    if (requestPipe[0] < 0) return;
    close_ = std::move(close);
    auto* notifier = new QSocketNotifier(requestPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
        char bytes[16];
        while (::read(requestPipe[0], bytes, sizeof bytes) > 0) {
        }
        // While the request is carried out, a later signal ends the program rather than asking
        // again; a close the player called off (a question answered with Cancel) leaves the
        // program as it was before the signal.
        notifier->setEnabled(false);
        if (close_()) return;
        closeRequested = 0;
        notifier->setEnabled(true);
    });
}

}  // namespace qtfront
