#pragma once
#include <optional>
#include <string>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/timer.h"

namespace tk {

class Form;

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo };

struct MessageBoxRequest {
    std::string text;     // lines are separated by "\r"
    std::string caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

struct FileDialogRequest {
    std::string title;
    std::string fileName;               // the file first shown
    std::string filterName;             // "MIDI files"
    std::vector<std::string> patterns;  // "*.mid"
};

// The message loop of the program's one thread. The game runs only inside its handlers; some
// handlers run the loop themselves while they wait, so every handler may be entered again there.
class EventLoop : public TimerService {
public:
    // Runs every handler that is due now (timers, input, repaints), then returns.
    virtual void processMessages() = 0;
    // Waits the given time while running every handler that comes due meanwhile.
    virtual void waitWhileProcessing(int milliseconds) = 0;
    // Shows the form as a modal window and returns how it was closed.
    virtual ModalResult showModal(Form& form) = 0;
    virtual ModalResult messageBox(const MessageBoxRequest& request) = 0;
    // The chosen file's full path, or nothing when the player cancelled.
    virtual std::optional<std::string> openFileDialog(const FileDialogRequest& request) = 0;
    // Ends the program: every running loop and wait returns as soon as it can.
    virtual void terminate() = 0;
    virtual bool terminated() const = 0;
};

}  // namespace tk
