// The yardstick of the start-up benchmark: a bare Qt window of the main window's size with a menu
// bar of the same three menus, and nothing else. BARE_DELAY_MS makes it sleep that long before
// it shows its window: a known delay the benchmark checks its own timing against.
// At BENCH_SIZE percent (100 when unset) it takes the main window's size at that size.
#include <QApplication>
#include <QMenuBar>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <thread>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const char* size = std::getenv("BENCH_SIZE");
    const int percent = size && std::atoi(size) > 0 ? std::atoi(size) : 100;
    QWidget window;
    window.setWindowTitle("Bare");
    auto* menuBar = new QMenuBar(&window);
    menuBar->setNativeMenuBar(false);
    for (const char* title : {"&Game", "&Options", "&Help"}) menuBar->addMenu(title)->addAction("&Item");
    const int menuHeight = menuBar->sizeHint().height();
    const int width = 292 * percent / 100, height = 357 * percent / 100;
    menuBar->setGeometry(0, 0, width, menuHeight);
    window.setFixedSize(width, height + menuHeight);
    if (const char* delay = std::getenv("BARE_DELAY_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(delay)));
    window.show();
    return QApplication::exec();
}
