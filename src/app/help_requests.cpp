// The main window's requests to the help viewer: the contents from the Help menu (F1 in the
// main window and the tool window), a numbered topic for F1 in a modal window or an open menu.
#include "app/main_window.h"

namespace app {

void TForm1::Contents1Click() {
    if (services_.helpViewer) services_.helpViewer->showContents(services_.application.helpFile);
}

void TForm1::showHelpTopic(int context) {
    if (services_.helpViewer) services_.helpViewer->showTopic(services_.application.helpFile, context);
}

}  // namespace app
