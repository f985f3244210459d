// The program entry: the Qt application, the real message loop and the game's seven windows.
#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>

#include "app/build_config.h"
#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/program.h"
#include "blocksets/block_set_folders.h"
#include "blocksets/player_block_set_folder.h"
#include "flow/kept_game_file.h"
#include "qt/close_on_signals.h"
#include "qt/control_widgets.h"
#include "qt/display_check.h"
#include "qt/font_configuration.h"
#include "qt/help_window.h"
#include "qt/qt_event_loop.h"
#include "qt/sdl_sound.h"
#include "qt/style.h"
#include "qt/window_frame.h"
#include "store/settings_store.h"

namespace {

tk::ScreenInfo screenInfo() {
    tk::ScreenInfo info;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) {
        info.width = primary->geometry().width();
        info.height = primary->geometry().height();
        info.depth = primary->depth();
    }
    QList<QScreen*> screens = QGuiApplication::screens();
    std::stable_partition(screens.begin(), screens.end(), [primary](QScreen* s) { return s == primary; });
    for (QScreen* screen : screens) {
        const QRect r = screen->availableGeometry();
        info.monitors.push_back({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    }
    info.menuBarHeight = qtfront::menuBarHeight();
    info.decoration = qtfront::expectedWindowFrame();
    info.windowSystemPlacesWindows = qtfront::windowSystemPlacesWindows();
    return info;
}

// In a Wayland session that also offers X11 (XWayland) the game runs as an X11 client, where it
// can place its windows as it means to, unless the player chose a platform.
void preferX11WhereOffered() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

// The windows are drawn in the classic button-face grey their pictures are made for.
void useButtonFacePalette(QApplication& application) {
    QPalette palette = application.palette();
    const QColor face = qtfront::toQColor(tk::clBtnFace);
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::Button, face);
    application.setPalette(palette);
}

}  // namespace

int main(int argc, char* argv[]) {
    // --help, --version and a wrong command line are answered before any display is needed.
    const app::CommandLineRequest request =
        app::parseCommandLine("brixel", app::FileArgument::None, app::argumentsAfterName(argc, argv));
    if (const auto status = app::answerCommandLine(request, "brixel", app::gameUsage())) return *status;
    // A logout or a `kill` closes the game as its close box does, its settings written.
    qtfront::CloseOnSignals closeOnSignals;
    qtfront::DisplayCheck displayCheck(argc, argv);
    preferX11WhereOffered();
    // The audio thread starts now; the sound libraries load once the main window has shown.
    sound::SoundDevices sound = qtfront::makeSoundDevices();
    qtfront::FontConfigurationLoad fontConfiguration;
    QApplication application(argc, argv);
    displayCheck.displayOpened();
    fontConfiguration.wait();
    QApplication::setApplicationName("Brixel");
    QGuiApplication::setDesktopFileName(app::DesktopId);
    useButtonFacePalette(application);

    tk::Application game;
    qtfront::QtEventLoop loop(game);
    qtfront::HelpWindow help;
    loop.whenZoomChanges([&help, &game] { help.setZoom(game.zoom()); });
    const app::ProgramServices services{
        loop,
        game,
        screenInfo(),
        app::gameDataFolder(QCoreApplication::applicationDirPath().toStdString(), app::InstalledDataFolder),
        app::SettingsStore::defaultPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
        std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()),
        std::move(sound),
        &help,
        blocksets::playerBlockSetFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
        blocksets::sharedBlockSetFolders(std::getenv("XDG_DATA_DIRS")),
        flow::keptGamePath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"))};

    int status = 0;
    {
        app::Program program(services);
        loop.attachAll(program.forms());
        closeOnSignals.deliverTo([&loop] {
            loop.closeProgram();
            return true;
        });
        if (program.showMainWindow() && !loop.terminated()) {
            // What the main window's first frame does not need waits until it is on the screen.
            loop.whenMainWindowShown([&] {
                // The side panel's logo, drawn once for both.
                QApplication::setWindowIcon(QIcon(qtfront::pixmapFor(program.Form1.ImageTM.picture(), game.zoom(), nullptr)));
                // The sound libraries load on the audio thread while this one goes on.
                const auto openSound = [&] {
                    if (!loop.terminated()) program.openSoundDevices();
                };
                if (services.devices.prepare) services.devices.prepare(openSound);
                else openSound();
            });
            status = QApplication::exec();
        }
        // A fatal error (a missing or damaged block set) ends the program as a failure.
        if (program.Form1.FatalError) status = 1;
        // The settings are written first as the program finishes; the sound then has what is
        // left of half a second to end. Should it be stuck in its library, the program ends
        // without it.
        if (services.devices.endBy)
            services.devices.endBy(std::chrono::steady_clock::now() + std::chrono::milliseconds(500), [status] {
                std::fflush(nullptr);
                std::_Exit(status);
            });
        program.finish();
    }
    return status;
}
