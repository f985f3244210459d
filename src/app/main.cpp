// The program entry: the Qt application, the real message loop and the game's seven windows.
#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QScreen>
#include <chrono>
#include <cstdlib>
#include <utility>

#include "app/artwork.h"
#include "app/program.h"
#include "app/settings_store.h"
#include "qt/control_widgets.h"
#include "qt/help_window.h"
#include "qt/qt_event_loop.h"
#include "qt/sdl_sound.h"
#include "qt/style.h"

namespace {

tk::ScreenInfo screenInfo() {
    tk::ScreenInfo info;
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        info.width = primary->geometry().width();
        info.height = primary->geometry().height();
        info.depth = primary->depth();
    }
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->availableGeometry();
        info.monitors.push_back({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    }
    return info;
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
    // First of all: the sound libraries then load and the audio device opens on a thread of
    // their own while the windows are made.
    sound::SoundDevices sound = qtfront::makeSoundDevices();
    QApplication application(argc, argv);
    QApplication::setApplicationName("Brixel");
    useButtonFacePalette(application);
    QApplication::setWindowIcon(QIcon(qtfront::pixmapFor(app::artwork::logo(), nullptr)));

    tk::Application game;
    qtfront::QtEventLoop loop(game);
    qtfront::HelpWindow help;
    const app::ProgramServices services{
        loop,
        game,
        screenInfo(),
        QCoreApplication::applicationDirPath().toStdString(),
        app::SettingsStore::defaultPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
        std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()),
        std::move(sound),
        &help};

    int status = 0;
    {
        app::Program program(services);
        for (tk::Form* form : program.forms()) loop.attach(*form);
        if (program.start() && !loop.terminated()) status = QApplication::exec();
        program.finish();
        // A fatal error (a missing or damaged block set) ends the program as a failure.
        if (program.Form1.FatalError) status = 1;
    }
    return status;
}
