// The Preferences dialog, the About box and the help on the real windows: F1 in the main window,
// in an open menu and in the dialogs, and the help window itself.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <functional>

#include <sys/stat.h>

#include "../core/fifo_watchdog.h"
#include "app/help_viewer.h"
#include "app/program.h"
#include "qt/form_window.h"
#include "qt/help_window.h"
#include "qt/qt_event_loop.h"
#include "qt/window_frame.h"
#include "shown_program.h"

namespace {

// Both kinds of request go into one list, contents as a word and topics as decimal numbers, so a
// test can compare the whole sequence, order included. The file name is ignored.
class RecordingHelp : public app::HelpViewer {
public:
    void showContents(const std::string&) override { requests << "contents"; }
    void showTopic(const std::string&, int context) override { requests << QString::number(context); }
    QStringList requests;
};

}  // namespace

using testing_support::ShownProgram;
using testing_support::whileModal;

// Qt Test runs the private slots in the order they are declared. The test functions share only
// folder_, so files that one of them writes there are still present for those after it, while
// program and help window are built anew in each function that needs them.
class ShellDialogsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;

private slots:
    // Qt Test calls this before each test function. QFile::copy does not overwrite, so after the
    // first call it leaves the existing file as it is.
    void init() { QFile::copy(BRIXEL_DATA_DIR "/4-block.bxs", folder_.path() + "/4-block.bxs"); }

    void thePreferencesDialogTakesThePlayersChoices() {
        ShownProgram shown(folder_, nullptr);
        app::Program& program = shown.program;
        QVERIFY(shown.start());
        // The steps are handed over before the click that opens the dialog, because they need it
        // open. The checks after the click then read what the dialog left in Form1.
        whileModal(program.Form5, [&] {
            qtfront::FormWindow* dialog = shown.windowOf(program.Form5);
            QCOMPARE(dialog->windowTitle(), QString("Preferences"));
            QCOMPARE(dialog->pos(), QPoint(200, 107));
            QCOMPARE(dialog->findChild<QWidget*>("client")->size(), QSize(355, 205));
            QCOMPARE(dialog->findChild<QWidget*>("GroupBox1")->accessibleName(), QString("Music"));
            auto* file = dialog->findChild<QLineEdit*>("EditMIDI");
            QVERIFY(file->isReadOnly());
            QVERIFY(file->text().endsWith("/Music.mid"));
            // Alt and the label's access letter take the focus to the file's name.
            QTest::keyClick(dialog, Qt::Key_M, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(), file);
            auto* speed = dialog->findChild<QSlider*>("TrackBar1");
            QCOMPARE(speed->minimum(), 0);
            QCOMPARE(speed->maximum(), 15);
            QCOMPARE(speed->tickInterval(), 1);
            QCOMPARE(speed->value(), 10);
            speed->setFocus();
            // End moves the slider from 10 to its maximum of 15, the value expected in DropDelay
            // below.
            QTest::keyClick(speed, Qt::Key_End);
            QTest::mouseClick(dialog->findChild<QCheckBox*>("CheckBox2"), Qt::LeftButton);
            QTest::keyClick(speed, Qt::Key_Return);  // the default button
        });
        program.Form1.Preferences1Click();
        // QCOMPARE wants both sides of the same type, hence the conversion to int.
        QCOMPARE(int(program.Form1.DropDelay), 15);
        QVERIFY(program.Form1.Resample);
        QVERIFY(!program.Form1.game().DAOxyg);
    }

    void theToolWindowIsAPaletteOfTheMainWindowAndAltF4ThereEndsTheGame() {
        ShownProgram shown(folder_, nullptr);
        app::Program& program = shown.program;
        QVERIFY(shown.start());
        qtfront::FormWindow* main = shown.windowOf(program.Form1);
        qtfront::FormWindow* tool = shown.windowOf(program.ToolWindow);
        QVERIFY(QTest::qWaitForWindowActive(main));
        QVERIFY(tool->isVisible());
        QCOMPARE(tool->windowType(), Qt::Tool);
        // The mask covers both buttons, so either flag alone fails the check.
        QVERIFY(!(tool->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(tool->testAttribute(Qt::WA_ShowWithoutActivating));
        // The owner is compared on the native window handles, which exist only once the windows
        // have been created, so this has to follow start().
        QCOMPARE(tool->windowHandle()->transientParent(), main->windowHandle());
        // (The offscreen platform activates every window it shows; the desktop test checks
        // that a window manager leaves the main window active.)

        // The close box only hides the tool window...
        tool->close();
        QVERIFY(!tool->isVisible());
        QVERIFY(!program.Form1.ShowBrixelControls1.checked());
        QVERIFY(!shown.loop.terminated());
        // ...but a window manager's Alt+F4 arrives as a close request while Alt is held, and
        // that is the game's Exit. (Ending the program for real would end every later test's
        // event loops too.)
        bool ended = false;
        // The handler is replaced by one that only sets a flag, which lets the test see the
        // request to end without carrying it out.
        program.Form1.onMainWindowClosed = [&ended] { ended = true; };
        // The tool window was hidden by the first close, so it is shown again to have something to
        // close.
        program.Form1.ShowBrixelControls1Click();
        QTest::keyPress(tool->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
        tool->close();
        // Alt is released again so that it does not count as held in whatever follows.
        QTest::keyRelease(tool->windowHandle(), Qt::Key_Alt);
        QVERIFY(ended);
        // An ordinary close would have cleared this check mark, as it did above. That it is still
        // set shows the second close took the other route.
        QVERIFY(program.Form1.ShowBrixelControls1.checked());
    }

    void dialogsAndMessageBoxesBelongToTheWindowThatOpensThem() {
        ShownProgram shown(folder_, nullptr);
        app::Program& program = shown.program;
        QVERIFY(shown.start());
        qtfront::FormWindow* main = shown.windowOf(program.Form1);
        whileModal(program.Form4, [&] {
            qtfront::FormWindow* dialog = shown.windowOf(program.Form4);
            QCOMPARE(dialog->windowHandle()->transientParent(), main->windowHandle());
            QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            // Qt reports a focus widget only while one of its windows is active, so the wait above
            // must come first.
            QCOMPARE(QApplication::focusWidget()->window(), dialog);
            // Centred on the main window's screen by its whole frame.
            const QRect area = main->screen()->availableGeometry();
            const QRect frame = dialog->frameGeometry();
            // This guards the next check: with a frame of no thickness, centring by the frame and
            // by the contents would give the same place and prove nothing.
            QVERIFY(frame.size() != dialog->size());
            QCOMPARE(frame.topLeft(), area.topLeft() + QPoint((area.width() - frame.width()) / 2,
                                                              (area.height() - frame.height()) / 2));
            // A message box asked now (Reset's question) belongs to the dialog, not the screen.
            QCOMPARE(shown.loop.ownerFor(), dialog);
        });
        program.Form1.Bestresults1Click();
        // With the dialog closed, the ownership of message boxes goes back to the main window.
        QCOMPARE(shown.loop.ownerFor(), main);
    }

    void f1AsksForTheContentsInTheMainWindowAndForTopic40InAnOpenMenu() {
        // Declared before the program, which is given its address, so that it is destroyed after
        // it.
        RecordingHelp help;
        ShownProgram shown(folder_, &help);
        QVERIFY(shown.start());
        qtfront::FormWindow* window = shown.windowOf(shown.program.Form1);

        QTest::keyClick(window, Qt::Key_F1);
        QCOMPARE(help.requests, QStringList{"contents"});

        // The menu is found by its position, the second in the bar, so a menu inserted before it
        // would make this test open the wrong one.
        QMenu* optionsMenu = window->menuBar()->actions().at(1)->menu();
        // popup() returns at once, where exec() would wait for the menu to close, so the test can
        // go on to send keys.
        optionsMenu->popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(optionsMenu));
        QTest::keyClick(optionsMenu, Qt::Key_Down);
        QTest::keyClick(optionsMenu, Qt::Key_F1);
        // The list still holds the first request. The extra parentheses keep the macro from
        // splitting its argument at the comma inside the braces.
        QCOMPARE(help.requests, (QStringList{"contents", "40"}));
        QVERIFY(!optionsMenu->isVisible());
    }

    void f1InADialogAsksForTheTopicOfTheFocusedControl() {
        RecordingHelp help;
        ShownProgram shown(folder_, &help);
        app::Program& program = shown.program;
        QVERIFY(shown.start());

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
        // In order: 30 from Form4, 70 from Form6 as it opens, and 60 once Memo1 has the focus.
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
        // cursorRect() is relative to the visible part of the page. The top must be above 0
        // because the heading comes first, and below 80 to count as just under it. A failure
        // prints the actual value.
        QVERIFY2(page->cursorRect(start).top() > 0 && page->cursorRect(start).top() < 80,
                 qPrintable(QString::number(page->cursorRect(start).top())));

        help.showContents(file);
        QCOMPARE(page->verticalScrollBar()->value(), 0);
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!window->isVisible());

        // The window hidden by Escape is the one shown again, now with the notice. The call after
        // it checks that a good file replaces the notice.
        help.showTopic((folder_.path() + "/Nothing.hlp").toStdString(), 45);
        QVERIFY(window->isVisible());
        QVERIFY(page->toPlainText().contains("Help is not available"));
        help.showTopic(file, 45);
        QVERIFY(page->toPlainText().contains("Playing Brixel"));
    }

    // The help window is centred on the screen's free area by its whole frame, and shorter
    // where its full height and the title bar do not fit (800 x 600).
    void theHelpWindowFitsTheScreensFreeAreaWithItsFrame() {
        const QMargins frame(1, 21, 1, 1);
        // Each fitted rectangle has the frame's top left corner but the size without the frame.
        // For 800 x 600 the framed width is 540 + 2 = 542, so x = (800 - 542) / 2 = 129. The
        // framed height of 580 + 22 = 602 does not fit, so the height becomes 600 - 22 = 578 and y
        // is 0. For 1024 x 768 it fits, and y = (768 - 602) / 2 = 83.
        const struct {
            QRect area, fitted;
        } cases[] = {
            {{0, 0, 800, 600}, {129, 0, 540, 578}},
            {{0, 0, 1024, 768}, {241, 83, 540, 580}},
            {{0, 24, 800, 576}, {129, 24, 540, 554}},  // below a panel
            {{1024, 0, 800, 600}, {1153, 0, 540, 578}},  // a second screen
        };
        for (const auto& c : cases) QCOMPARE(qtfront::fittedInArea({540, 580}, c.area, frame), c.fitted);

        qtfront::HelpWindow help;
        help.showContents(BRIXEL_DATA_DIR "/Brixel.hlp");
        QWidget* window = help.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const tk::FrameMargins expected = qtfront::expectedWindowFrame();
        const QMargins margins(expected.left, expected.top, expected.right, expected.bottom);
        // pos() includes the frame and size() does not, which is the same mix that fittedInArea
        // returns.
        QCOMPARE(QRect(window->pos(), window->size()),
                 qtfront::fittedInArea({540, 580}, window->screen()->availableGeometry(), margins));
        window->close();
    }

    void theHelpWindowShowsTheNoticeForAFileThatIsNoManualOfOurs() {
        QFile manual(BRIXEL_DATA_DIR "/Brixel.hlp");
        QVERIFY(manual.open(QIODevice::ReadOnly));
        const QByteArray ours = manual.readAll();
        QByteArray randomBytes(4096, '\0');
        // The bytes come from a formula, so every run tests the same ones: 13, then (7919 + 13) %
        // 251 = 151, and so on, in the range 0 to 250.
        for (int i = 0; i < randomBytes.size(); ++i) randomBytes[i] = char((i * 7919 + 13) % 251);
        QByteArray notUtf8 = ours;
        // The bytes FF and FE occur nowhere in valid UTF-8. The rest of the manual is kept, so the
        // encoding is the only reason to refuse it.
        notUtf8.replace("Playing Brixel", "Playing \xFF\xFExel");
        const std::pair<const char*, QByteArray> notOurs[] = {
            {"random bytes", randomBytes},
            {"other HTML", "<html><head><title>Some Help</title></head><body>Hello</body></html>"},
            {"ours, but not UTF-8", notUtf8},
        };
        qtfront::HelpWindow help;
        for (const auto& [what, bytes] : notOurs) {
            // The name matches the real manual's, so only the contents can bring up the notice.
            // Each round overwrites the same file.
            const QString path = folder_.path() + "/Brixel.hlp";
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
            // Closing writes out buffered data, so the help window reads the complete file.
            file.close();
            help.showContents(path.toStdString());
            QVERIFY2(help.browser()->toPlainText().startsWith("Help is not available"), what);
        }
        // Nor are a FIFO, a folder and a link to a device that never ends.
        const std::string fifo = (folder_.path() + "/Fifo.hlp").toStdString();
        // Opening a FIFO for reading normally waits until something opens it for writing, so a
        // viewer that simply opened this path would hang.
        QVERIFY(::mkfifo(fifo.c_str(), 0600) == 0);
        QVERIFY(QDir(folder_.path()).mkdir("Folder.hlp"));
        QVERIFY(QFile::link("/dev/zero", folder_.path() + "/Zero.hlp"));
        // The watchdog has to be in place before the loop, whose first name is the FIFO. A true
        // result from stop() counts as a failure below.
        testing_support::FifoWatchdog watchdog(fifo);
        for (const char* name : {"/Fifo.hlp", "/Folder.hlp", "/Zero.hlp"}) {
            help.showContents((folder_.path() + name).toStdString());
            QVERIFY2(help.browser()->toPlainText().startsWith("Help is not available"), name);
        }
        QVERIFY2(!watchdog.stop(), "the help window blocked on the FIFO");
    }

    void theHelpWindowTakesInputWhileADialogIsModal() {
        qtfront::HelpWindow help;
        ShownProgram shown(folder_, &help);
        app::Program& program = shown.program;
        QVERIFY(shown.start());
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

// The class is defined in this source file, so callers get it as a plain QObject, which is all
// that Qt Test needs to run it, and they own it.
std::unique_ptr<QObject> newShellDialogsTest() { return std::make_unique<ShellDialogsTest>(); }

#include "shell_dialogs_test.moc"
