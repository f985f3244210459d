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

#include "qt/design_pixels.h"
#include "toolkit/controls.h"
#include "toolkit/draw_grid.h"
#include "toolkit/zoom.h"

namespace qtfront {

// The picture at the zoom on this widget's screen, drawn at the pixels it takes there; without a
// widget (a window icon) the doubled drawing, which scales down well.
QPixmap pixmapFor(const tk::LazyPicture& picture, tk::Zoom zoom, const QWidget* widget);
// A button's glyph: the colour of its lower left pixel is its background, left out so that the
// button's face shows there, the same whether the glyph is shown enabled or greyed out.
QPixmap glyphPixmapFor(const tk::LazyPicture& picture, tk::Zoom zoom, const QWidget* widget);
QImage imageOf(const tk::Bitmap& bitmap);

// The widgets below draw their own edges, each as wide as the pixel of the design it stands for
// at the zoom of their window, which they are given.

// A panel with its bevels and background colour.
class PanelWidget : public QWidget {
public:
    PanelWidget(tk::Panel& panel, const tk::Zoom& zoom, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    tk::Panel& panel_;
    const tk::Zoom& zoom_;
};

// A line along the bottom edge, or a frame.
class BevelWidget : public QWidget {
public:
    BevelWidget(tk::Bevel& bevel, const tk::Zoom& zoom, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    tk::Bevel& bevel_;
    const tk::Zoom& zoom_;
};

// A group box: an etched frame with its caption on the top line, in the gap it leaves there.
// Clicking inside it tells its control.
class GroupBoxWidget : public QWidget {
public:
    GroupBoxWidget(tk::GroupBox& box, const tk::Zoom& zoom, QWidget* parent);
    void setCaption(const QString& caption);
    // How much the caption is narrowed to fit the top line: 1 when it fits.
    double squeeze() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    tk::GroupBox& box_;
    const tk::Zoom& zoom_;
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

// Shows a draw grid's backing bitmap inside its frame; repaints only what the grid painted. The
// grid paints its cells at the pixels they take on the screen: the widget's zoom times its
// screen's pixel ratio, which the widget tells it.
class GridWidget : public QWidget {
public:
    GridWidget(tk::DrawGrid& grid, const tk::Zoom& zoom, QWidget* parent);
    void contentChanged();
    void layOut();
    // The zoom or the screen changed: the grid paints itself anew for them.
    void rescale();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the cells are shown, in the screen's pixels.
    QRect contentArea(const DesignPixels& pixels) const;
    // The scroll position in the screen's pixels.
    int scrolled() const;
    void drawFrame(QPainter& p, const DesignPixels& pixels) const;
    tk::DrawGrid& grid_;
    const tk::Zoom& zoom_;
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
