#include "app/tool_window.h"

#include "app/app_settings.h"
#include "app/artwork.h"
#include "app/main_window.h"
#include "app/settings_store.h"

namespace app {

TToolWindow::TToolWindow(TForm1& mainWindow) : tk::Form("ToolWindow"), mainWindow_(mainWindow) {
    setCaption("Brixel Controls");
    borderStyle = tk::BorderStyle::ToolWindow;
    minimizeButton = false;
    setSize(104, 156);
    setHelpContext(45);
    setShortCutTarget(&mainWindow);

    SpeedButton1.setBounds(38, 3, 28, 28);
    SpeedButton1.setGlyph(artwork::rotateGlyph());
    SpeedButton1.setCaption("Rotate");
    SpeedButton2.setBounds(10, 31, 28, 28);
    SpeedButton2.setGlyph(artwork::leftGlyph());
    SpeedButton2.setCaption("Left");
    SpeedButton3.setBounds(38, 31, 28, 28);
    SpeedButton3.setGlyph(artwork::downGlyph());
    SpeedButton3.setCaption("Down");
    SpeedButton4.setBounds(66, 31, 28, 28);
    SpeedButton4.setGlyph(artwork::rightGlyph());
    SpeedButton4.setCaption("Right");
    SpeedButton5.setBounds(10, 59, 84, 28);
    SpeedButton5.setCaption("Space");
    Bevel1.setBounds(6, 87, 93, 6);
    Bevel1.shape = tk::BevelShape::BottomLine;
    SpeedButton6.setBounds(10, 99, 85, 25);
    SpeedButton6.setCaption("Pause");
    SpeedButton7.setBounds(10, 127, 85, 25);
    SpeedButton7.setCaption("Restart");

    // The buttons call the main window's handlers directly, not through its menu, so none of
    // them pauses the game on the way.
    SpeedButton1.onClick = [&mainWindow] { mainWindow.Rotate1.click(); };
    SpeedButton2.onClick = [&mainWindow] { mainWindow.MoveLeft1.click(); };
    SpeedButton3.onClick = [&mainWindow] { mainWindow.MoveDown1.click(); };
    SpeedButton4.onClick = [&mainWindow] { mainWindow.MoveRight1.click(); };
    SpeedButton5.onClick = [&mainWindow] { mainWindow.Drop1.click(); };
    SpeedButton6.onClick = [&mainWindow] { mainWindow.Pause1.click(); };
    SpeedButton7.onClick = [&mainWindow] { mainWindow.Restart1.click(); };

    onClose = [this](tk::CloseAction&) { FormClose(); };
}

void TToolWindow::placeBeside(const tk::Form& mainWindow, const SettingsStore& store,
                              const tk::ScreenInfo& screen) {
    const int defaultLeft = mainWindow.left() - width() - 1;
    const int defaultTop = mainWindow.top() + (mainWindow.height() - height()) / 2;
    int left = store.ReadInteger("", "TWLeft", defaultLeft);
    int top = store.ReadInteger("", "TWTop", defaultTop);
    if (!screen.reachable({left, top, left + width(), top + height()})) {
        left = defaultLeft;
        top = defaultTop;
    }
    setBounds(left, top, width(), height());
}

void TToolWindow::FormClose() { mainWindow_.ShowBrixelControls1.setChecked(false); }

void TToolWindow::showGameRunning(bool running) {
    SpeedButton5.setCaption(running ? "Drop block" : "Space");
    for (tk::SpeedButton* b : {&SpeedButton1, &SpeedButton2, &SpeedButton3, &SpeedButton4, &SpeedButton6})
        b->setEnabled(running);
}

}  // namespace app
