// The widgets that show each kind of control, and how the player's input reaches the models.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include "qt/control_widgets.h"
#include "qt/form_window.h"

namespace qtfront {

// Turns one control of the form model into a Qt widget and wires the widget's signals back to that
// model, calling itself for nested controls so that a whole subtree comes from one call. Each
// widget built is entered in two maps, control to widget and widget to control, which later
// lookups in either direction depend on. Signals that Qt also emits for changes made by code are
// ignored while updating_ is set, so bringing a widget in step with its model is not mistaken for
// input. The handlers hold references to the models, so a model must outlive any signal its widget
// can still send.
QWidget* FormWindow::build(tk::Control& control, QWidget* parent) {
    QWidget* w = nullptr;
    // Stays null for a kind whose children are not built by the loop at the end; panels, group
    // boxes and tab sheets set it to their own widget.
    QWidget* childParent = nullptr;
    switch (control.kind()) {
    case tk::ControlKind::Panel:
        w = childParent = new PanelWidget(static_cast<tk::Panel&>(control), zoom_, parent);
        break;
    case tk::ControlKind::Label: {
        auto* label = new ClickableLabel(control, parent);
        label->setWordWrap(static_cast<tk::Label&>(control).wordWrap);
        // Without this Qt guesses the format, and a caption that looks like markup would be
        // rendered as rich text instead of shown literally.
        label->setTextFormat(Qt::PlainText);
        w = label;
        break;
    }
    case tk::ControlKind::Image: w = new ClickableLabel(control, parent); break;
    case tk::ControlKind::Bevel: w = new BevelWidget(static_cast<tk::Bevel&>(control), zoom_, parent); break;
    case tk::ControlKind::GroupBox:
        w = childParent = new GroupBoxWidget(static_cast<tk::GroupBox&>(control), zoom_, parent);
        break;
    case tk::ControlKind::Button: {
        auto& model = static_cast<tk::Button&>(control);
        auto* button = new ButtonWidget(parent);
        button->setAutoDefault(false);
        button->setDefault(model.isDefault);
        connect(button, &QPushButton::clicked, this, [&model] { model.press(); });
        w = button;
        break;
    }
    case tk::ControlKind::SpeedButton: {
        auto* button = new QToolButton(parent);
        button->setAutoRaise(true);
        // Clicking the button leaves the keyboard focus where it is, so an edit being typed in
        // does not finish because of the click.
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        connect(button, &QToolButton::clicked, this, [&control] { control.click(); });
        w = button;
        break;
    }
    case tk::ControlKind::Edit: {
        auto& model = static_cast<tk::Edit&>(control);
        auto* edit = new QLineEdit(parent);
        // textEdited is emitted for typing but not for setText, so this handler needs no updating_
        // check.
        connect(edit, &QLineEdit::textEdited, this,
                [&model](const QString& text) { model.setText(text.toStdString()); });
        // The focus leaves after an edit. Qt says so also while a window is taken down after
        // its form, so the model hears of it only while its form stands.
        connect(edit, &QLineEdit::editingFinished, this, [this, &model] {
            if (form_.observer() == this) model.leave();
        });
        w = edit;
        break;
    }
    case tk::ControlKind::Memo: {
        auto* memo = new QTextEdit(parent);
        memo->setAcceptRichText(false);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        w = memo;
        break;
    }
    case tk::ControlKind::CheckBox: {
        auto& model = static_cast<tk::CheckBox&>(control);
        auto* box = new CheckBoxWidget(parent);
        // clicked is not emitted by setChecked, so ticking the box from code does not come back to
        // the model.
        connect(box, &QCheckBox::clicked, this, [&model](bool checked) { model.setChecked(checked); });
        w = box;
        break;
    }
    case tk::ControlKind::ComboBox: {
        auto& model = static_cast<tk::ComboBox&>(control);
        auto* combo = new ComboBoxWidget(parent);
        combo->setEditable(model.style == tk::ComboStyle::DropDown);
        connect(combo, QOverload<int>::of(&QComboBox::activated), this,
                [this, &model](int index) {
                    if (!updating_) model.choose(index);
                });
        // editTextChanged also fires when code or a chosen item changes the text, hence both the
        // updating_ check and the comparison, which drops text the model already holds.
        if (combo->isEditable())
            connect(combo, &QComboBox::editTextChanged, this, [this, &model](const QString& text) {
                if (!updating_ && text.toStdString() != model.text()) model.edit(text.toStdString());
            });
        w = combo;
        break;
    }
    case tk::ControlKind::UpDown: w = new UpDownWidget(static_cast<tk::UpDown&>(control), parent); break;
    case tk::ControlKind::TrackBar: {
        auto& model = static_cast<tk::TrackBar&>(control);
        auto* slider = new QSlider(Qt::Horizontal, parent);
        slider->setTickPosition(QSlider::TicksBelow);
        // valueChanged fires for setValue as well as for dragging, so updating_ has to be set
        // around any update from the model.
        connect(slider, &QSlider::valueChanged, this, [this, &model](int value) {
            if (!updating_) model.setPosition(value);
        });
        w = slider;
        break;
    }
    case tk::ControlKind::CheckListBox: {
        auto& model = static_cast<tk::CheckListBox&>(control);
        auto* list = new QListWidget(parent);
        connect(list, &QListWidget::currentRowChanged, this, [this, &model](int row) {
            if (!updating_ && row != model.itemIndex()) model.highlight(row);
        });
        // itemChanged reports any change to an item, its text included. toggleCheck is therefore
        // called only when the tick differs from the model's: with the entry checked and the item
        // still checked, nothing happens. The range check covers a row of -1, for an item not in
        // the list, and rows beyond the model's entries.
        connect(list, &QListWidget::itemChanged, this, [this, list, &model](QListWidgetItem* item) {
            if (updating_) return;
            const int row = list->row(item);
            const bool checked = item->checkState() == Qt::Checked;
            if (row >= 0 && row < int(model.entries().size()) && model.entries()[row].checked != checked)
                model.toggleCheck(row);
        });
        w = list;
        break;
    }
    case tk::ControlKind::PageControl: {
        auto& model = static_cast<tk::PageControl&>(control);
        auto* tabs = new QTabWidget(parent);
        tabs->setObjectName(QString::fromStdString(control.name()));
        for (tk::TabSheet* page : model.pages()) {
            // The page starts without a parent because addTab gives it one. Adding pages in model
            // order makes a tab's index equal its page's index, which changePage and
            // activePageIndex rely on.
            QWidget* pageWidget = build(*page, nullptr);
            tabs->addTab(pageWidget, QString::fromStdString(page->caption()));
        }
        // Connected after the pages are added: the first addTab makes tab 0 current and emits this
        // signal, which would otherwise reach the model as a page change.
        connect(tabs, &QTabWidget::currentChanged, this, [this, tabs, &model](int index) {
            if (updating_) return;
            model.changePage(index);
            // A refused change leaves the old page in front.
            if (model.activePageIndex() != index) {
                // Setting the index emits currentChanged again, and the flag makes that nested
                // call return at once. If the model stays on page 0 when tab 2 is clicked, the
                // tabs go back to 0 without a second changePage.
                updating_ = true;
                tabs->setCurrentIndex(model.activePageIndex());
                updating_ = false;
            }
        });
        widgets_[&control] = tabs;
        controls_[tabs] = &control;
        // Returns early because the pages were already built above, so the tabs are entered in the
        // maps here.
        return tabs;
    }
    case tk::ControlKind::TabSheet: w = childParent = new QWidget(parent); break;
    case tk::ControlKind::DrawGrid: w = new GridWidget(static_cast<tk::DrawGrid&>(control), zoom_, parent); break;
    // A form gets no widget from this function and no map entry, so a caller that uses the result
    // must allow for null.
    case tk::ControlKind::Form: return nullptr;
    }
    w->setObjectName(QString::fromStdString(control.name()));
    widgets_[&control] = w;
    controls_[w] = &control;
    // Children are built after their parent is registered, and in model order, so later siblings
    // are stacked above earlier ones where they overlap.
    if (childParent)
        for (tk::Control* child : control.children()) build(*child, childParent);
    return w;
}

}  // namespace qtfront
