#include "qt/window_on_demand.h"

namespace qtfront {

WindowOnDemand::WindowOnDemand(tk::Form& form, std::function<void(tk::Form&)> build,
                               std::function<void(tk::Form&)> gone)
    : form_(form), build_(std::move(build)), gone_(std::move(gone)) {
    form_.setObserver(this);
}

WindowOnDemand::~WindowOnDemand() {
    if (form_.observer() == this) form_.setObserver(nullptr);
}

void WindowOnDemand::controlChanged(tk::Control& control, tk::Change change) {
    if (&control != &form_ || change != tk::Change::Visible || !form_.visible()) return;
    // Whoever builds the window frees this stand-in: nothing of it is touched afterwards.
    const auto build = build_;
    build(form_);
}

void WindowOnDemand::formDestroyed(tk::Form& form) {
    const auto gone = gone_;
    gone(form);
}

}  // namespace qtfront
