#pragma once
#include <QColor>
#include <QRect>

class QPainter;
class QWidget;

namespace qtfront {

// The design's pixels on a widget shown at a zoom, on a screen of any pixel ratio. A pixel of
// the design covers zoom x ratio pixels of the screen, and every distance in from an edge of the
// widget is rounded to whole screen pixels on its own: a one-pixel line of the design is a sharp
// band as wide as its pixel covers, and lines that meet in the design meet at every size. At
// 100 % on a screen of ratio 1 this is the design pixel for pixel.
class DesignPixels {
public:
    // Which edges' colour a ring's top-right and bottom-left corners take.
    enum class Corners { TopLeft, BottomRight };

    DesignPixels(const QWidget& widget, double zoom);

    // Screen pixels per pixel of the widget's coordinates.
    double ratio() const { return ratio_; }
    // The widget's area in screen pixels.
    QRect area() const { return area_; }
    // The area less these many pixels of the design along each edge.
    QRect inset(double left, double top, double right, double bottom) const;
    // A rectangle of the widget's coordinates in screen pixels, covering every pixel it touches,
    // and back.
    QRect fromWidget(const QRect& rect) const;
    QRect toWidget(const QRect& screenPixels) const;

    // The painting below is done in screen pixels: see ScreenPixelPainting.
    // A ring one pixel of the design wide, its outer edges these many pixels of the design in
    // from the widget's edges, drawn as the design's one-pixel 3D edge: `topLeft` along the top
    // and left, `bottomRight` along the bottom and right.
    void ring(QPainter& painter, double left, double top, double right, double bottom, const QColor& topLeft,
              const QColor& bottomRight, Corners corners) const;
    void ring(QPainter& painter, double inset, const QColor& topLeft, const QColor& bottomRight,
              Corners corners) const {
        ring(painter, inset, inset, inset, inset, topLeft, bottomRight, corners);
    }
    // The band of the design's `line`-th pixel row up from the widget's bottom edge, 0 the last.
    void rowFromBottom(QPainter& painter, int line, const QColor& color) const;

private:
    int device(double designPixels) const;

    double scale_;  // screen pixels per pixel of the design
    double ratio_;
    QRect area_;
};

// Turns a widget's painter to the screen's pixels while it lives.
class ScreenPixelPainting {
public:
    ScreenPixelPainting(QPainter& painter, const DesignPixels& pixels);
    ~ScreenPixelPainting();
    ScreenPixelPainting(const ScreenPixelPainting&) = delete;
    ScreenPixelPainting& operator=(const ScreenPixelPainting&) = delete;

private:
    QPainter& painter_;
};

}  // namespace qtfront
