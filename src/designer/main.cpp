// brixel-designer: the Brixel Block Set Designer, where players draw their own figures.
#include <QApplication>
#include <cstdlib>

#include "blocksets/player_block_set_folder.h"
#include "designer/designer_window.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Brixel Block Set Designer");
    QApplication::setDesktopFileName("brixel-designer");
    // The shipped sets lie beside the program, as they do beside the game.
    const std::filesystem::path programFolder = QApplication::applicationDirPath().toStdString();
    designer::DesignerWindow window(
        programFolder, blocksets::playerBlockSetFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) window.openFile(arguments.at(1));
    window.show();
    return application.exec();
}
