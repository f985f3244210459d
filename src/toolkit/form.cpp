#include "toolkit/form.h"

#include "toolkit/menu.h"

namespace tk {

Form::Form(std::string name) : Control(ControlKind::Form, nullptr, std::move(name)) {
    setVisible(false);
}

Form::~Form() {
    if (FormObserver* observer = observer_) {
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

bool Form::handleShortCut(const ShortCut& shortCut) {
    if (inputBlocked_) return true;
    if (menu_ && menu_->handleShortCut(shortCut)) return true;
    return shortCutTarget_ && shortCutTarget_ != this && shortCutTarget_->handleShortCut(shortCut);
}

void Form::close() {
    CloseAction action = CloseAction::Hide;
    if (onClose) onClose(action);
    if (action == CloseAction::None) return;
    if (modal_) {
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
    modalResult_ = ModalResult::None;
    show();
    if (onShow) onShow();
}

void Form::endModal() {
    modal_ = false;
    hide();
}

}  // namespace tk
