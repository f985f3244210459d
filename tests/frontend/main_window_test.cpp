// The main window as the player sees it, on Qt's offscreen platform.
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/program.h"
#include "qt/control_widgets.h"
#include "qt/form_window.h"
#include "qt/qt_event_loop.h"
#include "qt/style.h"
#include "results/best_results_dialog.h"
#include "shown_program.h"
#include "store/settings_store.h"

using testing_support::ShownProgram;

// Drives the program through Qt key, mouse and focus events and checks both what the widgets draw
// and what the models behind them hold. Most tests start a ShownProgram on a settings folder, act
// on its main window and read the outcome. A modal dialog keeps the call that opens it from
// returning, so its answer, a polling timer or a whileModal callback, is set up before that call
// and runs inside it. The last two tests build small forms of their own to check menu shortcuts
// and movement along the menu bar.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // QtTest runs every test function on one object, so this folder and whatever a program stores
    // in it last from one test to the next. A test whose stored results would upset the others
    // takes a local folder instead.
    QTemporaryDir folder_;

    // Collects the texts as set, access marks included, from labels at any depth.
    // isVisibleTo(window) leaves out labels on a hidden panel, which is how the F4 check can tell
    // the key help from the preview.
    static QStringList labelTexts(QWidget* window) {
        QStringList texts;
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->isVisibleTo(window) && !label->text().isEmpty()) texts << label->text();
        return texts;
    }

private slots:
    // QtTest calls this before each test function. QFile::copy never overwrites, so from the
    // second test on the call changes nothing and the first copy stays in use.
    void init() { QFile::copy(BRIXEL_DATA_DIR "/4-block.bxs", folder_.path() + "/4-block.bxs"); }
    void showsTheFinishedMainWindow() {
        ShownProgram shown(folder_);
        app::Program& program = shown.program;
        qtfront::QtEventLoop& loop = shown.loop;
        QVERIFY(shown.start());
        qtfront::FormWindow* window = loop.windowOf(program.Form1);
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QWidget* client = window->findChild<QWidget*>("client");
        QCOMPARE(client->size(), QSize(292, 357));
        QCOMPARE(window->windowTitle(), QString("Brixel"));

        QStringList menus, items;
        for (QAction* menu : window->menuBar()->actions()) {
            // A hidden menu still has its action on the bar, so it has to be skipped for the lists
            // to match what the player sees.
            if (!menu->isVisible()) continue;
            menus << menu->text();
            for (QAction* item : menu->menu()->actions())
                if (!item->isSeparator()) items << item->text();
        }
        QCOMPARE(menus, (QStringList{"&Game", "&Options", "&Help"}));
        // In a Qt menu text the part after the tab is shown in the shortcut column, so these
        // strings pin down caption, access letter and displayed key together, in menu order.
        QCOMPARE(items, (QStringList{"&Restart\tF2", "&Pause\tF3", "&Best results...\tF9", "Pre&ferences...",
                                     "&Exit\tAlt+F4", "Show &next\tF4", "&Music\tF5", "&Sound\tF6",
                                     "Show Brixel Controls", "Si&ze", "Keep game at exit",
                                     "&Game setup...\tF10", "&Contents\tF1", "&About..."}));
        // Pop-up menus are windows of their own: they must be told the bar's face.
        const QFontInfo barFont(window->menuBar()->font());
        for (QAction* menu : window->menuBar()->actions()) {
            const QFontInfo popUpFont(menu->menu()->font());
            QCOMPARE(popUpFont.family(), barFont.family());
            QCOMPARE(popUpFont.pixelSize(), barFont.pixelSize());
        }

        const QStringList texts = labelTexts(window);
        for (const char* text : {"Score:", "Best result:", "Next:", "Current position:", "9.", "10.", "11."})
            QVERIFY2(texts.contains(text), text);

        // The side panel swaps the preview for the key help with F4, whatever has the focus.
        QTest::keyClick(window, Qt::Key_F4);
        QVERIFY(labelTexts(window).contains("Arrows to move"));
        // The unchecked item shows that the key went through the menu item and not just to the
        // panel: the model and the side panel have changed together.
        QVERIFY(!program.Form1.Shownext1.checked());

        const QImage shot = window->grab().toImage();
        // Every third pixel in each direction is enough here. A window with flat areas only would
        // give a handful of colours, well short of the 20 that must be exceeded.
        QSet<QRgb> colours;
        for (int y = 0; y < shot.height(); y += 3)
            for (int x = 0; x < shot.width(); x += 3) colours.insert(shot.pixel(x, y));
        QVERIFY2(colours.size() > 20, "the window shows its pictures and texts");

        // The board's sunken frame: grey over black on the top and left, white over the
        // button face on the right and bottom.
        QWidget* board = window->findChild<QWidget*>("GameGrid");
        const QImage frame = board->grab().toImage();
        // The left and right edges are sampled at half the height. The top and bottom edges are
        // sampled at x = middle / 2, a quarter of the height, which keeps the points away from the
        // corners where two edge colours meet.
        const int right = frame.width() - 1, bottom = frame.height() - 1, middle = frame.height() / 2;
        const struct {
            const char* edge;
            QPoint at;
            QRgb colour;
        } edges[] = {
            {"outer left", {0, middle}, qRgb(0x80, 0x80, 0x80)},
            {"inner left", {1, middle}, qRgb(0x40, 0x40, 0x40)},
            {"outer top", {middle / 2, 0}, qRgb(0x80, 0x80, 0x80)},
            {"inner top", {middle / 2, 1}, qRgb(0x40, 0x40, 0x40)},
            {"outer right", {right, middle}, qRgb(0xFF, 0xFF, 0xFF)},
            {"inner right", {right - 1, middle}, qtfront::toQColor(tk::clBtnFace).rgb()},
            {"outer bottom", {middle / 2, bottom}, qRgb(0xFF, 0xFF, 0xFF)},
            {"inner bottom", {middle / 2, bottom - 1}, qtfront::toQColor(tk::clBtnFace).rgb()},
        };
        // qRgb sets alpha to 255, so the comparison also needs an opaque pixel. The edge's name is
        // the failure message, since the colours alone would not tell which of the eight samples
        // differed.
        for (const auto& edge : edges)
            QVERIFY2(frame.pixel(edge.at) == edge.colour, edge.edge);
    }

    // A caption wider than its label is narrowed to fit, never cut off; the painter narrows it,
    // so the label keeps its font (a narrowed one would be one more font to load).
    void captionsTooWideForTheirLabelsAreNarrowedToFit() {
        ShownProgram shown(folder_);
        QVERIFY(shown.start());
        QWidget* window = shown.mainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const struct {
            const char* name;
            bool narrowed;
        } labels[] = {{"Label1", false}, {"Label3", true}, {"LabelScN1", false}, {"LabelScP1", true}};
        for (const auto& expected : labels) {
            auto* label = window->findChild<qtfront::ClickableLabel*>(expected.name);
            QVERIFY2(label, expected.name);
            // AnyStretch is the value of a font on which no stretch was set, so any narrowing
            // found below must come from the squeeze factor.
            QCOMPARE(label->font().stretch(), int(QFont::AnyStretch));
            const double needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
            // The squeeze is a factor on the caption's natural width: a caption of 80 pixels with
            // a squeeze of 0.75 is drawn 60 pixels wide.
            const double fitted = needed * label->squeeze();
            if (!expected.narrowed) {
                // A caption that fits must have a factor of exactly 1.0, so that it is drawn at
                // its natural width and not narrowed by a rounding error.
                QVERIFY2(label->squeeze() == 1.0 && needed <= label->contentsRect().width(), expected.name);
                continue;
            }
            QVERIFY2(label->squeeze() >= 0.7 && label->squeeze() < 1.0, expected.name);
            // The factor is fractional, so half a pixel of excess is allowed for rounding.
            QVERIFY2(fitted <= label->contentsRect().width() + 0.5, expected.name);
            // The narrowed caption is drawn whole: its ink ends where the caption does.
            const QImage shot = label->grab().toImage();
            // The top right pixel serves as the background colour, which holds as long as no
            // letter reaches that corner.
            const QRgb face = shot.pixel(shot.width() - 1, 0);
            // Columns are scanned from left to right, so the last one that differs from the
            // background is the right end of the ink. With no ink at all it stays -1 and fails the
            // range check below.
            int lastInk = -1;
            for (int x = 0; x < shot.width(); ++x)
                for (int y = 0; y < shot.height(); ++y)
                    if (shot.pixel(x, y) != face) lastInk = x;
            // The range has slack for the blank edge of the last letter and for smoothing. With
            // fitted at 57.6 the last ink must lie in columns 54 to 58; a caption cut off early or
            // drawn at full width falls outside.
            QVERIFY2(lastInk >= int(fitted) - 3 && lastInk <= int(fitted) + 1, expected.name);
        }
    }

    void spaceStartsF3PausesAndOpeningAMenuPauses() {
        ShownProgram shown(folder_);
        app::Program& program = shown.program;
        qtfront::QtEventLoop& loop = shown.loop;
        QVERIFY(shown.start());
        qtfront::FormWindow* window = loop.windowOf(program.Form1);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QWidget* startPanel = window->findChild<QWidget*>("Panel2");
        QVERIFY(startPanel->isVisible());

        QTest::keyClick(window, Qt::Key_Space);
        QVERIFY(!startPanel->isVisible());
        QVERIFY(program.Form1.Timer1.enabled());
        QTest::keyClick(window, Qt::Key_F3);
        QVERIFY(startPanel->isVisible());
        QCOMPARE(window->findChild<QLabel*>("LabelTo")->text(), QString("to resume game"));

        QTest::keyClick(window, Qt::Key_Space);
        QVERIFY(program.Form1.Timer1.enabled());
        QMenu* gameMenu = window->menuBar()->actions().first()->menu();
        // popup returns at once, unlike exec, so the pause can be checked while the menu is still
        // open. The game was set running again just before, so the pause found can only come from
        // the menu.
        gameMenu->popup(QPoint(0, 0));
        QVERIFY(program.Form1.game().Paused);
        gameMenu->hide();
    }

    // While input is blocked (as in the game-over wait) the keys reach the window's model
    // through the event filter, which keeps those it was told to and drops the others.
    void aBlockedWindowKeepsItsKeptKeysAndDropsTheRest() {
        ShownProgram shown(folder_);
        app::Program& program = shown.program;
        QVERIFY(shown.start());
        qtfront::FormWindow* window = shown.mainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Read and not assumed, because F4 toggles the item: the checks below compare with this
        // value and hold whichever state the program starts in.
        const bool showingNext = program.Form1.Shownext1.checked();
        // The list names the shortcuts to keep for later, here only F4. Space is not in it and so
        // stands for every other key.
        program.Form1.setInputBlocked(true, {program.Form1.Shownext1.shortCut()});
        QTest::keyClick(window, Qt::Key_F4);
        QTest::keyClick(window, Qt::Key_Space);
        // At this point neither key has had an effect: F4 is waiting and Space is gone. The
        // difference between the two shows only after the kept input is run.
        QCOMPARE(program.Form1.Shownext1.checked(), showingNext);
        QVERIFY(!program.Form1.Timer1.enabled());

        program.Form1.setInputBlocked(false);
        program.Form1.runKeptInput();
        // The kept F4 has been carried out exactly once; a second run would have toggled the item
        // back to its first state.
        QCOMPARE(program.Form1.Shownext1.checked(), !showingNext);
        QVERIFY2(!program.Form1.Timer1.enabled(), "Space was dropped");
    }

    void hiddenWindowsAndTheirPicturesAreBuiltWhenFirstShown() {
        ShownProgram shown(folder_);
        app::Program& program = shown.program;
        qtfront::QtEventLoop& loop = shown.loop;
        // The program is started directly and looked at before any events are processed. windowOf
        // gives null for a form whose window has not been built, which is what the checks here
        // rely on.
        QVERIFY(program.start());
        // The tool window waits for the main window's first frame.
        QVERIFY(!loop.windowOf(program.ToolWindow));
        QVERIFY(QTest::qWaitForWindowExposed(shown.mainWindow()));
        // QTRY_VERIFY keeps processing events until the condition holds or its time runs out,
        // which gives the delayed window its chance to be built.
        QTRY_VERIFY(loop.windowOf(program.ToolWindow));
        for (const tk::Form* dialog : std::initializer_list<const tk::Form*>{
                 &program.Form2, &program.Form3, &program.Form4, &program.Form5, &program.Form6})
            QVERIFY2(!loop.windowOf(*dialog), dialog->name().c_str());
        QVERIFY(program.Form1.ImageSpace.picture().drawn());
        // The start panel needs only some of the pictures. Those for the later states, the dialog
        // and the insects must still be undrawn, or the start would pay for pictures nobody has
        // seen.
        QVERIFY(!program.Form1.ImageFull.picture().drawn());
        QVERIFY(!program.Form6.Image2.picture().drawn());
        for (const tk::LazyPicture& insect : program.Form1.ImageList1) QVERIFY(!insect.drawn());

        QImage promo;
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            // The timer ticks in the dialog's own event loop as well, and ticks that come before
            // the dialog is up do nothing. It stops at the first tick that finds the dialog modal,
            // so the dialog is answered once.
            if (!program.Form6.modal()) return;
            answer.stop();
            if (qtfront::FormWindow* about = loop.windowOf(program.Form6))
                promo = about->findChild<QLabel*>("Image2")->pixmap().toImage();
            // Pressed even if no window was found. Otherwise About1Click below would not return;
            // promo would then stay empty and its width of 0 would fail the comparison.
            program.Form6.Button1.press();
        });
        answer.start();
        program.Form1.About1Click();
        QCOMPARE(promo.width(), program.Form6.Image2.picture().width());
        QVERIFY(!program.Form6.visible());
        // Shown once, the window stays for the next time.
        QVERIFY(loop.windowOf(program.Form6));
    }

    // Around its arrow a glyph shows the button's face, greyed out (before the first game)
    // as well as enabled.
    void theToolWindowsGlyphsShowTheButtonsFaceAroundThemEnabledOrNot() {
        ShownProgram shown(folder_);
        app::Program& program = shown.program;
        QVERIFY(shown.start());
        qtfront::FormWindow* tool = shown.windowOf(program.ToolWindow);
        // The order matters: the buttons are disabled until a game runs, and the Space of the
        // second round starts one.
        for (bool enabled : {false, true}) {
            if (enabled) QTest::keyClick(shown.mainWindow(), Qt::Key_Space);
            for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4"}) {
                auto* button = tool->findChild<QToolButton*>(name);
                QCOMPARE(button->isEnabled(), enabled);
                const QImage face = button->grab().toImage();
                // The glyph (16 x 16) is centred on the button; its corners are background.
                const QPoint corner((button->width() - 16) / 2 + 1, (button->height() - 16) / 2 + 1);
                // The corner is in widget coordinates but the grabbed image is in device pixels,
                // hence the factor. For a button 24 pixels wide and high the point is (5, 5), read
                // at (10, 10) when the ratio is 2. It must match a point of the bare face next to
                // the button's own corner.
                QCOMPARE(face.pixelColor(corner * face.devicePixelRatio()), face.pixelColor(QPoint(1, 1)));
            }
        }
    }

    // Also at 200 %, where the board's picture has twice the pixels and the frame is twice as wide.
    void eachDamagedRectangleOfTheBoardShowsTheBoardsPicture_data() {
        QTest::addColumn<int>("zoom");
        QTest::newRow("100") << 100;
        QTest::newRow("200") << 200;
    }
    void eachDamagedRectangleOfTheBoardShowsTheBoardsPicture() {
        QFETCH(int, zoom);
        ShownProgram shown(folder_);
        app::Program& program = shown.program;
        QVERIFY(shown.start());
        // The size is changed with the windows already up, so this also covers a board picture
        // that has to be made anew at the new scale.
        shown.game.setZoom({zoom});
        QTest::keyClick(shown.mainWindow(), Qt::Key_Space);
        QWidget* grid = shown.mainWindow()->findChild<QWidget*>("GameGrid");
        const int offset = tk::Zoom{zoom}.scaled(program.Form1.GameGrid.frameOffset());
        // Both rectangles are inside the frame and far apart, so the region is not its bounding
        // rectangle: the two cover 30 x 20 and 40 x 35 pixels of a box of 90 x 230. A paint
        // routine that handles only one of them is caught.
        const QRect first(offset + 10, offset + 5, 30, 20), second(offset + 60, offset + 200, 40, 35);
        QImage painted(grid->size(), QImage::Format_RGB32);
        // Magenta marks what was not painted, so a damaged pixel that the widget skipped differs
        // from the board's picture.
        painted.fill(Qt::magenta);
        // With DrawChildren as the only flag, render does not fill in the window background first:
        // the pixels must come from the widget's own painting.
        const QRegion damage = QRegion(first) + QRegion(second);
        // The region is rendered where it lies in the widget.
        grid->render(&painted, damage.boundingRect().topLeft(), damage, QWidget::DrawChildren);

        // Taken straight after the rendering with no events processed in between, so the game's
        // timer cannot move the figure and make the two pictures differ.
        const QImage board = qtfront::imageOf(program.Form1.GameGrid.bitmap());
        for (const QRect& damaged : {first, second})
            for (int y = damaged.top(); y <= damaged.bottom(); ++y)
                for (int x = damaged.left(); x <= damaged.right(); ++x)
                    if (painted.pixel(x, y) != board.pixel(x - offset, y - offset))
                        QFAIL(qPrintable(QString("board pixel %1,%2").arg(x).arg(y)));
    }

    void aNewBestResultOpensTheDialogWithItsRowWritable() {
        ShownProgram shown(folder_);
        app::Program& program = shown.program;
        qtfront::QtEventLoop& loop = shown.loop;
        QVERIFY(shown.start());
        QTest::keyClick(loop.windowOf(program.Form1), Qt::Key_Space);

        QString message;
        QList<bool> readOnly;
        // The player answers the dialog once it is up.
        QTimer answer;
        answer.setInterval(20);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (!program.Form4.modal()) return;
            answer.stop();
            qtfront::FormWindow* dialog = loop.windowOf(program.Form4);
            message = dialog->findChild<QLabel*>("Label3")->text();
            for (int rank = 1; rank <= 10; ++rank)
                readOnly << dialog->findChild<QLineEdit*>(QString("Edit%1").arg(rank))->isReadOnly();
            auto* field = dialog->findChild<QLineEdit*>("Edit1");
            // The field already holds the offered name; selecting it lets the typed name replace
            // it and not be added to it.
            field->selectAll();
            QTest::keyClicks(field, "Zoe");
            QTest::mouseClick(dialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        });
        answer.start();
        app::TForm1& f = program.Form1;
        testing_support::endTheGameWith(f, 12);

        QCOMPARE(message, QString("Congratulations! You've got one of the best results!"));
        // A score of 12 takes the first place here, so only the field of rank 1 may be edited; the
        // nine others are just on display.
        QCOMPARE(readOnly, (QList<bool>{false, true, true, true, true, true, true, true, true, true}));
        QCOMPARE(QString::fromStdString(f.LastPlayerName), QString("Zoe"));
        QCOMPARE(f.HighScores.entries[0].score, 12);
        // Once the dialog is answered the next game is laid out but waits for the player to start
        // it.
        QVERIFY(f.game().Prepared && !f.game().Started);
    }

    void aKeyHeldFromTheGameIsNotTypedIntoTheNewResultWindow() {
        // A folder of its own: the result it stores would rank the other tests' results lower.
        QTemporaryDir folder;
        QFile::copy(BRIXEL_DATA_DIR "/4-block.bxs", folder.path() + "/4-block.bxs");
        ShownProgram shown(folder);
        app::Program& program = shown.program;
        QVERIFY(shown.start());
        QTest::keyClick(shown.mainWindow(), Qt::Key_Space);
        QString selected, afterHeldSpace, afterOwnKey;
        testing_support::whileModal(program.Form4, [&] {
            auto* field = shown.windowOf(program.Form4)->findChild<QLineEdit*>("Edit1");
            selected = field->selectedText();
            // The Space that ended the game is still down: only its repeats reach the window.
            const auto repeat = [field](Qt::Key key, const QString& text, bool autoRepeat) {
                // The event is built by hand because QTest::keyClick cannot mark a press as a
                // repeat. sendEvent delivers it before returning, so an event on the stack is
                // enough.
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, autoRepeat);
                QApplication::sendEvent(field, &press);
            };
            // The offered name is selected, so a single repeat that got through would replace it
            // with a space and show up in the text.
            for (int i = 0; i < 3; ++i) repeat(Qt::Key_Space, " ", true);
            afterHeldSpace = field->text();
            // A key pressed in the window repeats there as usual.
            repeat(Qt::Key_Z, "Z", false);
            // The first Z replaces the selected name and its repeat adds another, which gives ZZ.
            // Repeats are held back only for a key whose press this window did not see.
            repeat(Qt::Key_Z, "Z", true);
            afterOwnKey = field->text();
            QTest::keyClick(field, Qt::Key_Return);
        });
        testing_support::endTheGameWith(program.Form1, 12);
        QCOMPARE(selected, QString("Anonymous"));
        QCOMPARE(afterHeldSpace, QString("Anonymous"));
        QCOMPARE(afterOwnKey, QString("ZZ"));
        QCOMPARE(program.Form1.HighScores.entries[0].name, std::string("ZZ"));
    }

    void aLongNameShowsItsStartInBestResultsAndWhenOffered() {
        QTemporaryDir folder;  // of its own: the results it stores would rank the others' lower
        QFile::copy(BRIXEL_DATA_DIR "/4-block.bxs", folder.path() + "/4-block.bxs");
        ShownProgram shown(folder);
        app::Program& program = shown.program;
        QVERIFY(shown.start());
        app::TForm1& f = program.Form1;
        const std::string longName = "A very long player name that goes on and on";
        // The 600 points scored later beat these 500, so the player's row is rank 1 again and the
        // same field can be read in both dialogs.
        f.HighScores.entries[0] = {longName, 500};
        results::SaveHighScores(*f.Store, f.HighScores);
        // The cursor at the start is what keeps a line edit scrolled to its beginning.
        const auto fieldOfRank1 = [&] { return shown.windowOf(program.Form4)->findChild<QLineEdit*>("Edit1"); };
        // No cursor position is -1, so a callback that never ran cannot pass for a cursor at the
        // start.
        int listedCursor = -1, offeredCursor = -1;
        QString offeredSelection;
        testing_support::whileModal(program.Form4, [&] { listedCursor = fieldOfRank1()->cursorPosition(); });
        QTest::keyClick(shown.mainWindow(), Qt::Key_F9);
        // The closed dialog may have left the main window inactive; the next Space is sent only
        // when it is active again.
        shown.mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown.mainWindow()));

        f.LastPlayerName = longName;
        QTest::keyClick(shown.mainWindow(), Qt::Key_Space);
        testing_support::whileModal(program.Form4, [&] {
            offeredCursor = fieldOfRank1()->cursorPosition();
            offeredSelection = fieldOfRank1()->selectedText();
            program.Form4.Button1.press();
        });
        testing_support::endTheGameWith(f, 600);
        QCOMPARE(listedCursor, 0);
        QCOMPARE(offeredCursor, 0);
        QCOMPARE(offeredSelection, QString::fromStdString(longName));
    }

    void escClosesBestResultsAsOkDoes() {
        ShownProgram shown(folder_);
        app::Program& program = shown.program;
        QVERIFY(shown.start());
        tk::ModalResult result = tk::ModalResult::None;
        testing_support::whileModal(program.Form4, [&] {
            QTest::keyClick(shown.windowOf(program.Form4), Qt::Key_Escape);
            result = program.Form4.modalResult();
        });
        QTest::keyClick(shown.mainWindow(), Qt::Key_F9);
        QCOMPARE(result, tk::ModalResult::Ok);
        QVERIFY(!shown.windowOf(program.Form4)->isVisible());
    }

    void f10OpensTheGameSetupAndOkStartsAGameOfTheNewWidth() {
        ShownProgram shown(folder_);
        app::Program& program = shown.program;
        QVERIFY(shown.start());
        QStringList pages;
        // A failed check in the timer's lambda returns from the lambda only. This flag, set after
        // the checks of the pages, tells the test that they were all reached.
        bool pagesShown = false;
        QTimer answer;
        answer.setInterval(20);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (!program.Form2.modal()) return;
            answer.stop();
            // A failed check returns early: the dialog must close all the same.
            const auto closeAnyway = qScopeGuard([&] {
                // Acts only if nothing has answered the dialog yet. After the click on Button3 a
                // result is set and the guard leaves it alone.
                if (program.Form2.modalResult() == tk::ModalResult::None) program.Form2.Button4.press();
            });
            qtfront::FormWindow* dialog = shown.loop.windowOf(program.Form2);
            QCOMPARE(dialog->windowTitle(), QString("Game Setup"));
            auto* tabs = dialog->findChild<QTabWidget*>("PageControl1");
            for (int i = 0; i < tabs->count(); ++i) pages << tabs->tabText(i);
            // Each page in front shows its own controls; the fill page lays out its preview.
            auto* width = dialog->findChild<QLineEdit*>("EditW");
            auto* sets = dialog->findChild<QListWidget*>("CheckListBox1");
            auto* fill = dialog->findChild<QWidget*>("DrawGrid2");
            QVERIFY(width->isVisible() && !sets->isVisible());
            QCOMPARE(dialog->findChild<QLabel*>("Label2")->buddy(), width);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            // The keys below go to the focused control of the active window, which the
            // offscreen platform does not always make the dialog by itself.
            dialog->activateWindow();
            QTRY_VERIFY(QApplication::activeWindow() == dialog);
            // Up and Down in an edit box with arrows step its value as the arrows do, in bounds.
            width->setFocus();
            // Starting from 10, one Up gives 11 and two Downs give 9; 40 Ups stop at 20 and 40
            // Downs at 6; four Ups lead back to 10. The preview's size further down depends on
            // that last step.
            const struct {
                Qt::Key key;
                int presses;
                const char* shows;
            } steps[] = {{Qt::Key_Up, 1, "11"},    {Qt::Key_Down, 2, "9"}, {Qt::Key_Up, 40, "20"},
                         {Qt::Key_Down, 40, "6"}, {Qt::Key_Up, 4, "10"}};
            for (const auto& step : steps) {
                for (int i = 0; i < step.presses; ++i) QTest::keyClick(width, step.key);
                QCOMPARE(width->text(), QString(step.shows));
            }
            tabs->setCurrentIndex(1);
            QVERIFY(sets->isVisible() && !width->isVisible());
            // Alt and a group's access letter take the focus to the control it holds.
            for (const auto& [letter, control] : {std::pair{Qt::Key_B, "CheckListBox1"}, {Qt::Key_P, "DrawGrid1"}}) {
                QTest::keyClick(dialog, letter, Qt::AltModifier);
                // The focused widget is mapped back to its control in the model, so the check is
                // made on the control's name. Without a match the pointer is null, which the next
                // line catches before it is used.
                const tk::Control* focused = dialog->controlOf(QApplication::focusWidget());
                QVERIFY(focused);
                QCOMPARE(QString::fromStdString(focused->name()), QString(control));
            }
            // The list holds exactly the one set that init copied into the folder.
            QCOMPARE(sets->count(), 1);
            QCOMPARE(sets->item(0)->text(), QString("4-block"));
            QCOMPARE(sets->item(0)->checkState(), Qt::Checked);
            tabs->setCurrentIndex(2);
            QVERIFY(fill->isVisible());
            // The preview follows the numbers in the dialog: 10 columns and 20 rows at 9 pixels a
            // cell and 3 more make 93 x 183.
            QCOMPARE(fill->size(), QSize(10 * 9 + 3, 20 * 9 + 3));
            pagesShown = true;
            // The width box is on the first page and can take the focus only while that page is in
            // front.
            tabs->setCurrentIndex(0);
            width->setFocus();
            width->selectAll();
            QTest::keyClicks(width, "14");
            QTest::mouseClick(dialog->findChild<QPushButton*>("Button3"), Qt::LeftButton);
        });
        answer.start();
        // Returns only when the dialog has closed, so the timer has to be running by now and
        // everything after this line sees the answered dialog.
        QTest::keyClick(shown.mainWindow(), Qt::Key_F10);
        QVERIFY(pagesShown);
        QCOMPARE(pages, (QStringList{"General options", "Block set", "Fill options"}));
        QCOMPARE(program.Form1.game().BoardWidth, 14);
        QVERIFY(program.Form1.game().Prepared);
        QVERIFY(!program.Form2.visible());
    }

    void aNumberBeyondItsArrowsRangeShowsTheNumberUsedOnceTheFocusLeavesAndOkUsesIt() {
        ShownProgram shown(folder_);
        app::Program& program = shown.program;
        QVERIFY(shown.start());
        testing_support::whileModal(program.Form2, [&] {
            qtfront::FormWindow* dialog = shown.loop.windowOf(program.Form2);
            auto* width = dialog->findChild<QLineEdit*>("EditW");
            auto* height = dialog->findChild<QLineEdit*>("EditH");
            // Each case types into one box and moves the focus to the other: 150 becomes 20, 2
            // becomes 6, and 12 is in range and stays. They leave the width at 12 and the height
            // at 6, the height that the game must have at the end.
            const struct {
                QLineEdit* edit;
                const char* typed;
                QLineEdit* next;
                const char* shows;
            } cases[] = {{width, "150", height, "20"}, {height, "2", width, "6"}, {width, "12", height, "12"}};
            for (const auto& c : cases) {
                c.edit->setFocus();
                c.edit->selectAll();
                QTest::keyClicks(c.edit, c.typed);
                // While the focus is in the box the number stays as typed, even out of range.
                // Correcting it at each key would get in the way of typing: the 1 of 12 is itself
                // below the minimum.
                QCOMPARE(c.edit->text(), QString(c.typed));
                c.next->setFocus();
                QCOMPARE(c.edit->text(), QString(c.shows));
            }
            // Enter presses OK while the focus is still in the box: it shows what OK stores.
            width->setFocus();
            width->selectAll();
            QTest::keyClicks(width, "150");
            QTest::keyClick(width, Qt::Key_Return);
            QCOMPARE(width->text(), QString("20"));
        });
        program.Form1.Gamesetup1Click();
        QCOMPARE(program.Form2.modalResult(), tk::ModalResult::Ok);
        QCOMPARE(program.Form1.game().BoardWidth, 20);
        QCOMPARE(program.Form1.game().BoardHeight, 6);
        // The setting on record is the corrected number too, not the 150 that was typed.
        QCOMPARE(program.Form1.Store->ReadInteger("", "BWidth", 0), 20);
    }

    void menuShortcutsComeBeforeTheFocusedControl() {
        tk::Application game;
        qtfront::QtEventLoop loop(game);
        tk::Form form("Form");
        form.setSize(200, 100);
        tk::Button button(&form, "Button1");
        button.setBounds(10, 10, 80, 25);
        button.setCaption("Push");
        int buttonClicks = 0, drops = 0, lefts = 0, opened = 0;
        button.onClick = [&] { ++buttonClicks; };
        tk::MainMenu menu(form);
        tk::MenuItem gameMenu(menu, "Game1", "&Game");
        gameMenu.onClick = [&] { ++opened; };
        tk::MenuItem exitItem(gameMenu, "Exit1", "&Exit");
        tk::MenuItem figure(menu, "Figure1", "Figure");
        // The menu is hidden from the bar, yet the shortcuts of its items must still work.
        figure.setVisible(false);
        tk::MenuItem drop(figure, "Drop1", "Drop", {tk::Key::Space});
        tk::MenuItem left(figure, "MoveLeft1", "MoveLeft", {tk::Key::Left});
        drop.onClick = [&] { ++drops; };
        left.onClick = [&] { ++lefts; };
        qtfront::FormWindow& window = loop.attach(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto* push = window.findChild<QPushButton*>("Button1");
        push->setFocus();
        // Space would normally press the focused button. The keys are sent to the button itself,
        // so the drop can be counted only if the shortcut is tried before the button gets the key.
        QTest::keyClick(push, Qt::Key_Space);
        QTest::keyClick(push, Qt::Key_Left);
        QCOMPARE(drops, 1);
        QCOMPARE(lefts, 1);
        QCOMPARE(buttonClicks, 0);

        // Shows that the button does react to a click, so the count of 0 above means the key was
        // taken from it and not that its handler is unconnected.
        QTest::mouseClick(push, Qt::LeftButton);
        QCOMPARE(buttonClicks, 1);

        // Opening a menu runs its click handler.
        QMenu* gameQMenu = window.menuBar()->actions().first()->menu();
        gameQMenu->popup(QPoint(0, 0));
        QCOMPARE(opened, 1);
        gameQMenu->hide();
    }

    // Left and Right in an open menu open the bar's next menu, round from the last to the first
    // and back, although the game's own Left and Right are shortcuts; each menu's click handler
    // runs as it opens.
    void leftAndRightInAnOpenMenuMoveAlongTheMenuBar() {
        tk::Application game;
        qtfront::QtEventLoop loop(game);
        tk::Form form("Form");
        form.setSize(300, 100);
        tk::MainMenu menu(form);
        QStringList opened;
        tk::MenuItem gameMenu(menu, "Game1", "&Game"), optionsMenu(menu, "Options1", "&Options"),
            helpMenu(menu, "Help1", "&Help");
        // Held by pointer so that the items keep their addresses while the vector grows. Being
        // declared after the three menus, the vector is destroyed first, and each entry goes
        // before its parent.
        std::vector<std::unique_ptr<tk::MenuItem>> entries;
        for (tk::MenuItem* top : {&gameMenu, &optionsMenu, &helpMenu}) {
            // top is captured by value, as the loop variable is gone by the time the handler runs;
            // opened outlives the handlers' use and is captured by reference.
            top->onClick = [&opened, top] { opened << QString::fromStdString(top->name()); };
            entries.push_back(std::make_unique<tk::MenuItem>(*top, top->name() + "Entry", "Entry"));
        }
        tk::MenuItem figure(menu, "Figure1", "Figure");
        figure.setVisible(false);
        // Counts the game's own Left and Right. It must still be 0 at the end, or an arrow key
        // moved a figure while a menu was open.
        int moves = 0;
        tk::MenuItem left(figure, "MoveLeft1", "MoveLeft", {tk::Key::Left});
        tk::MenuItem right(figure, "MoveRight1", "MoveRight", {tk::Key::Right});
        left.onClick = right.onClick = [&moves] { ++moves; };
        qtfront::FormWindow& window = loop.attach(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        window.menuBar()->setActiveAction(window.menuBar()->actions().first());
        QCOMPARE(opened, QStringList{"Game1"});
        // The hidden Figure menu comes after Help on the bar, so Right from Help1 has to pass over
        // it to reach Game1, and Left from Game1 has to pass over it to reach Help1.
        const struct {
            Qt::Key key;
            const char* opens;
        } steps[] = {{Qt::Key_Right, "Options1"}, {Qt::Key_Right, "Help1"}, {Qt::Key_Right, "Game1"},
                     {Qt::Key_Left, "Help1"},     {Qt::Key_Left, "Options1"}};
        for (const auto& step : steps) {
            opened.clear();
            // Looked up afresh at every step, since each key closes one menu and opens another;
            // the key must go to the one now open.
            auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(open);
            QTest::keyClick(open, step.key);
            QCOMPARE(opened, QStringList{step.opens});
            // Checks the menu actually on the screen. The list of names shows only that a click
            // handler ran.
            const tk::MenuItem* shown = window.menuItemOf(
                qobject_cast<QMenu*>(QApplication::activePopupWidget())->menuAction());
            QVERIFY(shown);
            QCOMPARE(QString::fromStdString(shown->name()), QString(step.opens));
        }
        QCOMPARE(moves, 0);
        // An open pop-up would go on taking keys and mouse events, so it is closed before the form
        // goes away.
        QApplication::activePopupWidget()->close();
    }
};

std::unique_ptr<QObject> newMainWindowTest() { return std::make_unique<MainWindowTest>(); }

#include "main_window_test.moc"
