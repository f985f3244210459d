#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QWidget>
#include <optional>

class QPainter;

#include "toolkit/controls.h"
#include "toolkit/draw_grid.h"

namespace qtfront {

// The picture for this widget's screen: the doubled drawing on high-density screens (and for
// no widget at all).
QPixmap pixmapFor(const tk::LazyPicture& picture, const QWidget* widget);
// A button's glyph: the colour of its lower left pixel is its background, left out so that the
// button's face shows there, the same whether the glyph is shown enabled or greyed out.
QPixmap glyphPixmapFor(const tk::LazyPicture& picture, const QWidget* widget);
QImage imageOf(const tk::Bitmap& bitmap);

// A panel with its bevels and background colour.
class PanelWidget : public QWidget {
public:
    PanelWidget(tk::Panel& panel, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    tk::Panel& panel_;
};

// A line along the bottom edge, or a frame.
class BevelWidget : public QWidget {
public:
    BevelWidget(tk::Bevel& bevel, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    tk::Bevel& bevel_;
};

// A group box: an etched frame with its caption on the top line, in the gap it leaves there.
// Clicking inside it tells its control.
class GroupBoxWidget : public QWidget {
public:
    GroupBoxWidget(tk::GroupBox& box, QWidget* parent);
    void setCaption(const QString& caption);
    // How much the caption is narrowed to fit the top line: 1 when it fits.
    double squeeze() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    tk::GroupBox& box_;
    QString caption_;  // with its "&" access-letter mark
    QShortcut* accessKey_ = nullptr;
};

// A label or picture that tells its control when it is clicked. A caption too wide for it is
// narrowed (see narrowed_text.h): a single line to its width, a wrapped text so that its lines
// fit its height.
class ClickableLabel : public QLabel {
public:
    ClickableLabel(tk::Control& control, QWidget* parent);
    // How much the text is narrowed: 1 when it fits.
    double squeeze() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the narrowing was last measured for, and the narrowing: a label repainted with the
    // same text, font and room is not measured again.
    struct Measured {
        QString text;
        QFont font;
        QSize room;
        bool wrapped = false;
        double narrowing = 1.0;
    };
    tk::Control& control_;
    mutable std::optional<Measured> measured_;
};

// A check box whose caption, when too wide for the room beside the box, is narrowed.
class CheckBoxWidget : public QCheckBox {
public:
    explicit CheckBoxWidget(QWidget* parent) : QCheckBox(parent) {}
    // How much the caption is narrowed: 1 when it fits.
    double squeeze() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A push button whose caption, when too wide for it, is narrowed.
class ButtonWidget : public QPushButton {
public:
    explicit ButtonWidget(QWidget* parent) : QPushButton(parent) {}
    // How much the caption is narrowed: 1 when it fits.
    double squeeze() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A drop-down list whose chosen text, when too wide for its field, is narrowed.
class ComboBoxWidget : public QComboBox {
public:
    explicit ComboBoxWidget(QWidget* parent) : QComboBox(parent) {}
    // How much the chosen text is narrowed: 1 when it fits, and always for an editable box,
    // whose text is the player's to scroll through.
    double squeeze() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the chosen text is drawn, as the style draws it.
    QRect textArea(const QStyleOptionComboBox& option) const;
};

// Shows a draw grid's backing bitmap inside its frame; repaints only what the grid painted.
class GridWidget : public QWidget {
public:
    GridWidget(tk::DrawGrid& grid, QWidget* parent);
    void contentChanged();
    void layOut();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect contentArea() const;
    void drawFrame(QPainter& p) const;
    tk::DrawGrid& grid_;
    QScrollBar* scrollBar_ = nullptr;
};

// The up and down arrows of an edit box.
class UpDownWidget : public QWidget {
public:
    UpDownWidget(tk::UpDown& upDown, QWidget* parent);

private:
    tk::UpDown& upDown_;
};

}  // namespace qtfront
