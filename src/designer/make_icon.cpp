// Draws the designer's desktop icon into PNG files, one per size: FOLDER/SIZExSIZE.png.
#include <QGuiApplication>
#include <QString>
#include <cstdio>

#include "designer/designer_icon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString file = QString("%1/%2x%2.png").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (!designer::designerIconImage(size).save(file, "PNG")) {
            std::fprintf(stderr, "%s: cannot write\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
