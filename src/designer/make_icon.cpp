// Writes the designer's desktop icon into an icon-theme tree:
//   brixel-designer-icon OUTPUT_DIR ICON_NAME SIZE...
#include <QGuiApplication>

#include "designer/designer_icon.h"
#include "qt/icon_theme.h"

int main(int argc, char* argv[]) {
    // The pencil is painted with Qt, which wants an application, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return qtfront::writeIconTheme(argc, argv, designer::designerIconImage, designer::designerIconSvg());
}
