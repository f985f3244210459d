// brixel-designer: the Brixel Block Set Designer, where players draw their own figures.
#include <QApplication>
#include <QFile>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/build_config.h"
#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/window_sizes.h"
#include "blocksets/block_set_folders.h"
#include "blocksets/player_block_set_folder.h"
#include "designer/designer_window.h"
#include "qt/application_zoom.h"
#include "qt/close_on_signals.h"
#include "qt/display_check.h"
#include "store/settings_store.h"

int main(int argc, char** argv) {
    // --help, --version and a wrong command line are answered before any display is needed.
    const app::CommandLineRequest request =
        app::parseCommandLine("brixel-designer", app::FileArgument::Optional, app::argumentsAfterName(argc, argv));
    if (const auto status = app::answerCommandLine(request, "brixel-designer", app::designerUsage()))
        return *status;
    // A logout or a `kill` closes the window as its close box does: unsaved changes are asked
    // about, and a later signal ends the designer without waiting for the answer.
    qtfront::CloseOnSignals closeOnSignals;
    // The toolkit would read its options after "--" too, where a file name may look like one.
    int toolkitArgc = 1;
    while (toolkitArgc < argc && std::strcmp(argv[toolkitArgc], "--") != 0) ++toolkitArgc;
    qtfront::DisplayCheck displayCheck(toolkitArgc, argv);
    QApplication application(toolkitArgc, argv);
    displayCheck.displayOpened();
    QApplication::setApplicationName("Brixel Block Set Designer");
    QApplication::setDesktopFileName(QString(app::DesktopId) + ".designer");
    // The size the game's windows are shown at, which the player chose there: the designer's
    // text and pictures follow it.
    const int stored = app::SettingsStore(app::SettingsStore::defaultPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")))
                           .ReadInteger("", "Zoom", 100);
    const tk::Zoom zoom{app::offersWindowSize(stored) ? stored : 100};
    qtfront::showApplicationAt(zoom);
    // The shipped sets lie where the game finds them: beside the program in the build tree,
    // in the shared data folder when installed.
    const std::filesystem::path gameFolder =
        app::gameDataFolder(QApplication::applicationDirPath().toStdString(), app::InstalledDataFolder);
    designer::DesignerWindow window(
        gameFolder, blocksets::sharedBlockSetFolders(std::getenv("XDG_DATA_DIRS")),
        blocksets::playerBlockSetFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")), zoom);
    if (request.file) window.openFile(QFile::decodeName(request.file->c_str()));
    window.show();
    closeOnSignals.deliverTo([&window] { return window.close(); });
    return application.exec();
}
