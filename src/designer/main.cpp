// brixel-designer: the Brixel Block Set Designer, where players draw their own figures.
#include <QApplication>
#include <cstdlib>
#include <string>

#include "app/build_config.h"
#include "app/data_folder.h"
#include "blocksets/player_block_set_folder.h"
#include "designer/designer_window.h"
#include "qt/close_on_signals.h"

int main(int argc, char** argv) {
    // A logout or a `kill` closes the window as its close box does: unsaved changes are asked
    // about, and a second signal ends the designer without waiting for the answer.
    qtfront::CloseOnSignals closeOnSignals;
    QApplication application(argc, argv);
    QApplication::setApplicationName("Brixel Block Set Designer");
    QApplication::setDesktopFileName(QString(app::DesktopId) + ".designer");
    // The shipped sets lie where the game finds them: beside the program in the build tree,
    // in the shared data folder when installed.
    const std::filesystem::path gameFolder =
        app::gameDataFolder(QApplication::applicationDirPath().toStdString(), app::InstalledDataFolder);
    designer::DesignerWindow window(
        gameFolder, blocksets::playerBlockSetFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) window.openFile(arguments.at(1));
    window.show();
    closeOnSignals.deliverTo([&window] { window.close(); });
    return application.exec();
}
