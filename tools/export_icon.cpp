// Writes the game's desktop icon, drawn from its logo, into an icon-theme tree:
//   export_icon OUTPUT_DIR ICON_NAME SIZE...
// gives OUTPUT_DIR/hicolor/SIZExSIZE/apps/ICON_NAME.png for every size, and
// OUTPUT_DIR/hicolor/scalable/apps/ICON_NAME.svg.
#include "app/artwork/artwork.h"
#include "qt/control_widgets.h"
#include "qt/icon_theme.h"

int main(int argc, char* argv[]) {
    return qtfront::writeIconTheme(
        argc, argv, [](int size) { return qtfront::imageOf(app::artwork::icon(size)).copy(); },
        app::artwork::iconSvg());
}
