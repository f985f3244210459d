#pragma once
#include <functional>
#include <string>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/picture.h"

namespace tk {

enum class BevelStyle { None, Lowered, Raised };

// A panel: a rectangle with an optional outer and inner bevel, holding other controls.
class Panel : public Control {
public:
    Panel(Control* parent, std::string name) : Control(ControlKind::Panel, parent, std::move(name)) {}
    BevelStyle bevelOuter = BevelStyle::Raised;
    BevelStyle bevelInner = BevelStyle::None;
};

class Label : public Control {
public:
    Label(Control* parent, std::string name) : Control(ControlKind::Label, parent, std::move(name)) {}
    bool wordWrap = false;
    // The control that the access letter of the caption ("&Width") gives the focus to.
    Control* focusControl = nullptr;
};

class Image : public Control {
public:
    Image(Control* parent, std::string name) : Control(ControlKind::Image, parent, std::move(name)) {}
    const LazyPicture& picture() const { return picture_; }
    void setPicture(LazyPicture picture) {
        picture_ = std::move(picture);
        changed(Change::Content);
    }

private:
    LazyPicture picture_;
};

enum class BevelShape { BottomLine, Frame };

class Bevel : public Control {
public:
    Bevel(Control* parent, std::string name) : Control(ControlKind::Bevel, parent, std::move(name)) {}
    BevelShape shape = BevelShape::BottomLine;
};

class GroupBox : public Control {
public:
    GroupBox(Control* parent, std::string name)
        : Control(ControlKind::GroupBox, parent, std::move(name)) {}
};

enum class ModalResult { None, Ok, Cancel, Yes, No };

class Button : public Control {
public:
    Button(Control* parent, std::string name);
    bool isDefault = false;  // Enter presses it
    bool isCancel = false;   // Esc presses it
    // A button with a modal result closes its modal form with that result after its click.
    ModalResult modalResult = ModalResult::None;
    // A press by the user. First every edit box with arrows in the form shows the number it
    // gives: that is the number the button's handler reads, so the player sees what it uses.
    void press();
};

// A flat button that never takes the keyboard focus; shows a glyph or a caption.
class SpeedButton : public Control {
public:
    SpeedButton(Control* parent, std::string name)
        : Control(ControlKind::SpeedButton, parent, std::move(name)) {}
    const LazyPicture& glyph() const { return glyph_; }
    bool hasGlyph() const { return !glyph_.empty(); }
    void setGlyph(LazyPicture glyph) {
        glyph_ = std::move(glyph);
        changed(Change::Content);
    }

private:
    LazyPicture glyph_;
};

class UpDown;

class Edit : public Control {
public:
    Edit(Control* parent, std::string name);
    const std::string& text() const { return text_; }
    // Sets the text as the program does; runs onChange as an edit by the user would.
    void setText(const std::string& text);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    int maxLength = 0;  // 0: unlimited; otherwise a limit in characters
    std::function<void()> onChange;
    // The keyboard focus leaves the edit box. One with arrows then shows the number they allow,
    // the number its dialog goes on to use, in place of a typed one beyond the range.
    void leave();

private:
    friend class UpDown;
    std::string text_;
    bool readOnly_ = false;
    UpDown* upDown_ = nullptr;  // the arrows bound to this edit box, if any
};

class Memo : public Control {
public:
    Memo(Control* parent, std::string name) : Control(ControlKind::Memo, parent, std::move(name)) {
        setColor(clWindow);
        setTabStop(true);
    }
    std::vector<std::string> lines;
    bool readOnly = false;
    bool wantReturns = true;
};

class CheckBox : public Control {
public:
    CheckBox(Control* parent, std::string name)
        : Control(ControlKind::CheckBox, parent, std::move(name)) {
        setTabStop(true);
    }
    bool checked() const { return checked_; }
    // Setting the state runs onClick when it changes, as a click by the user would.
    void setChecked(bool checked);
    // A click by the user toggles the state.
    void toggle() { setChecked(!checked_); }

private:
    bool checked_ = false;
};

enum class ComboStyle { DropDownList, DropDown };

class ComboBox : public Control {
public:
    ComboBox(Control* parent, std::string name)
        : Control(ControlKind::ComboBox, parent, std::move(name)) {
        setColor(clWindow);
        setTabStop(true);
    }
    ComboStyle style = ComboStyle::DropDownList;
    const std::vector<std::string>& items() const { return items_; }
    void setItems(const std::vector<std::string>& items);
    int itemIndex() const { return itemIndex_; }
    void setItemIndex(int index);  // -1 selects nothing; does not run onChange
    // The edit text of a DropDown combo box, or the chosen item's text.
    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    // A choice or an edit by the user: sets the state and runs onChange.
    void choose(int index);
    void edit(const std::string& text);
    std::function<void()> onChange;

private:
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    std::string text_;
};

// Up and down arrows bound to an edit box; position stays within min..max.
class UpDown : public Control {
public:
    UpDown(Control* parent, std::string name, Edit* associate = nullptr);
    ~UpDown() override;
    Edit* associate() const { return associate_; }
    int min() const { return min_; }
    int max() const { return max_; }
    void setRange(int min, int max);
    // The value the arrows allow: the associated edit's number clamped into min..max.
    int position() const;
    void setPosition(int position);  // also writes the associated edit's text
    // A click on an arrow by the user: steps the position and runs onClick.
    void stepBy(int delta);
    // Writes the position into the edit box when its text says another number or none.
    void showPosition() { setPosition(position()); }
    // True while an arrow click writes its new position into the edit box: the edit's change
    // handler can leave the work to the click's handler, which follows at once.
    bool stepping() const { return stepping_; }

private:
    Edit* associate_;
    int min_ = 0, max_ = 100, position_ = 0;
    bool stepping_ = false;
};

class TrackBar : public Control {
public:
    TrackBar(Control* parent, std::string name)
        : Control(ControlKind::TrackBar, parent, std::move(name)) {
        setTabStop(true);
    }
    int min() const { return min_; }
    int max() const { return max_; }
    void setRange(int min, int max);
    int position() const { return position_; }
    void setPosition(int position);
    int frequency = 1;
    int thumbLength = 15;
    std::function<void()> onChange;

private:
    int min_ = 0, max_ = 10, position_ = 0;
};

class CheckListBox : public Control {
public:
    struct Entry {
        std::string text;
        bool checked = false;
        bool operator==(const Entry&) const = default;
    };
    CheckListBox(Control* parent, std::string name)
        : Control(ControlKind::CheckListBox, parent, std::move(name)) {
        setColor(clWindow);
        setTabStop(true);
    }
    const std::vector<Entry>& entries() const { return entries_; }
    void setEntries(const std::vector<Entry>& entries);
    void setChecked(int index, bool checked);  // does not run onClickCheck
    int itemIndex() const { return itemIndex_; }
    void setItemIndex(int index);  // does not run onClick
    // What the user does: highlight an entry, tick or untick one.
    void highlight(int index);
    void toggleCheck(int index);
    std::function<void()> onClickCheck;

private:
    std::vector<Entry> entries_;
    int itemIndex_ = -1;
};

class TabSheet : public Control {
public:
    TabSheet(Control* parent, std::string name)
        : Control(ControlKind::TabSheet, parent, std::move(name)) {}
};

// Pages are the TabSheet children, in order.
class PageControl : public Control {
public:
    PageControl(Control* parent, std::string name)
        : Control(ControlKind::PageControl, parent, std::move(name)) {
        setTabStop(true);
    }
    std::vector<TabSheet*> pages();
    int activePageIndex() const { return activePage_; }
    void setActivePageIndex(int index);  // by the program: no events
    // A page change by the user: onChanging (which may refuse), the change, onChange.
    void changePage(int index);
    std::function<bool()> onChanging;  // returns whether the change is allowed
    std::function<void()> onChange;

private:
    int activePage_ = 0;
};

}  // namespace tk
