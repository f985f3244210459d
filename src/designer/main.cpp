// brixel-designer: the Brixel Block Set Designer, where players draw their own figures.
#include <QApplication>
#include <cstdlib>
#include <string>

#include "app/build_config.h"
#include "app/data_folder.h"
#include "blocksets/block_set_folders.h"
#include "blocksets/player_block_set_folder.h"
#include "designer/designer_window.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Brixel Block Set Designer");
    QApplication::setDesktopFileName(QString(app::DesktopId) + ".designer");
    // The shipped sets lie where the game finds them: beside the program in the build tree,
    // in the shared data folder when installed.
    const std::filesystem::path gameFolder =
        app::gameDataFolder(QApplication::applicationDirPath().toStdString(), app::InstalledDataFolder);
    designer::DesignerWindow window(
        gameFolder, blocksets::sharedBlockSetFolders(std::getenv("XDG_DATA_DIRS")),
        blocksets::playerBlockSetFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) window.openFile(arguments.at(1));
    window.show();
    return application.exec();
}
