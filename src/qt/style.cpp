#include "qt/style.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPalette>
#include <algorithm>

namespace qtfront {

QColor toQColor(tk::TColor color) {
    const tk::TColor c = tk::resolveSystemColor(color);
    return QColor(tk::redOf(c), tk::greenOf(c), tk::blueOf(c));
}

QFont toQFont(const tk::Font& font) {
    // The classic Windows faces are not on a Linux desktop: Liberation Sans has Arial's metrics
    // and stands in for both sans-serif faces the windows ask for.
    QString family = QString::fromStdString(font.name);
    if (family == "Arial" || family == "MS Sans Serif") family = "Liberation Sans";
    QFont f(family);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(font.height > 0 ? font.height : 11);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

double widthOverDesignedFace(const QFont& font) {
    const QFontInfo face(font);
    // The face asked for is there: the windows were laid out for it.
    if (face.family() == font.family()) return 1.0;
    // The lowercase letters of Arial, and so of Liberation Sans, which has its metrics, add up to
    // 12.73 em in the regular weight and to 14.00 em in bold; the italics are as wide.
    const double designed = (font.bold() ? 14.00 : 12.73) * face.pixelSize();
    return std::max(1.0, QFontMetricsF(font).horizontalAdvance("abcdefghijklmnopqrstuvwxyz") / designed);
}

QString withoutAccessMarks(const std::string& caption) {
    QString result;
    const QString text = QString::fromStdString(caption);
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        result += text[i];
    }
    return result;
}

}  // namespace qtfront
