#include "toolkit/virtual_event_loop.h"

#include <algorithm>

#include "toolkit/form.h"

namespace tk {

VirtualEventLoop::~VirtualEventLoop() = default;

void VirtualEventLoop::post(int delayMilliseconds, std::function<void()> action) {
    posted_.emplace(std::make_pair(now_ + std::max(0, delayMilliseconds), order_++), std::move(action));
}

void VirtualEventLoop::timerChanged(Timer& timer) {
    if (timer.running()) timers_[&timer] = {now_ + timer.interval(), order_++};
    else timers_.erase(&timer);
}

void VirtualEventLoop::timerDestroyed(Timer& timer) { timers_.erase(&timer); }

bool VirtualEventLoop::runNext(std::int64_t limit) {
    if (terminated_) return false;
    Timer* timer = nullptr;
    Due timerDue{};
    for (auto& [t, due] : timers_)
        if (!timer || due.time < timerDue.time || (due.time == timerDue.time && due.order < timerDue.order)) {
            timer = t;
            timerDue = due;
        }
    const bool hasPosted = !posted_.empty() && posted_.begin()->first.first <= limit;
    const bool hasTimer = timer && timerDue.time <= limit;
    if (!hasPosted && !hasTimer) return false;
    const bool postedFirst =
        hasPosted && (!hasTimer || posted_.begin()->first < std::make_pair(timerDue.time, timerDue.order));
    if (postedFirst) {
        auto node = posted_.extract(posted_.begin());
        now_ = std::max(now_, node.key().first);
        node.mapped()();
    } else {
        now_ = std::max(now_, timerDue.time);
        timers_[timer] = {now_ + timer->interval(), order_++};
        timer->fire();
    }
    return true;
}

void VirtualEventLoop::processMessages() {
    while (runNext(now_)) {
    }
}

void VirtualEventLoop::waitWhileProcessing(int milliseconds) {
    const std::int64_t target = now_ + std::max(0, milliseconds);
    while (runNext(target)) {
    }
    if (!terminated_) now_ = std::max(now_, target);
}

ModalResult VirtualEventLoop::showModal(Form& form) {
    form.beginModal();
    if (onModal && !terminated_) onModal(form);
    ModalResult result = form.modalResult();
    if (result == ModalResult::None) {
        form.close();
        result = form.modalResult() == ModalResult::None ? ModalResult::Cancel : form.modalResult();
    }
    form.endModal();
    return result;
}

ModalResult VirtualEventLoop::messageBox(const MessageBoxRequest& request) {
    messages.push_back(request);
    if (onMessageBox) return onMessageBox(request);
    return request.buttons == MessageButtons::YesNo ? ModalResult::Yes : ModalResult::Ok;
}

std::optional<std::string> VirtualEventLoop::openFileDialog(const FileDialogRequest& request) {
    if (onFileDialog) return onFileDialog(request);
    return std::nullopt;
}

}  // namespace tk
