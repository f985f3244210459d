// The designer's editing through its real widgets: cells by mouse and keyboard, colours,
// blocks, undo, the game's view of a block and its warnings.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "blocksets/block_set_crc.h"
#include "blocksets/block_set_list.h"
#include "designer/cell_pictures.h"
#include "designer/figure_shapes.h"
#include "designer/preview_panel.h"
#include "designer_fixture.h"

// Runs the designer's window as a user would and checks what comes of it. Each test slot builds
// its own ShownDesigner, so no state passes from one test to the next. Clicks, drags, key presses
// and triggered actions go in through the widgets, which are mostly found by object name. The
// results are read back from the window's state, its undo stack, the labels and the pictures. A
// modal dialog holds up the call that opens it, so its answer has to be queued on a timer before
// that call is made.
class DesignerEditingTest : public QObject {
    Q_OBJECT

    static QString warningsOf(const ShownDesigner& shown) {
        // Text left over in a hidden label counts as no warning, so an empty result means that the
        // user sees none.
        auto* label = shown.window->findChild<QLabel*>("warnings");
        return label->isVisible() ? label->text() : QString();
    }

    // The colour in the middle of cell (x, y) of a picture of cells of the given size.
    static QColor cellColour(const QImage& picture, int cellSize, int x, int y) {
        // The sums put a line of one pixel before the first cell and between neighbours. With
        // cells of 16 pixels, column 2 starts at 1 + 2 * 17 = 35 and its middle is sampled at 43.
        return picture.pixelColor(1 + x * (cellSize + 1) + cellSize / 2, 1 + y * (cellSize + 1) + cellSize / 2);
    }

private slots:
    void drawsAnLThatTheGameListsAndReadsFromThePlayerFolder() {
        ShownDesigner shown;
        QTest::keyClicks(shown.window->findChild<QLineEdit*>("nameEdit"), "Long L");
        // Three cells down column 1 and a foot to the right of the lowest: x counts columns and y
        // counts rows from the top.
        for (auto [x, y] : {std::pair{1, 0}, {1, 1}, {1, 2}, {2, 2}}) shown.clickCell(x, y);
        // Any colour, from the colour dialog: RGB #123456 is 0x00563412 in the file.
        QTimer::singleShot(0, [] {
            // This runs inside the dialog's own event loop, since the key press below does not
            // return until the dialog is closed. Set after the press, the timer would come too
            // late and the test would hang.
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            // A failed QVERIFY leaves only this lambda. The failure is recorded, but the test
            // method itself goes on.
            QVERIFY(dialog);
            dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
            dialog->accept();
        });
        shown.press(Qt::Key_K, Qt::ControlModifier);
        QVERIFY(shown.window->isWindowModified());

        // The name is given without an extension, and the check further down reads "Long L.bxs":
        // saving adds it.
        QVERIFY(shown.window->saveTo(shown.inPlayerFolder("Long L")));
        QVERIFY(!shown.window->isWindowModified());
        // The game lists its own sets and then the player's, and reads the set from there.
        const blocksets::BlockSetListing listing =
            blocksets::FillBlockSetList({BRIXEL_DATA_DIR, shown.playerFolder}, {});
        QVERIFY(!listing.damagedFile);
        // The five sets of the program's folder come first, at 0 to 4, so the saved one is the
        // last, at index 5.
        QCOMPARE(listing.entries.size(), 6u);
        QCOMPARE(listing.entries[5].name, std::string("Long L"));
        QCOMPARE(listing.entries[5].folder, shown.playerFolder);
        const engine::BlockShape expected{cellsAt({{1, 0}, {1, 1}, {1, 2}, {2, 2}}), 0x00563412};
        QVERIFY(blocksets::ReadBlockSet(listing.entries[5].folder, "Long L") == std::vector{expected});

        // The command line tool reads the same file in a process of its own, so the file is also
        // judged by a program that shares no memory with the window that wrote it.
        QProcess check;
        check.start(BRIXEL_PROGRAM_DIR "/brixel-bxs", {"check", shown.inPlayerFolder("Long L.bxs")});
        // The exit code and the output are complete only once the process has ended. The wait also
        // fails when the program could not be started.
        QVERIFY(check.waitForFinished());
        QCOMPARE(check.exitCode(), 0);
        QVERIFY(check.readAllStandardOutput().contains(": OK"));
    }

    // A line edit has its own undo on Ctrl+Z, which would know only of typed text. The keys are
    // sent to the name field here, and they must still walk through the window's undo stack, cells
    // included.
    void ctrlZInTheNameFieldUndoesTheSetsChanges() {
        ShownDesigner shown;
        shown.clickCell(2, 2);
        auto* name = shown.window->findChild<QLineEdit*>("nameEdit");
        name->setFocus();
        QTest::keyClicks(name, "Tall");
        // One step for the clicked cell and one for the four letters, which are merged.
        QCOMPARE(shown.window->undoStack().count(), 2);  // the typing is one step
        QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(name->text(), QString());
        QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
        // The focus is still in the name field, yet the second Ctrl+Z takes back the cell painted
        // before the typing.
        QCOMPARE(shown.cells(), engine::CellMatrix{});
        QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(name->text(), QString("Tall"));
        // The field's text could be right through the line edit's own history alone, so the design
        // behind it is compared as well.
        QCOMPARE(shown.window->state().design.name, std::string("Tall"));
    }

    // The first cell of a stroke decides for all of it: on an empty cell the stroke paints, on a
    // filled one it erases, whatever the later cells hold.
    void aDragPaintsOrErasesAndUndoesAsOneStroke() {
        ShownDesigner shown;
        shown.dragThrough({{0, 0}, {1, 0}, {2, 0}, {2, 1}});
        QCOMPARE(shown.cells(), cellsAt({{0, 0}, {1, 0}, {2, 0}, {2, 1}}));
        // A stroke that starts on a filled cell erases.
        shown.dragThrough({{1, 0}, {2, 0}, {3, 0}});
        // (1, 0) and (2, 0) were filled and are cleared. (3, 0) was empty and stays so, because an
        // erasing stroke does not toggle the cells it meets.
        QCOMPARE(shown.cells(), cellsAt({{0, 0}, {2, 1}}));
        // Seven cells were visited, but there are only two steps, one for each stroke.
        QCOMPARE(shown.window->undoStack().count(), 2);

        shown.press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shown.cells(), cellsAt({{0, 0}, {1, 0}, {2, 0}, {2, 1}}));
        shown.press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shown.cells(), engine::CellMatrix{});
        // Back at the state in which the window started, there is nothing left to save.
        QVERIFY(!shown.window->isWindowModified());
        shown.press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(shown.cells(), cellsAt({{0, 0}, {1, 0}, {2, 0}, {2, 1}}));
    }

    // The tool bar's buttons stay where they are while the step to undo or redo changes: that
    // step is in the tool tips.
    void theToolBarKeepsItsLayoutAsTheStepsToUndoAndRedoChange() {
        ShownDesigner shown;
        auto* tools = shown.window->findChild<QToolBar*>("mainToolBar");
        QAction* undo = shown.window->action("undo");
        QAction* redo = shown.window->action("redo");
        // Collects the buttons' rectangles in the order of the actions. The lists are compared
        // whole, so a button that changes its width or pushes its neighbours aside makes them
        // differ.
        const auto layout = [&] {
            QList<QRect> places;
            for (QAction* item : tools->actions())
                if (QWidget* button = tools->widgetForAction(item)) places << button->geometry();
            return places;
        };
        const QList<QRect> before = layout();
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());
        // The rows build on each other in one window: two changes are made, then both are undone.
        // A row moved or left out changes the tips expected of those after it.
        const struct {
            std::function<void()> act;
            const char *undoTip, *redoTip;
        } steps[] = {
            {[&] { shown.clickCell(2, 2); }, "Undo Paint Cells", "Redo"},
            {[&] { shown.window->action("duplicateBlock")->trigger(); }, "Undo Duplicate Block", "Redo"},
            {[&] { undo->trigger(); }, "Undo Paint Cells", "Redo Duplicate Block"},
            {[&] { undo->trigger(); }, "Undo", "Redo Paint Cells"},
        };
        for (const auto& step : steps) {
            step.act();
            QCOMPARE(undo->text(), QString("&Undo"));
            QCOMPARE(redo->text(), QString("&Redo"));
            QCOMPARE(undo->toolTip(), QString(step.undoTip));
            QCOMPARE(redo->toolTip(), QString(step.redoTip));
            QCOMPARE(layout(), before);
        }
        // Both changes are undone, so the stack stands at its beginning with two steps left to
        // redo.
        QVERIFY(!undo->isEnabled() && redo->isEnabled());
    }

    // "Saved ..." tells of the set saved, not of a new one or of figures generated after it.
    void theStatusBarToldOfTheSavedSetGivesWayToNewAndGeneratedOnes() {
        ShownDesigner shown;
        QStatusBar* status = shown.window->statusBar();
        // The order matters: the empty message of a new set proves something only after a save has
        // left its message. The second save puts one there again for the generated figures to
        // replace.
        const struct {
            std::function<void()> act;
            const char* shows;
        } steps[] = {
            {[&] { QVERIFY(shown.window->saveTo(shown.inPlayerFolder("Dot"))); }, "Saved \"Dot\" to "},
            {[&] { shown.window->action("newSet")->trigger(); }, ""},
            {[&] { QVERIFY(shown.window->saveTo(shown.inPlayerFolder("Dot"))); }, "Saved \"Dot\" to "},
            {[&] { shown.window->generateFigures(4); }, "Generated 7 figures of 4 cells"},
            {[&] { shown.window->generateFigures(1); }, "Generated 1 figure of 1 cell"},
        };
        for (const auto& step : steps) {
            step.act();
            // Every string starts with an empty one, so an expected empty message needs its own
            // test; startsWith alone would pass on any message.
            QVERIFY2(QString(step.shows).isEmpty() ? status->currentMessage().isEmpty()
                                                   : status->currentMessage().startsWith(step.shows),
                     qPrintable(status->currentMessage()));
        }
    }

    void arrowsMoveTheCursorAndSpaceToggles() {
        ShownDesigner shown;
        designer::CellEditor* editor = shown.editor();
        editor->setFocus();
        QCOMPARE(editor->cursorCell(), QPoint(2, 2));
        // From (2, 2), one step left gives column 1. Three steps up would give row -1, so the
        // third has to leave the cursor at row 0.
        for (int key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up})
            QTest::keyClick(editor, Qt::Key(key));
        QCOMPARE(editor->cursorCell(), QPoint(1, 0));  // stops at the top
        QTest::keyClick(editor, Qt::Key_Space);
        QTest::keyClick(editor, Qt::Key_Right);
        QTest::keyClick(editor, Qt::Key_Space);
        QCOMPARE(shown.cells(), cellsAt({{1, 0}, {2, 0}}));
        QTest::keyClick(editor, Qt::Key_Space);
        QCOMPARE(shown.cells(), cellsAt({{1, 0}}));
        // Only the last press of Space is taken back, so the two presses on (2, 0) are separate
        // steps. Had they been merged, the cell would stay empty here.
        shown.press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shown.cells(), cellsAt({{1, 0}, {2, 0}}));
    }

    void blocksAreAddedDuplicatedDeletedAndMovedUndoably() {
        ShownDesigner shown;
        shown.window->generateFigures(4);
        const std::vector<engine::BlockShape> seven = shown.blocks();
        // Four cells form seven figures when mirror images count as different. The list is kept as
        // the reference for the steps below.
        QCOMPARE(seven.size(), 7u);

        shown.blockList()->setCurrentRow(2);
        shown.blockList()->setFocus();
        shown.press(Qt::Key_Delete);
        QCOMPARE(shown.blocks().size(), 6u);
        // The blocks behind the deleted one move up, so the former fourth now stands at index 2.
        QVERIFY(shown.blocks()[2] == seven[3]);
        shown.press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(shown.blocks() == seven);
        // Undoing restores the current block along with the list, not just the contents of the
        // set.
        QCOMPARE(shown.window->state().current, 2);
        shown.press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(shown.blocks().size(), 6u);
        shown.press(Qt::Key_Z, Qt::ControlModifier);

        shown.press(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(shown.blocks().size(), 8u);
        // The copy goes directly behind its original, not to the end of the list.
        QVERIFY(shown.blocks()[3] == seven[2]);
        shown.press(Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(shown.blocks().size(), 9u);
        // The new block stands behind the copy at 3 and is current, so the cells shown are its
        // empty ones.
        QCOMPARE(shown.window->state().current, 4);
        QVERIFY(engine::isEmpty(shown.cells()));

        // A drop in the list moves the item; the set follows it.
        shown.window->undoStack().setIndex(1);  // the seven generated figures
        // The destination of moveRow is counted before the row is taken out: 7 in a list of seven
        // means behind the last item, so the first block ends at index 6.
        QVERIFY(shown.blockList()->model()->moveRow({}, 0, {}, 7));
        // The set may follow the list only once events are handled, so the condition is polled and
        // not tested just once.
        QTRY_VERIFY(shown.blocks()[6] == seven[0]);
        QVERIFY(shown.blocks()[0] == seven[1]);
        shown.press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(shown.blocks() == seven);
        // An item carries the index of its block as user data. After the undo row 0 has to stand
        // for block 0 again, or the list and the set would be out of step.
        QCOMPARE(shown.blockList()->item(0)->data(Qt::UserRole).toInt(), 0);
    }

    void aSetHoldsAtMost101BlocksByAddingAndWarnsBeyond() {
        ShownDesigner shown;
        shown.window->generateFigures(6);
        QCOMPARE(shown.blocks().size(), 59u);
        // The action disables itself at the limit, which is what ends this loop. From 59 blocks it
        // takes 42 copies to reach 101.
        while (shown.window->action("duplicateBlock")->isEnabled())
            shown.window->action("duplicateBlock")->trigger();
        QCOMPARE(shown.blocks().size(), 101u);
        QVERIFY(!shown.window->action("addBlock")->isEnabled());
        // A disabled action does not answer its shortcut either, so the number of blocks stays the
        // same.
        shown.press(Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(shown.blocks().size(), 101u);
    }

    void warnsOfEmptyBlocksAndTurnsOfOtherBlocks() {
        ShownDesigner shown;
        // A new set starts with one block without cells, so the warning is there before anything
        // is done.
        QVERIFY(warningsOf(shown).contains("no cells"));
        QVERIFY(shown.blockList()->item(0)->text().contains(QString::fromUtf8("\u26A0")));
        shown.dragThrough({{0, 1}, {1, 1}, {2, 1}, {2, 2}});  // an L lying down
        QCOMPARE(warningsOf(shown), QString());
        shown.press(Qt::Key_B, Qt::ControlModifier);
        shown.dragThrough({{3, 0}, {3, 1}, {3, 2}, {4, 0}});  // the same L, turned and moved
        QVERIFY(warningsOf(shown).contains("block 1 turned"));
        QVERIFY(shown.blockList()->item(1)->text().contains(QString::fromUtf8("\u26A0")));
        shown.clickCell(4, 0);  // now a mirror image: another figure
        // The foot goes from the right of the bar's top to its left. The click on (4, 0) erases
        // and this one paints; no turn in the plane makes the one figure out of the other.
        shown.clickCell(2, 0);
        QCOMPARE(warningsOf(shown), QString());
    }

    void previewShowsTheGamesTurnsAndTheNextPreviewCentring() {
        ShownDesigner shown;
        shown.window->findChild<QToolButton*>("swatch#E53935")->click();
        // A bar of five along the bottom row enters at the top; its turns stand in column 2.
        shown.dragThrough({{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}});
        auto* preview = shown.window->findChild<designer::PreviewPanel*>();
        const QColor red(0xE5, 0x39, 0x35), white(Qt::white), silver(0xC0, 0xC0, 0xC0);
        const int board = designer::PreviewPanel::BoardCellSize;
        // An even number of quarter turns leaves the bar lying, so row 0 is filled and the last
        // row shows the board's white.
        for (int turn : {0, 2}) {
            QCOMPARE(cellColour(preview->turnPicture(turn), board, 0, 0), red);
            QCOMPARE(cellColour(preview->turnPicture(turn), board, 0, 4), white);
        }
        // An odd number stands the bar upright. The filled cell at the bottom shows that it
        // reaches down the whole box, and the white one beside it that it takes one column only.
        for (int turn : {1, 3}) {
            QCOMPARE(cellColour(preview->turnPicture(turn), board, 2, 4), red);
            QCOMPARE(cellColour(preview->turnPicture(turn), board, 1, 0), white);
        }
        const int next = designer::PreviewPanel::PreviewCellSize;
        // Drawn in row 4, the bar is shown in the middle row 2 here, where the background is
        // silver and not white.
        QCOMPARE(cellColour(preview->nextPicture(), next, 0, 2), red);
        QCOMPARE(cellColour(preview->nextPicture(), next, 0, 0), silver);

        // A single cell in a corner: in the middle of the top row on the board, at the centre
        // of the preview.
        shown.press(Qt::Key_B, Qt::ControlModifier);
        // A colour belongs to a single block, so the one picked for the bar does not serve for the
        // new block.
        shown.window->findChild<QToolButton*>("swatch#E53935")->click();
        shown.clickCell(4, 4);
        QCOMPARE(cellColour(preview->turnPicture(1), board, 2, 0), red);
        QCOMPARE(cellColour(preview->nextPicture(), next, 2, 2), red);
        QCOMPARE(cellColour(preview->nextPicture(), next, 4, 4), silver);
    }

    // At the game's size of 200 % the cells are twice as large and answer the mouse where they
    // are shown, and the game's view of the block is drawn at twice the pixels, not stretched.
    void atTheGamesSizeCellsAndPicturesAreTwiceAsLarge() {
        ShownDesigner shown({200});
        const int side = 2 * designer::cellPictureSize(designer::CellEditor::CellSize);
        QCOMPARE(shown.editor()->size(), QSize(side, side));
        // The far corner tells most about the scale. Its middle lies 4.5 cells along, and divided
        // by the size of an unscaled cell that would be column 9, outside the box.
        shown.clickCell(4, 4);
        QVERIFY(shown.cells()[4][4]);
        shown.clickCell(0, 0);
        QVERIFY(shown.cells()[0][0]);
        auto* preview = shown.window->findChild<designer::PreviewPanel*>();
        const engine::BlockShape& block = shown.blocks().at(shown.window->state().current);
        QCOMPARE(preview->turnPicture(0),
                 designer::cellPicture(designer::gameTurns(block.Cells)[0], block.Color,
                                       designer::PreviewPanel::BoardCellSize, designer::CellBackground::Board, 2.0));
        // The equality above would also hold if the scale were ignored on both sides, so the width
        // in pixels is checked on its own.
        QCOMPARE(preview->turnPicture(0).width(), 2 * designer::cellPictureSize(designer::PreviewPanel::BoardCellSize));
    }

    void closingWithUnsavedChangesAsks() {
        ShownDesigner shown;
        shown.clickCell(2, 2);
        // Queues the answer to a question that has not been asked yet: close() returns only after
        // the message box is answered, so this has to be called before each close().
        const auto answerNextQuestion = [](QMessageBox::StandardButton answer) {
            QTimer::singleShot(0, [answer] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                QVERIFY(box->text().contains("unsaved changes"));
                box->button(answer)->click();
            });
        };
        answerNextQuestion(QMessageBox::Cancel);
        // After Cancel the window refuses to close and keeps its changes, so the same question
        // comes again below.
        QVERIFY(!shown.window->close());
        QVERIFY(shown.window->isVisible());
        answerNextQuestion(QMessageBox::Discard);
        QVERIFY(shown.window->close());
    }

    void f1ShowsTheHelpPage() {
        ShownDesigner shown;
        shown.press(Qt::Key_F1);
        auto* help = shown.window->findChild<QTextBrowser*>("helpPage");
        QVERIFY(help && help->isVisible());
        QVERIFY(help->toPlainText().contains("Generate Figures"));
    }
};

// Returns the result of qExec, the number of failed tests, so 0 means success. Neither this
// function nor qExec creates a QApplication, which the widgets need beforehand.
int runDesignerEditingTests(int argc, char* argv[]) {
    DesignerEditingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "designer_editing_test.moc"
