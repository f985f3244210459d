/*
 * Builds the icon from one list of filled polygons and renders it twice: with QPainter into pixels
 * and as SVG text. Both renderers walk the list in order, so later shapes cover earlier ones, and
 * both move and turn the pencil shapes by the same constants. The QIcon is assembled from the
 * pixel version at several sizes.
 */
#include "designer/designer_icon.h"

#include <QPainter>
#include <QPolygonF>
#include <cstdio>
#include <vector>

#include "designer/cell_pictures.h"
#include "engine/cell_painters.h"

namespace designer {

namespace {

// The icon's shapes on a square of 64 logical units.
constexpr double kSide = 64;

struct Shape {
    std::vector<QPointF> points;
    tk::TColor fill;
    bool pencil;  // drawn turned along the pencil, with an outline
};

QPolygonF rect(double x, double y, double w, double h) {
    // QPolygonF repeats a rectangle's first corner as a fifth point; mid(0, 4) keeps the four
    // distinct ones, and both renderers close the polygon themselves.
    return QPolygonF(QRectF(x, y, w, h)).mid(0, 4);
}

std::vector<Shape> iconShapes() {
    std::vector<Shape> shapes;
    const auto add = [&](const QPolygonF& polygon, tk::TColor fill, bool pencil = false) {
        shapes.push_back({std::vector<QPointF>(polygon.begin(), polygon.end()), fill, pencil});
    };
    // The box: silver lines between white cells, an L in the default set's blue.
    constexpr double origin = 1.5, pitch = 12, cell = 11, edge = 1.5;
    // Laid down first, 5 * 12 + 1 = 61 units wide; the cells of 11 units in steps of 12 leave
    // one-unit lines of it showing.
    add(rect(origin, origin, 5 * pitch + 1, 5 * pitch + 1), tk::clSilver);
    const tk::TColor blue = tk::rgb(0x1E, 0x6F, 0xE0);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            const double left = origin + 1 + x * pitch, top = origin + 1 + y * pitch;
            // Column 1, rows 1 to 3, and column 2, row 3: four cells.
            const bool filled = (x == 1 && y >= 1 && y <= 3) || (x == 2 && y == 3);
            add(rect(left, top, cell, cell), filled ? blue : tk::clWhite);
            if (!filled) continue;
            const double right = left + cell, bottom = top + cell;
            // The highlight is a strip 1.5 units wide along the top and left; the shadow below
            // mirrors it, and the two meet on the diagonals at the top right and bottom left
            // corners.
            add(QPolygonF({{left, top}, {right, top}, {right - edge, top + edge}, {left + edge, top + edge},
                           {left + edge, bottom - edge}, {left, bottom}}),
                engine::highlightOf(blue));
            add(QPolygonF({{right, top}, {right, bottom}, {left, bottom}, {left + edge, bottom - edge},
                           {right - edge, bottom - edge}, {right - edge, top + edge}}),
                engine::shadowOf(blue));
        }
    // The pencil, pointing down to the L from the top right: body, eraser and sharpened tip.
    constexpr double length = 33, width = 8.5;
    // The pencil's tip is its origin and y is negative upwards: the body runs from -33 to -33 +
    // 25.74 = -7.26, exactly where the tip's triangle starts. The eraser is painted over the
    // body's end.
    add(rect(-width / 2, -length, width, length * 0.78), tk::rgb(0xF2, 0xB8, 0x22), true);
    add(rect(-width / 2, -length, width, length * 0.12), tk::rgb(0xE8, 0x8A, 0x9A), true);
    add(QPolygonF({{-width / 2, -length * 0.22}, {width / 2, -length * 0.22}, {0, 0}}),
        tk::rgb(0xF5, 0xDE, 0xB3), true);
    return shapes;
}

// Where the pencil's own coordinates lie on the icon.
constexpr double kPencilX = 38.5, kPencilY = 33.5, kPencilTurn = 45;
const tk::TColor kPencilLine = tk::rgb(0x40, 0x30, 0x20);

std::string hex(tk::TColor c) {
    char text[8];
    // Seven characters and the closing zero fill text exactly, as long as each channel stays
    // within 0 to 255.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", tk::redOf(c), tk::greenOf(c), tk::blueOf(c));
    return text;
}

}  // namespace

QImage designerIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / kSide, size / kSide);
    for (const Shape& shape : iconShapes()) {
        // Without save and restore the turn would add up from one pencil shape to the next.
        painter.save();
        if (shape.pencil) {
            // Moving before turning puts the tip at (38.5, 33.5) and swings the body around it,
            // clockwise to the top right.
            painter.translate(kPencilX, kPencilY);
            painter.rotate(kPencilTurn);
            painter.setPen(QPen(qColorOf(kPencilLine), 1));
        } else {
            painter.setPen(Qt::NoPen);
        }
        painter.setBrush(qColorOf(shape.fill));
        painter.drawPolygon(QPolygonF(QList<QPointF>(shape.points.begin(), shape.points.end())));
        painter.restore();
    }
    return image;
}

std::string designerIconSvg() {
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 64 64\">\n";
    char transform[96];
    std::snprintf(transform, sizeof transform, " transform=\"translate(%g %g) rotate(%g)\" stroke=\"%s\"",
                  kPencilX, kPencilY, kPencilTurn, hex(kPencilLine).c_str());
    for (const Shape& shape : iconShapes()) {
        svg += "  <polygon fill=\"" + hex(shape.fill) + "\"" + (shape.pencil ? transform : "") + " points=\"";
        for (const QPointF& point : shape.points) {
            char text[40];
            std::snprintf(text, sizeof text, "%g,%g ", point.x(), point.y());
            svg += text;
        }
        // Each point ends with a space; the last one becomes the closing quote.
        svg.back() = '"';
        svg += "/>\n";
    }
    return svg + "</svg>\n";
}

QIcon designerIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(designerIconImage(size)));
    return icon;
}

}  // namespace designer
