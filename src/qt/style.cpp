#include "qt/style.h"

#include <QApplication>
#include <QPalette>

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
