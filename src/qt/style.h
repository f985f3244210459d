#pragma once
#include <QColor>
#include <QFont>

#include "toolkit/color.h"
#include "toolkit/font.h"

namespace qtfront {

QColor toQColor(tk::TColor color);
// The form's font at its exact pixel height, with the desktop's nearest match for the family.
QFont toQFont(const tk::Font& font);
// A caption with its "&" access-letter marks removed, for places that cannot show them.
QString withoutAccessMarks(const std::string& caption);

}  // namespace qtfront
