#pragma once
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace qtfront {

// A caption too wide for the room its control has is narrowed a little by the painter rather
// than cut off: the desktop's faces may run wider than the one the windows were laid out for.
// (A narrowed font would be one more font to load, which costs more than the few glyphs it
// draws.) A text is narrowed to no less than 70 % of the width it has in the face the windows
// were laid out for, so that it stays readable: a longer one, such as a long name of a player,
// is cut off at its end instead.

// How much a single line of `text` is narrowed to fit `room` pixels: 1 when it fits.
double narrowingToFit(const QFont& font, const QString& text, int room);

// How much word-wrapped `text` is narrowed for its lines to fit `room`, laid out with `flags`
// (alignment and Qt::TextWordWrap) at the width the narrowing gives them: 1 when they fit.
double narrowingToFitLines(const QFont& font, const QString& text, int flags, QSize room);

// Narrows what `painter` draws from here on by `narrowing`, keeping the left edge of `area` in
// place, and returns the wider rectangle to lay the drawing out in: it lands on `area`.
QRect narrowPainterTo(QPainter& painter, const QRect& area, double narrowing);

}  // namespace qtfront
