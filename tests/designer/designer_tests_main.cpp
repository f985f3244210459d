/*
 * Runs the designer's editing and files suites under one offscreen QApplication; the exit code is
 * nonzero if either fails.
 */
#include <QApplication>

int runDesignerEditingTests(int argc, char* argv[]);
int runDesignerFilesTests(int argc, char* argv[]);

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return runDesignerEditingTests(argc, argv) | runDesignerFilesTests(argc, argv);
}
