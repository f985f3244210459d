/*
 * Keeps whole states from before and after an edit, and merges by taking over the later command's
 * after state while its own before state stays.
 */
#include "designer/design_change.h"

namespace designer {

DesignChange::DesignChange(Apply apply, DesignerState before, DesignerState after,
                           const QString& text, Merge merge, int stroke)
    : apply_(std::move(apply)), before_(std::move(before)), after_(std::move(after)),
      merge_(merge), stroke_(stroke) {
    setText(text);
}

bool DesignChange::mergeWith(const QUndoCommand* other) {
    // The cast relies on QUndoStack offering only commands whose id() equals this one's.
    const auto* next = static_cast<const DesignChange*>(other);
    if (next->stroke_ != stroke_) return false;
    after_ = next->after_;
    return true;
}

}  // namespace designer
