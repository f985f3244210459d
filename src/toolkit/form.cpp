/*
 * Decides what becomes of a window's keys and close requests: they are queued or dropped while
 * input is blocked, otherwise passed to the menus or to onClose. A modal form is not hidden by
 * close(), which only leaves a result; endModal() hides it.
 */
#include "toolkit/form.h"

#include <algorithm>

#include "toolkit/menu.h"

namespace tk {

Form::Form(std::string name) : Control(ControlKind::Form, nullptr, std::move(name)) {
    setVisible(false);
}

Form::~Form() {
    if (FormObserver* observer = observer_) {
        // Cleared before the call, so a change notified from here on no longer reaches the
        // observer.
        observer_ = nullptr;
        observer->formDestroyed(*this);
    }
}

void Form::setUpDialog(const std::string& caption, int clientWidth, int clientHeight, int helpContext) {
    setCaption(caption);
    borderStyle = BorderStyle::Dialog;
    position = FormPosition::ScreenCenter;
    setSize(clientWidth, clientHeight);
    setHelpContext(helpContext);
}

void Form::setActiveControl(Control* control) {
    activeControl_ = control;
    changed(Change::Focus);
}

void Form::setInputBlocked(bool blocked, std::vector<ShortCut> keptKeys) {
    inputBlocked_ = blocked;
    keysKeptWhileBlocked_ = blocked ? std::move(keptKeys) : std::vector<ShortCut>{};
}

void Form::runKeptInput() {
    if (inputBlocked_) return;
    // The queue is emptied into a local first, because a handler run below may block input again.
    // The remaining entries then go back through handleShortCut() and close(), which append to the
    // queue under the new list of kept keys.
    const std::vector<std::optional<ShortCut>> kept = std::move(keptInput_);
    keptInput_.clear();
    for (const std::optional<ShortCut>& input : kept) {
        if (input) handleShortCut(*input);
        else close();
    }
}

bool Form::handleShortCut(const ShortCut& shortCut) {
    if (inputBlocked_) {
        if (std::find(keysKeptWhileBlocked_.begin(), keysKeptWhileBlocked_.end(), shortCut) !=
            keysKeptWhileBlocked_.end())
            keptInput_.push_back(shortCut);
        // A blocked key counts as used even when it is dropped, so the caller does not pass it on
        // to a control.
        return true;
    }
    if (menu_ && menu_->handleShortCut(shortCut)) return true;
    return shortCutTarget_ && shortCutTarget_ != this && shortCutTarget_->handleShortCut(shortCut);
}

void Form::close() {
    if (inputBlocked_) {
        keptInput_.push_back(std::nullopt);
        return;
    }
    CloseAction action = CloseAction::Hide;
    if (onClose) onClose(action);
    if (action == CloseAction::None) return;
    if (modal_) {
        // A result already set, for example by onClose, is kept; Cancel only fills the gap.
        if (modalResult_ == ModalResult::None) setModalResult(ModalResult::Cancel);
        return;
    }
    hide();
    if (onMainWindowClosed) onMainWindowClosed();
}

void Form::setModalResult(ModalResult result) {
    modalResult_ = result;
    changed(Change::State);
}

void Form::beginModal() {
    modal_ = true;
    // Reset before onShow runs, so the last run's result is gone but one set by the handler stays.
    modalResult_ = ModalResult::None;
    show();
    if (onShow) onShow();
}

void Form::endModal() {
    modal_ = false;
    hide();
}

}  // namespace tk
