#pragma once
#include <functional>

#include "toolkit/form.h"

namespace qtfront {

// Stands in for a form's window until the form is first shown: building the widgets of a window
// that may never open costs start-up time for nothing. When the form becomes visible it asks for
// the real window, which takes over as the form's observer and catches up with the whole model.
class WindowOnDemand : public tk::FormObserver {
public:
    // `build` is called whenever the form is shown until the window is there; `gone` when the
    // form goes away unshown. Either may free the stand-in.
    WindowOnDemand(tk::Form& form, std::function<void(tk::Form&)> build, std::function<void(tk::Form&)> gone);
    ~WindowOnDemand() override;

    tk::Form& form() const { return form_; }

    void controlChanged(tk::Control& control, tk::Change change) override;
    void menuItemChanged(tk::MenuItem&) override {}
    void formDestroyed(tk::Form& form) override;

private:
    tk::Form& form_;
    std::function<void(tk::Form&)> build_;
    std::function<void(tk::Form&)> gone_;
};

}  // namespace qtfront
