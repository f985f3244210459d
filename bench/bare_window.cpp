// The yardstick of the start-up benchmark: an empty Qt window of the main window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Bare");
    window.setFixedSize(292, 377);
    window.show();
    return QApplication::exec();
}
