// The Preferences dialog, the About box and the help on the real windows: F1 in the main window,
// in an open menu and in the dialogs, and the help window itself.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "app/help_viewer.h"
#include "app/program.h"
#include "qt/form_window.h"
#include "qt/help_window.h"
#include "qt/qt_event_loop.h"

namespace {

class RecordingHelp : public app::HelpViewer {
public:
    void showContents(const std::string&) override { requests << "contents"; }
    void showTopic(const std::string&, int context) override { requests << QString::number(context); }
    QStringList requests;
};

// Runs `act` once the form is up as the active modal window, as a player sees it, then closes
// the form if `act` did not (also when a failed check left `act` early).
void whileModal(tk::Form& form, std::function<void()> act) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, &form, act] {
        const QWidget* active = QApplication::activeWindow();
        if (!form.modal() || !active || active->objectName().toStdString() != form.name()) return;
        poll->stop();
        poll->deleteLater();
        act();
        if (form.modal() && form.modalResult() == tk::ModalResult::None) form.close();
    });
    poll->start();
}

}  // namespace

class ShellDialogsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;

    struct ShownProgram {
        ShownProgram(const QTemporaryDir& folder, app::HelpViewer* help)
            : services{loop, game, tk::ScreenInfo{1024, 768, 24, {{0, 0, 1024, 768}}},
                       folder.path().toStdString(), (folder.path() + "/Brixel.ini").toStdString(), 1, {}, help},
              program(services) {
            loop.attachAll(program.forms());
        }
        ~ShownProgram() { program.finish(); }
        qtfront::FormWindow* windowOf(const tk::Form& form) { return loop.windowOf(form); }

        tk::Application game;
        qtfront::QtEventLoop loop{game};
        app::ProgramServices services;
        app::Program program;
    };

private slots:
    void init() { QFile::copy(BRIXEL_DATA_DIR "/4-block.bxs", folder_.path() + "/4-block.bxs"); }

    void thePreferencesDialogTakesThePlayersChoices() {
        ShownProgram shown(folder_, nullptr);
        app::Program& program = shown.program;
        QVERIFY(program.start());
        whileModal(program.Form5, [&] {
            qtfront::FormWindow* dialog = shown.windowOf(program.Form5);
            QCOMPARE(dialog->windowTitle(), QString("Preferences"));
            QCOMPARE(dialog->pos(), QPoint(200, 107));
            QCOMPARE(dialog->findChild<QWidget*>("client")->size(), QSize(355, 205));
            QCOMPARE(dialog->findChild<QWidget*>("GroupBox1")->accessibleName(), QString("Music"));
            auto* file = dialog->findChild<QLineEdit*>("EditMIDI");
            QVERIFY(file->isReadOnly());
            QVERIFY(file->text().endsWith("/Music.mid"));
            auto* speed = dialog->findChild<QSlider*>("TrackBar1");
            QCOMPARE(speed->minimum(), 0);
            QCOMPARE(speed->maximum(), 15);
            QCOMPARE(speed->tickInterval(), 1);
            QCOMPARE(speed->value(), 10);
            speed->setFocus();
            QTest::keyClick(speed, Qt::Key_End);
            QTest::mouseClick(dialog->findChild<QCheckBox*>("CheckBox2"), Qt::LeftButton);
            QTest::keyClick(speed, Qt::Key_Return);  // the default button
        });
        program.Form1.Preferences1Click();
        QCOMPARE(int(program.Form1.DropDelay), 15);
        QVERIFY(program.Form1.Resample);
        QVERIFY(!program.Form1.DAOxyg);
    }

    void f1AsksForTheContentsInTheMainWindowAndForTopic40InAnOpenMenu() {
        RecordingHelp help;
        ShownProgram shown(folder_, &help);
        QVERIFY(shown.program.start());
        qtfront::FormWindow* window = shown.windowOf(shown.program.Form1);
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QTest::keyClick(window, Qt::Key_F1);
        QCOMPARE(help.requests, QStringList{"contents"});

        QMenu* optionsMenu = window->menuBar()->actions().at(1)->menu();
        optionsMenu->popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(optionsMenu));
        QTest::keyClick(optionsMenu, Qt::Key_Down);
        QTest::keyClick(optionsMenu, Qt::Key_F1);
        QCOMPARE(help.requests, (QStringList{"contents", "40"}));
        QVERIFY(!optionsMenu->isVisible());
    }

    void f1InADialogAsksForTheTopicOfTheFocusedControl() {
        RecordingHelp help;
        ShownProgram shown(folder_, &help);
        app::Program& program = shown.program;
        QVERIFY(program.start());

        whileModal(program.Form4, [&] {
            QTest::keyClick(shown.windowOf(program.Form4), Qt::Key_F1);
        });
        program.Form1.Bestresults1Click();

        whileModal(program.Form6, [&] {
            qtfront::FormWindow* about = shown.windowOf(program.Form6);
            QTest::keyClick(about, Qt::Key_F1);
            auto* memo = about->findChild<QTextEdit*>("Memo1");
            memo->setFocus();
            QTest::keyClick(memo, Qt::Key_F1);
            QTest::keyClick(memo, Qt::Key_Return);  // Enter adds no line: it presses OK
        });
        program.Form1.About1Click();
        QCOMPARE(help.requests, (QStringList{"30", "70", "60"}));
        QVERIFY(!program.Form6.visible());
    }

    void theHelpWindowOpensAtItsTopicAndTellsOfAMissingFile() {
        qtfront::HelpWindow help;
        const std::string file = BRIXEL_DATA_DIR "/Brixel.hlp";
        help.showTopic(file, 30);
        QWidget* window = help.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QString("Brixel Help"));
        QTextBrowser* page = help.browser();
        QCOMPARE(page->source().fragment(), QString("30"));
        QCOMPARE(page->documentTitle(), QString("Brixel Help"));
        // The topic is at the top of the view, its first words just below its heading.
        const QTextCursor start = page->document()->find("Every setup has its own table");
        QVERIFY(!start.isNull());
        QVERIFY(page->verticalScrollBar()->value() > 0);
        QVERIFY2(page->cursorRect(start).top() > 0 && page->cursorRect(start).top() < 80,
                 qPrintable(QString::number(page->cursorRect(start).top())));

        help.showContents(file);
        QCOMPARE(page->verticalScrollBar()->value(), 0);
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!window->isVisible());

        help.showTopic((folder_.path() + "/Nothing.hlp").toStdString(), 45);
        QVERIFY(window->isVisible());
        QVERIFY(page->toPlainText().contains("missing, empty or cannot be read"));
        help.showTopic(file, 45);
        QVERIFY(page->toPlainText().contains("Playing Brixel"));
    }

    void theHelpWindowTakesInputWhileADialogIsModal() {
        qtfront::HelpWindow help;
        ShownProgram shown(folder_, &help);
        app::Program& program = shown.program;
        QVERIFY(program.start());
        whileModal(program.Form6, [&] {
            QTest::keyClick(shown.windowOf(program.Form6), Qt::Key_F1);
            QVERIFY(QTest::qWaitForWindowExposed(help.window()));
            // Keys reach the help window the way the window system delivers them.
            QTest::keyClick(help.window()->windowHandle(), Qt::Key_Escape);
            QVERIFY(!help.window()->isVisible());
        });
        program.Form1.About1Click();
    }
};

int runShellDialogsTests(int argc, char* argv[]) {
    ShellDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "shell_dialogs_test.moc"
