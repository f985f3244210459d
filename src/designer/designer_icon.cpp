#include "designer/designer_icon.h"

#include <QPainter>
#include <QPainterPath>

#include "designer/cell_pictures.h"

namespace designer {

QImage designerIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // An L of four cells, the figure players draw first, in the default set's blue.
    engine::CellMatrix cells{};
    cells[1][1] = cells[1][2] = cells[1][3] = cells[2][3] = true;
    const int cellSize = std::max(2, (size - 6) / 5 - 1);
    const QImage box = cellPicture(cells, tk::rgb(0x1E, 0x6F, 0xE0), cellSize, CellBackground::Board);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage((size - box.width()) / 2, (size - box.height()) / 2, box);

    // The pencil, from the top right down to its point over the box.
    painter.translate(size * 0.60, size * 0.52);
    painter.rotate(45);
    const double length = size * 0.52, width = size * 0.13;
    painter.setPen(QPen(QColor(0x40, 0x30, 0x20), std::max(1.0, size / 48.0)));
    painter.setBrush(QColor(0xF2, 0xB8, 0x22));
    painter.drawRect(QRectF(-width / 2, -length, width, length * 0.78));
    painter.setBrush(QColor(0xE8, 0x8A, 0x9A));
    painter.drawRect(QRectF(-width / 2, -length, width, length * 0.12));
    QPainterPath point;
    point.moveTo(-width / 2, -length * 0.22);
    point.lineTo(width / 2, -length * 0.22);
    point.lineTo(0, 0);
    point.closeSubpath();
    painter.setBrush(QColor(0xF5, 0xDE, 0xB3));
    painter.drawPath(point);
    return image;
}

QIcon designerIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(designerIconImage(size)));
    return icon;
}

}  // namespace designer
