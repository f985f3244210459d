#pragma once
#include <QUndoCommand>
#include <functional>

#include "designer/set_design_file.h"

namespace designer {

// Everything an edit can change: the set, and which block is being edited.
struct DesignerState {
    BlockSetDesign design;
    int current = -1;  // index of the block in the editor; -1 for a set without blocks

    bool operator==(const DesignerState&) const = default;
};

// One step on the undo stack: the state before and after an edit. The steps of one paint
// stroke, and consecutive edits of the name, merge into one.
class DesignChange : public QUndoCommand {
public:
    enum class Merge { None, Stroke, Name };
    using Apply = std::function<void(const DesignerState&)>;

    DesignChange(Apply apply, DesignerState before, DesignerState after, const QString& text,
                 Merge merge = Merge::None, int stroke = 0);

    void undo() override { apply_(before_); }
    void redo() override { apply_(after_); }
    int id() const override { return merge_ == Merge::None ? -1 : int(merge_); }
    bool mergeWith(const QUndoCommand* other) override;

private:
    Apply apply_;
    DesignerState before_, after_;
    Merge merge_;
    int stroke_;
};

}  // namespace designer
