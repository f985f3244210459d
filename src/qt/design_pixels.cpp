#include "qt/design_pixels.h"

#include <QPainter>
#include <QWidget>
#include <cmath>

namespace qtfront {

DesignPixels::DesignPixels(const QWidget& widget, double zoom)
    : scale_(zoom * widget.devicePixelRatioF()), ratio_(widget.devicePixelRatioF()),
      area_(0, 0, int(std::lround(widget.width() * ratio_)), int(std::lround(widget.height() * ratio_))) {}

int DesignPixels::device(double designPixels) const { return int(std::lround(designPixels * scale_)); }

QRect DesignPixels::inset(double left, double top, double right, double bottom) const {
    return QRect(QPoint(device(left), device(top)),
                 QPoint(area_.width() - device(right) - 1, area_.height() - device(bottom) - 1));
}

QRect DesignPixels::fromWidget(const QRect& rect) const {
    if (ratio_ == 1.0) return rect;
    return QRectF(rect.x() * ratio_, rect.y() * ratio_, rect.width() * ratio_, rect.height() * ratio_).toAlignedRect();
}

QRect DesignPixels::toWidget(const QRect& screenPixels) const {
    if (ratio_ == 1.0) return screenPixels;
    const QRect& r = screenPixels;
    return QRectF(r.x() / ratio_, r.y() / ratio_, r.width() / ratio_, r.height() / ratio_).toAlignedRect();
}

void DesignPixels::ring(QPainter& painter, double left, double top, double right, double bottom,
                        const QColor& topLeft, const QColor& bottomRight, Corners corners) const {
    const QRect outer = inset(left, top, right, bottom), inner = inset(left + 1, top + 1, right + 1, bottom + 1);
    const auto band = [&painter](int l, int t, int r, int b, const QColor& color) {
        if (r >= l && b >= t) painter.fillRect(QRect(QPoint(l, t), QPoint(r, b)), color);
    };
    const auto lightEdges = [&] {
        band(outer.left(), outer.top(), outer.right(), inner.top() - 1, topLeft);
        band(outer.left(), outer.top(), inner.left() - 1, outer.bottom(), topLeft);
    };
    const auto darkEdges = [&] {
        band(outer.left(), inner.bottom() + 1, outer.right(), outer.bottom(), bottomRight);
        band(inner.right() + 1, outer.top(), outer.right(), outer.bottom(), bottomRight);
    };
    // The edges drawn last take the corners.
    if (corners == Corners::BottomRight) {
        lightEdges();
        darkEdges();
    } else {
        darkEdges();
        lightEdges();
    }
}

void DesignPixels::rowFromBottom(QPainter& painter, int line, const QColor& color) const {
    const int bottom = area_.height() - device(line), top = area_.height() - device(line + 1);
    if (bottom > top) painter.fillRect(QRect(0, top, area_.width(), bottom - top), color);
}

ScreenPixelPainting::ScreenPixelPainting(QPainter& painter, const DesignPixels& pixels) : painter_(painter) {
    painter_.save();
    if (pixels.ratio() != 1.0) painter_.scale(1 / pixels.ratio(), 1 / pixels.ratio());
}

ScreenPixelPainting::~ScreenPixelPainting() { painter_.restore(); }

}  // namespace qtfront
