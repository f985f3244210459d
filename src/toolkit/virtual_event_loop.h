#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "toolkit/event_loop.h"

namespace tk {

// An event loop in virtual time for tests: nothing happens until the test lets time pass, and
// then timers and scripted input run in exact time order, also inside handlers that wait.
class VirtualEventLoop : public EventLoop {
public:
    ~VirtualEventLoop() override;

    std::int64_t now() const { return now_; }

    // Scripted input: runs the action once the clock reaches now + delay.
    void post(int delayMilliseconds, std::function<void()> action);
    // Lets time pass at the top level, as the program's idle main loop would.
    void advance(int milliseconds) { waitWhileProcessing(milliseconds); }

    // Answers for the windows the program opens. A modal form is handed to onModal, which plays
    // the user (sets controls, presses buttons); a form left without a result counts as closed
    // by its close box.
    std::function<void(Form&)> onModal;
    std::function<ModalResult(const MessageBoxRequest&)> onMessageBox;
    std::function<std::optional<std::string>(const FileDialogRequest&)> onFileDialog;
    std::vector<MessageBoxRequest> messages;  // every message box shown, in order

    void processMessages() override;
    void waitWhileProcessing(int milliseconds) override;
    ModalResult showModal(Form& form) override;
    ModalResult messageBox(const MessageBoxRequest& request) override;
    std::optional<std::string> openFileDialog(const FileDialogRequest& request) override;
    void terminate() override { terminated_ = true; }
    bool terminated() const override { return terminated_; }

    void timerChanged(Timer& timer) override;
    void timerDestroyed(Timer& timer) override;

private:
    struct Due {
        std::int64_t time;
        std::uint64_t order;
    };
    // Runs the earliest event due at or before the limit; false when there is none.
    bool runNext(std::int64_t limit);

    std::int64_t now_ = 0;
    std::uint64_t order_ = 0;
    bool terminated_ = false;
    std::map<Timer*, Due> timers_;
    std::multimap<std::pair<std::int64_t, std::uint64_t>, std::function<void()>> posted_;
};

}  // namespace tk
