// Runs the front-end test classes in one application. Test functions named on the command line
// go to the class that has them, and a class none of whose functions is named does not run, so
// any one function can be run on its own.
#include <QApplication>
#include <QTest>
#include <memory>
#include <vector>

std::unique_ptr<QObject> newMainWindowTest();
std::unique_ptr<QObject> newShellDialogsTest();
std::unique_ptr<QObject> newCaptionsFitTest();
std::unique_ptr<QObject> newZoomTest();
std::unique_ptr<QObject> newKeptGameTest();

namespace {

// A test function's name, with or without a data tag after a colon.
bool isTestFunctionOf(const QObject& test, const QString& argument) {
    const QString function = argument.section(':', 0, 0);
    return !function.isEmpty() && test.metaObject()->indexOfMethod(qPrintable(function + "()")) >= 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::vector<std::unique_ptr<QObject>> tests;
    tests.push_back(newMainWindowTest());
    tests.push_back(newShellDialogsTest());
    tests.push_back(newCaptionsFitTest());
    tests.push_back(newZoomTest());
    tests.push_back(newKeptGameTest());

    const QStringList arguments = application.arguments();
    const auto namesAFunction = [&tests](const QString& argument) {
        for (const auto& test : tests)
            if (isTestFunctionOf(*test, argument)) return true;
        return false;
    };
    bool anyNamed = false;
    for (const QString& argument : arguments.mid(1)) anyNamed = anyNamed || namesAFunction(argument);

    int status = 0;
    for (const auto& test : tests) {
        // Options, and whatever names no test function (QtTest says so), go to every class.
        QStringList own{arguments.first()};
        bool ownNamed = false;
        for (const QString& argument : arguments.mid(1)) {
            const bool ours = isTestFunctionOf(*test, argument);
            ownNamed = ownNamed || ours;
            if (ours || !namesAFunction(argument)) own << argument;
        }
        if (anyNamed && !ownNamed) continue;
        status |= QTest::qExec(test.get(), own);
    }
    return status;
}
