/*
 * Carries out the state changes of the controls and tells observers and handlers about them. A
 * setter stores the new state first, then reports it through changed(), and some also run the
 * program's handler; the methods for user actions go through the setters and add the events that
 * these leave out. An edit box and its arrows point at each other, and the number is read from the
 * text whenever it is needed, so typing needs no extra bookkeeping.
 */
#include "toolkit/controls.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/form.h"

namespace tk {

namespace {

// Walks the whole tree below the control, since arrows may sit inside nested panels or pages. The
// cast relies on the kind tag.
void showUpDownPositions(Control& control) {
    for (Control* child : control.children()) {
        if (child->kind() == ControlKind::UpDown) static_cast<UpDown*>(child)->showPosition();
        showUpDownPositions(*child);
    }
}

}  // namespace

Button::Button(Control* parent, std::string name)
    : Control(ControlKind::Button, parent, std::move(name)) {
    setTabStop(true);
}

void Button::press() {
    if (!enabled() || !visible()) return;
    // Has to come before the click; correcting a text can itself run that edit box's onChange.
    if (Form* f = form()) showUpDownPositions(*f);
    click();
    // Read after the click, so a handler may still set or clear the result.
    if (modalResult != ModalResult::None)
        if (Form* f = form()) f->setModalResult(modalResult);
}

Edit::Edit(Control* parent, std::string name) : Control(ControlKind::Edit, parent, std::move(name)) {
    setColor(clWindow);
    setTabStop(true);
}

// The early return also ends recursion when an onChange handler sets the same text again.
void Edit::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    changed(Change::Text);
    if (onChange) onChange();
}

void Edit::leave() {
    if (upDown_) upDown_->showPosition();
}

void Edit::setReadOnly(bool readOnly) {
    if (readOnly == readOnly_) return;
    readOnly_ = readOnly;
    changed(Change::State);
}

void CheckBox::setChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    changed(Change::State);
    click();
}

void ComboBox::setItems(const std::vector<std::string>& items) {
    items_ = items;
    // An index that still fits is kept, even if another item now stands there; the text is left as
    // it was.
    if (itemIndex_ >= int(items_.size())) itemIndex_ = -1;
    changed(Change::Items);
}

void ComboBox::setItemIndex(int index) {
    if (index < -1 || index >= int(items_.size())) index = -1;
    itemIndex_ = index;
    if (index >= 0) text_ = items_[index];
    else if (style == ComboStyle::DropDownList) text_.clear();
    changed(Change::State);
}

void ComboBox::setText(const std::string& text) {
    text_ = text;
    itemIndex_ = -1;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == text) itemIndex_ = int(i);
    changed(Change::State);
}

void ComboBox::choose(int index) {
    setItemIndex(index);
    if (onChange) onChange();
}

void ComboBox::edit(const std::string& text) {
    setText(text);
    if (onChange) onChange();
}

UpDown::UpDown(Control* parent, std::string name, Edit* associate)
    : Control(ControlKind::UpDown, parent, std::move(name)), associate_(associate) {
    if (associate_) associate_->upDown_ = this;
}

// An edit box that outlives its arrows no longer reaches them.
UpDown::~UpDown() {
    // Arrows created later for the same edit box may have taken over the link, which must then
    // stay.
    if (associate_ && associate_->upDown_ == this) associate_->upDown_ = nullptr;
}

// A reversed range shrinks to min alone, as std::clamp needs ordered bounds. The stored position
// may lie outside until position() clamps it.
void UpDown::setRange(int min, int max) {
    min_ = min;
    max_ = max < min ? min : max;
    changed(Change::State);
}

int UpDown::position() const {
    int value = position_;
    if (associate_) {
        const std::string& t = associate_->text();
        char* end = nullptr;
        const long parsed = std::strtol(t.c_str(), &end, 10);
        // Only a text that is a number to its end counts; "" or "12a" falls back to the stored
        // position. The first clamp makes the long fit an int: with a range of 0 to 100, "250"
        // gives 100.
        if (!t.empty() && end && *end == '\0') value = int(std::clamp<long>(parsed, -1000000, 1000000));
    }
    return std::clamp(value, min_, max_);
}

void UpDown::setPosition(int position) {
    position_ = std::clamp(position, min_, max_);
    if (associate_) associate_->setText(std::to_string(position_));
    changed(Change::State);
}

void UpDown::stepBy(int delta) {
    stepping_ = true;
    // Steps from the number in the edit box: "7" with a delta of 1 becomes 8. The flag is down
    // again before onClick runs.
    setPosition(position() + delta);
    stepping_ = false;
    click();
}

void TrackBar::setRange(int min, int max) {
    min_ = min;
    max_ = max < min ? min : max;
    // May move the position without running onChange.
    position_ = std::clamp(position_, min_, max_);
    changed(Change::State);
}

void TrackBar::setPosition(int position) {
    // Clamping before comparing means that asking for 15 at the end of a 0 to 10 range changes
    // nothing and runs no handler.
    position = std::clamp(position, min_, max_);
    if (position == position_) return;
    position_ = position;
    changed(Change::State);
    if (onChange) onChange();
}

void CheckListBox::setEntries(const std::vector<Entry>& entries) {
    entries_ = entries;
    if (itemIndex_ >= int(entries_.size())) itemIndex_ = -1;
    changed(Change::Items);
}

void CheckListBox::setChecked(int index, bool checked) {
    if (index < 0 || index >= int(entries_.size())) return;
    entries_[index].checked = checked;
    changed(Change::Items);
}

void CheckListBox::setItemIndex(int index) {
    if (index < -1 || index >= int(entries_.size())) index = -1;
    itemIndex_ = index;
    changed(Change::State);
}

void CheckListBox::highlight(int index) {
    setItemIndex(index);
    click();
}

void CheckListBox::toggleCheck(int index) {
    if (index < 0 || index >= int(entries_.size())) return;
    setChecked(index, !entries_[index].checked);
    if (onClickCheck) onClickCheck();
}

std::vector<TabSheet*> PageControl::pages() {
    std::vector<TabSheet*> result;
    for (Control* c : children())
        if (c->kind() == ControlKind::TabSheet) result.push_back(static_cast<TabSheet*>(c));
    return result;
}

void PageControl::setActivePageIndex(int index) {
    if (index == activePage_) return;
    activePage_ = index;
    changed(Change::State);
}

void PageControl::changePage(int index) {
    if (index == activePage_) return;
    // Without an onChanging handler the change is allowed; a refusal leaves the page as it was and
    // skips onChange.
    if (onChanging && !onChanging()) return;
    setActivePageIndex(index);
    if (onChange) onChange();
}

}  // namespace tk
