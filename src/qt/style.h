#pragma once
#include <QColor>
#include <QFont>

#include "toolkit/color.h"
#include "toolkit/font.h"

namespace qtfront {

QColor toQColor(tk::TColor color);
// The form's font at its exact pixel height, with the desktop's nearest match for the family.
QFont toQFont(const tk::Font& font);
// How much wider a font sets text than the face the windows were laid out for: 1 for that face
// (or one no wider), about 1.15 for DejaVu Sans, which a desktop without it falls back to.
double widthOverDesignedFace(const QFont& font);
// A caption with its "&" access-letter marks removed, for places that cannot show them.
QString withoutAccessMarks(const std::string& caption);

}  // namespace qtfront
