/*
 * Keeps the control tree and the properties shared by all controls. A setter stores a value that
 * really differs and then reports it through changed(), which climbs to the form at the top of the
 * tree and notifies it. The tree holds plain pointers and owns none of the controls.
 */
#include "toolkit/control.h"

#include <algorithm>

#include "toolkit/form.h"

namespace tk {

Control::Control(ControlKind kind, Control* parent, std::string name)
    : kind_(kind), parent_(parent), name_(std::move(name)) {
    if (parent_) {
        parent_->children_.push_back(this);
        // The parent's font is copied once, so a later change to it does not reach existing
        // children.
        font_ = parent_->font_;
    }
}

Control::~Control() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // Children that outlive their parent become roots, so they neither climb through a destroyed
    // parent nor try to leave its list.
    for (Control* child : children_) child->parent_ = nullptr;
}

// Null when the topmost control is not a form; changes made in such a tree are stored but reported
// to nobody.
Form* Control::form() {
    Control* c = this;
    while (c->parent_) c = c->parent_;
    return c->kind_ == ControlKind::Form ? static_cast<Form*>(c) : nullptr;
}

void Control::changed(Change change) {
    if (Form* f = form()) f->notifyChanged(*this, change);
}

void Control::setBounds(int left, int top, int width, int height) {
    const Rect r{left, top, left + width, top + height};
    if (r == bounds_) return;
    bounds_ = r;
    changed(Change::Geometry);
}

void Control::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    changed(Change::Visible);
}

void Control::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    changed(Change::Enabled);
}

void Control::setCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    changed(Change::Text);
}

void Control::setFont(const Font& font) {
    if (font == font_) return;
    font_ = font;
    changed(Change::Font);
}

// Sets both styles at once, so asking for bold alone also clears italic.
void Control::setFontStyle(bool bold, bool italic) {
    Font f = font_;
    f.bold = bold;
    f.italic = italic;
    setFont(f);
}

void Control::setColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    changed(Change::Color);
}

void Control::setAlignment(Alignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    changed(Change::Text);
}

void Control::setTabStop(bool tabStop) {
    if (tabStop == tabStop_) return;
    tabStop_ = tabStop;
    // Tab stops have no Change value of their own and are reported as Enabled.
    changed(Change::Enabled);
}

int Control::effectiveHelpContext() const {
    for (const Control* c = this; c; c = c->parent_)
        if (c->helpContext_ != 0) return c->helpContext_;
    return 0;
}

}  // namespace tk
