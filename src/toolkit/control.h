#pragma once
#include <functional>
#include <string>
#include <vector>

#include "toolkit/color.h"
#include "toolkit/font.h"
#include "toolkit/geometry.h"

namespace tk {

class Control;
class Form;

// What about a control changed, so that a front end can bring its widget in step.
enum class Change { Geometry, Visible, Enabled, Text, Font, Color, State, Items, Content, Focus };

class ControlObserver {
public:
    virtual ~ControlObserver() = default;
    virtual void controlChanged(Control& control, Change change) = 0;
};

enum class ControlKind {
    Form, Panel, Label, Image, Bevel, GroupBox, Button, SpeedButton, Edit, Memo, CheckBox,
    ComboBox, UpDown, TrackBar, CheckListBox, PageControl, TabSheet, DrawGrid
};

enum class Alignment { Left, Center, Right };

// The data model of one control: what the game's handlers read and set. Controls are members of
// their form and register with their parent on construction; they are neither copied nor moved.
class Control {
public:
    Control(ControlKind kind, Control* parent, std::string name);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    Control* parent() const { return parent_; }
    const std::vector<Control*>& children() const { return children_; }
    Form* form();

    // Position relative to the parent's client area, and size.
    int left() const { return bounds_.left; }
    int top() const { return bounds_.top; }
    int width() const { return bounds_.width(); }
    int height() const { return bounds_.height(); }
    Rect bounds() const { return bounds_; }
    void setBounds(int left, int top, int width, int height);
    void setLeft(int left) { setBounds(left, top(), width(), height()); }
    void setSize(int width, int height) { setBounds(left(), top(), width, height); }

    bool visible() const { return visible_; }
    void setVisible(bool visible);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);

    const Font& font() const { return font_; }
    void setFont(const Font& font);
    void setFontStyle(bool bold, bool italic = false);

    TColor color() const { return color_; }
    void setColor(TColor color);

    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);

    bool tabStop() const { return tabStop_; }
    void setTabStop(bool tabStop);
    int helpContext() const { return helpContext_; }
    void setHelpContext(int context) { helpContext_ = context; }
    // The help context of this control or of the nearest parent that has one; 0 when none has.
    int effectiveHelpContext() const;

    std::function<void()> onClick;
    void click() {
        if (onClick) onClick();
    }

protected:
    void changed(Change change);

private:
    ControlKind kind_;
    Control* parent_;
    std::string name_;
    std::vector<Control*> children_;
    Rect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    std::string caption_;
    Font font_;
    TColor color_ = clBtnFace;
    Alignment alignment_ = Alignment::Left;
    bool tabStop_ = false;
    int helpContext_ = 0;
};

}  // namespace tk
