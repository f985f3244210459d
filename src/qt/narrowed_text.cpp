#include "qt/narrowed_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "qt/style.h"

namespace qtfront {

namespace {

// The least narrowing a reader still takes in at a glance, against the face the windows were
// laid out for. A wider face may narrow a text further, by as much as it is wider.
double narrowestFor(const QFont& font) { return 0.7 / widthOverDesignedFace(font); }

// The width a drawing is laid out in to land on `width` pixels once narrowed.
int widenedWidth(int width, double narrowing) { return int(std::ceil(width / narrowing)); }

}  // namespace

double narrowingToFit(const QFont& font, const QString& text, int room) {
    if (text.isEmpty() || room <= 0) return 1.0;
    const int needed = QFontMetrics(font).horizontalAdvance(text);
    if (needed <= room) return 1.0;
    return std::max(narrowestFor(font), double(room) / needed);
}

double narrowingToFitLines(const QFont& font, const QString& text, int flags, QSize room) {
    if (text.isEmpty() || room.isEmpty()) return 1.0;
    const QFontMetrics metrics(font);
    const auto fits = [&](double narrowing) {
        const int width = widenedWidth(room.width(), narrowing);
        const QRect lines = metrics.boundingRect(QRect(0, 0, width, room.height()), flags, text);
        return lines.width() <= width && lines.height() <= room.height();
    };
    if (fits(1.0)) return 1.0;
    const double narrowest = narrowestFor(font);
    if (!fits(narrowest)) return narrowest;
    // The least narrowing at which the lines fit, to within half a pixel of their width.
    double fitting = narrowest, tooWide = 1.0;
    while ((tooWide - fitting) * room.width() > 0.5) {
        const double between = (fitting + tooWide) / 2;
        (fits(between) ? fitting : tooWide) = between;
    }
    return fitting;
}

QRect narrowPainterTo(QPainter& painter, const QRect& area, double narrowing) {
    if (narrowing >= 1.0) return area;
    painter.translate(area.left(), 0);
    painter.scale(narrowing, 1.0);
    painter.translate(-area.left(), 0);
    return QRect(area.left(), area.top(), widenedWidth(area.width(), narrowing), area.height());
}

}  // namespace qtfront
