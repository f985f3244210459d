// The designer's files: the shipped sets, the generated figures, damaged files and repairs.
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <fstream>
#include <set>

#include "blocksets/block_set_crc.h"
#include "blocksets/block_set_file.h"
#include "blocksets/block_set_list.h"
#include "blocksets/block_set_signer.h"
#include "blocksets/ini_file.h"
#include "designer/figure_shapes.h"
#include "designer/set_design_file.h"
#include "designer_fixture.h"

namespace {

// The sets that come with the program serve both as files to open and as the reference for
// generated figures. The tests only read them.
const std::filesystem::path kShipped = BRIXEL_DATA_DIR;

// A file that cannot be read gives an empty text instead of an exception, so a test fails at its
// own comparison.
std::string fileText(const std::filesystem::path& path) {
    return blocksets::readBlockSetFile(path).bytes.value_or("");
}

// Reads the blocks straight from the text, without a folder or the list of sets in between.
std::vector<engine::BlockShape> blocksOfText(const std::string& text) {
    return blocksets::readBlockSetBlocks(blocksets::IniFile::parse(text));
}

// The shapes of a list of blocks, each placed at the top left in the turn that sorts first.
std::multiset<std::vector<bool>> shapesOf(const std::vector<engine::CellMatrix>& figures) {
    // A multiset, so two lists are equal only when each shape occurs equally often in both. The
    // order of the blocks plays no part.
    std::multiset<std::vector<bool>> shapes;
    for (const engine::CellMatrix& figure : figures) {
        std::vector<bool> least;
        engine::CellMatrix turn = figure;
        // Only turns are tried and no mirror images, so an L and its reflection keep different
        // forms.
        for (int i = 0; i < 4; ++i, turn = engine::rotated(turn)) {
            const engine::CellMatrix placed = designer::atTopLeft(turn);
            std::vector<bool> flat;
            for (const auto& column : placed) flat.insert(flat.end(), column.begin(), column.end());
            // The smallest of the four flattened turns stands for the figure. A domino gives 11000
            // 00000 ... upright and 10000 10000 ... lying, so it is kept as the lying one, however
            // it was drawn. An empty value only means that no turn has been looked at yet.
            if (least.empty() || flat < least) least = flat;
        }
        shapes.insert(least);
    }
    return shapes;
}

// Drops the colours, so that sets coloured differently can still be compared by shape.
std::vector<engine::CellMatrix> cellsOf(const std::vector<engine::BlockShape>& blocks) {
    std::vector<engine::CellMatrix> cells;
    for (const engine::BlockShape& block : blocks) cells.push_back(block.Cells);
    return cells;
}

}  // namespace

// Checks what the designer reads from disk and what it writes there. Most tests put a file in
// place or take a shipped one, open or save it through the window, and then read the result back
// with the functions of blocksets, so a saved set is judged by other code than the window's. The
// tests that use a window build their own ShownDesigner, whose player, shared and home folders are
// the places written to. Message boxes and file dialogs are answered from timers that are started
// before the call that opens them.
class DesignerFilesTest : public QObject {
    Q_OBJECT

    static QString notesOf(const ShownDesigner& shown) {
        // A hidden label counts as no note, whatever text it still holds.
        auto* label = shown.window->findChild<QLabel*>("fileNotes");
        return label->isVisible() ? label->text() : QString();
    }

private slots:
    void eachShippedSetSavedUnderANewNameKeepsItsBlocks() {
        ShownDesigner shown;
        for (const char* set : {"1-block", "2-block", "3-block", "4-block", "5-block"}) {
            const auto source = kShipped / (std::string(set) + ".bxs");
            QVERIFY(shown.window->openFile(QString::fromStdString(source.string())));
            QCOMPARE(notesOf(shown), QString());
            const QString copy = shown.inPlayerFolder(QString("Copy of %1.bxs").arg(set));
            QVERIFY(shown.window->saveTo(copy));

            // The blocks and the name are compared, not the bytes, so the copy may be laid out
            // differently from the shipped file.
            const std::string original = fileText(source), saved = fileText(copy.toStdString());
            QVERIFY(blocksOfText(saved) == blocksOfText(original));
            const auto name = [](const std::string& text) {
                return blocksets::IniFile::parse(text).readString("GENERAL", "Name", "");
            };
            // The name inside the file is independent of the file's name: "Copy of 4-block.bxs"
            // still carries the name of the set it was made from.
            QCOMPARE(name(saved), name(original));
            QVERIFY(blocksets::CheckBlockSetCRC(shown.playerFolder, "Copy of " + std::string(set) + ".bxs"));
        }
        // Only the player's folder is listed here, so the five entries are the five copies.
        QCOMPARE(blocksets::FillBlockSetList(shown.playerFolder, {}).entries.size(), 5u);
    }

    void savedTextKeepsTheFormatsLayoutAndReadsBackExactly() {
        const engine::BlockShape l{cellsAt({{1, 0}, {1, 1}, {1, 2}, {2, 2}}), 0x003539E5};
        // Blanks at the ends, quotes of its own, a lone apostrophe and no name at all: these are
        // names that a plainly written line could lose or change when it is read back.
        for (const char* name : {"Plain", " Spaced ", "\"Quoted\"", "'", ""}) {
            const std::string text = designer::blockSetFileText({name, {l, engine::BlockShape{}}});
            const blocksets::IniFile ini = blocksets::IniFile::parse(text);
            // The default "?" tells a missing key from an empty name; for the last case the result
            // has to be empty and not "?".
            QCOMPARE(ini.readString("GENERAL", "Name", "?"), std::string(name));
            QCOMPARE(blocksets::storedBlockSetCRC(ini), blocksets::blockSetChecksum(ini));
            // The block without cells is written and read like the other, so the numbers of the
            // blocks do not shift.
            QVERIFY(blocksets::readBlockSetBlocks(ini) == (std::vector{l, engine::BlockShape{}}));
        }
        const std::string text = designer::blockSetFileText({"L", {l}});
        QVERIFY2(text.starts_with("[GENERAL]\nCount=1\nName=L\nCRC="), text.c_str());
        // ROWx holds column x of the box, read from the top down. Cells (1, 0), (1, 1) and (1, 2)
        // give ROW1=11100, and (2, 2) gives ROW2=00100.
        QVERIFY2(text.ends_with("\n[BLOCK1]\nROW0=00000\nROW1=11100\nROW2=00100\nROW3=00000\n"
                                "ROW4=00000\nCOLOR=0x003539E5\n"),
                 text.c_str());
    }

    void generatesEveryOneSidedFigureThatFitsTheBox() {
        // Turned figures count once and mirror images separately. Six cells have 60 such figures
        // without a limit of space; less the straight bar, 59 remain.
        const std::vector<std::size_t> counts{1, 1, 2, 7, 18, 59};  // six in a row does not fit
        for (int n = 1; n <= 6; ++n) {
            const auto figures = designer::oneSidedFigures(n);
            QCOMPARE(figures.size(), counts[n - 1]);
            QCOMPARE(shapesOf(figures).size(), figures.size());  // no shape twice
            // Normalizing a figure again must not change it, so the generated figures are already
            // in the form that function gives.
            for (const engine::CellMatrix& figure : figures) QVERIFY(figure == engine::normalized(figure));
        }
        const auto shipped = [](const char* set) {
            return shapesOf(cellsOf(blocksets::ReadBlockSet(kShipped, set)));
        };
        // The shipped sets of four and five cells are complete, so they confirm the generator
        // independently of the counts above. Order, place and turn do not matter to shapesOf.
        QVERIFY(shapesOf(designer::oneSidedFigures(5)) == shipped("5-block"));
        QVERIFY(shapesOf(designer::oneSidedFigures(4)) == shipped("4-block"));
    }

    void generatedFiguresEachHaveTheirOwnColourAndSaveAsAPlayableSet() {
        ShownDesigner shown;
        shown.window->generateFigures(5);
        std::set<tk::TColor> colours;
        for (const engine::BlockShape& block : shown.blocks()) colours.insert(block.Color);
        // The set of colours drops repeats, so 18 entries for the 18 figures mean that no two
        // share a colour.
        QCOMPARE(colours.size(), 18u);
        QVERIFY(shown.window->saveTo(shown.inPlayerFolder("Pentominoes")));
        QVERIFY(shapesOf(cellsOf(blocksets::ReadBlockSet(shown.playerFolder, "Pentominoes"))) ==
                shapesOf(cellsOf(blocksets::ReadBlockSet(kShipped, "5-block"))));
        shown.window->undoStack().undo();
        // Generating is a single step, and undoing it brings back the one block of a new set.
        QCOMPARE(shown.blocks().size(), 1u);
    }

    void aDamagedFileOpensWithItsNoteAndSavesRepaired() {
        const std::string sound = fileText(kShipped / "4-block.bxs");
        // Changes the first place where the text occurs and leaves the sound text as it is. The
        // text has to occur in the shipped file: otherwise find gives npos and replace throws.
        const auto replaced = [&](const std::string& from, const std::string& to) {
            std::string text = sound;
            text.replace(text.find(from), from.size(), to);
            return text;
        };
        // Computes the checksum anew after an edit, so that the edit itself is the damage to be
        // noted and not a checksum that no longer matches.
        const auto signedText = [](const std::string& text) {
            return blocksets::signBlockSetText(text).text;
        };
        struct Case {
            std::string name;
            std::string text;
            const char* note;
            bool repaired;  // reopened after saving, the file has nothing left to note
        };
        // The first two cases stay unsigned because the checksum is their subject. In the last one
        // the block without cells is kept when saved, so it is noted again on opening and cannot
        // count as repaired.
        const std::vector<Case> cases{
            {"edited row", replaced("ROW0=00100", "ROW0=01100"), "checksum (CRC) does not match", true},
            {"no CRC", replaced("CRC=", "XCRC="), "checksum (CRC) is missing", true},
            {"missing row", signedText(replaced("ROW1=00100\n", "")), "Block 1: ROW1 is missing", true},
            {"missing block", signedText(replaced("Count=7", "Count=8")), "Block 8: its section [BLOCK8] is missing", false},
            {"bad row", signedText(replaced("ROW0=00100", "ROW0=0010")), "Block 1: ROW0 is \"0010\"", true},
            {"bad colour", replaced("COLOR=0x00", "COLOR=0y00"), "COLOR is not a number", true},
            {"empty block", signedText(replaced("[BLOCK1]\nROW0=00100\nROW1=00100\nROW2=00100\nROW3=00100",
                                                "[BLOCK1]\nROW0=00000\nROW1=00000\nROW2=00000\nROW3=00000")),
             "Block 1: it has no cells; the game skips it.", false},
        };
        for (const Case& c : cases) {
            ShownDesigner shown;
            // The damaged file lies beside the player's folder and not in it, so the listing below
            // finds only the repaired copy there.
            const QString damaged = QString::fromStdString((shown.playerFolder.parent_path() / "damaged.bxs").string());
            // The temporary stream is closed at the end of the statement, so the file is complete
            // before it is opened. Binary mode keeps the line ends as they are in the text.
            std::ofstream(damaged.toStdString(), std::ios::binary) << c.text;
            QVERIFY2(shown.window->openFile(damaged), c.name.c_str());
            QVERIFY2(notesOf(shown).contains(c.note), qPrintable(QString::fromStdString(c.name) + ": " + notesOf(shown)));
            const std::vector<engine::BlockShape> opened = shown.blocks();

            const QString repaired = shown.inPlayerFolder("Repaired.bxs");
            QVERIFY(shown.window->saveTo(repaired));
            // The notes are about the file that was opened, and they go once a repaired one has
            // been written.
            QCOMPARE(notesOf(shown), QString());
            QVERIFY2(blocksets::CheckBlockSetCRC(shown.playerFolder, "Repaired.bxs"), c.name.c_str());
            QVERIFY2(!blocksets::FillBlockSetList(shown.playerFolder, {}).damagedFile, c.name.c_str());
            QVERIFY(shown.window->openFile(repaired));
            // Saving changes the form of the file only: the blocks are those that the damaged file
            // was opened with.
            QVERIFY2(shown.blocks() == opened, c.name.c_str());
            if (c.repaired) QVERIFY2(notesOf(shown).isEmpty(), qPrintable(notesOf(shown)));
        }
    }

    void aFileThatCannotBeReadOrWrittenIsToldAndChangesNothing() {
        ShownDesigner shown;
        shown.clickCell(2, 2);
        // Taken after a cell was painted, so the comparison at the end shows that unsaved work
        // survives both failures.
        const designer::DesignerState before = shown.window->state();
        QStringList told;
        const auto answerTheMessage = [&told] {
            QTimer::singleShot(0, [&told] {
                // Called from the message box's own loop, while openFile or saveTo is still
                // waiting. Each call queues one answer, so it is made again before the second
                // failure.
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                told << box->text();
                box->accept();
            });
        };
        answerTheMessage();
        QVERIFY(!shown.window->openFile(shown.home.path()));  // a folder
        answerTheMessage();
        std::ofstream((shown.home.path() + "/plain").toStdString()) << "a file, not a folder";
        // The parent of this path is a plain file, so no folder can be made there and the writing
        // has to fail.
        QVERIFY(!shown.window->saveTo(shown.home.path() + "/plain/set.bxs"));
        QCOMPARE(told.size(), 2);
        QVERIFY(told[0].contains("cannot be opened"));
        QVERIFY(told[1].contains("could not be saved"));
        // The failed calls must not leave half a change: the design is the same, still counts as
        // unsaved and has not taken over a path.
        QVERIFY(shown.window->state() == before);
        QVERIFY(shown.window->isWindowModified());
        QCOMPARE(shown.window->filePath(), QString());
    }

    // The file picked in the Save dialog is the player's, through its link when it is one; a link
    // planted at the writer's temporary name beside it is never written through.
    void savingWritesThroughTheChosenLinkButNeverThroughAPlantedTemporaryOne() {
        namespace fs = std::filesystem;
        ShownDesigner shown;
        const fs::path home = shown.home.path().toStdString();
        fs::create_directories(home / "sets");
        const fs::path victim = home / "victim.txt";
        std::ofstream(victim) << "not a set";
        // Sets known permissions, so that a change to them would show at the end as well as a
        // change to the text.
        fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write);
        fs::create_symlink(victim, home / "sets" / "Real.bxs.tmp");
        // This link points to a file that does not exist yet; the save has to create it in the
        // other folder.
        fs::create_symlink(home / "sets" / "Real.bxs", home / "Chosen.bxs");

        shown.window->generateFigures(4);
        QVERIFY(shown.window->saveTo(QString::fromStdString((home / "Chosen.bxs").string())));
        // Replacing the chosen path itself would have left a plain file here and nothing in
        // "sets", so both are checked.
        QVERIFY(fs::is_symlink(home / "Chosen.bxs"));
        QVERIFY(blocksets::CheckBlockSetCRC(home / "sets", "Real.bxs"));
        QCOMPARE(fileText(victim), std::string("not a set"));
        QVERIFY(fs::status(victim).permissions() == (fs::perms::owner_read | fs::perms::owner_write));
    }

    void aSetOverTheLimitIsFlagged() {
        ShownDesigner shown;
        // Written by hand because adding blocks in the window stops at 101. Each block needs just
        // one cell to be more than an empty one.
        std::string text = "[GENERAL]\nCount=102\n";
        for (int k = 1; k <= 102; ++k) text += "[BLOCK" + std::to_string(k) + "]\nROW0=1\n";
        const QString file = shown.inPlayerFolder("Long.bxs");
        // A file stream does not create folders, so the player's folder has to be there before the
        // file is written.
        std::filesystem::create_directories(shown.playerFolder);
        std::ofstream(file.toStdString(), std::ios::binary) << blocksets::signBlockSetText(text).text;
        QVERIFY(shown.window->openFile(file));
        // All 102 blocks are kept when the file is opened; the limit leads to warnings and does
        // not cut the set short.
        QCOMPARE(shown.blocks().size(), 102u);
        QVERIFY(shown.window->findChild<QLabel*>("warnings")->text().contains("102 blocks: the game reads only the first 101"));
        // Rows count from 0, so row 101 is block 102, the first that the game leaves out.
        QVERIFY(shown.blockList()->item(101)->text().contains(QString::fromUtf8("\u26A0")));
        QVERIFY(notesOf(shown).contains("Count is 102: the game reads only the first 101 blocks."));
    }

    void saveAsNeverProposesANameThatAShippedOrSharedSetHides() {
        ShownDesigner shown;
        const std::string set = blocksets::signBlockSetText("[GENERAL]\nCount=1\n[BLOCK1]\nROW0=1\n").text;
        std::filesystem::create_directories(shown.sharedFolder);
        std::ofstream(shown.sharedFolder / "Extra.bxs") << set;
        // This file lies in the home folder itself, outside the shared and the player's folders,
        // so its name is not taken by a listed set.
        std::ofstream((shown.home.path() + "/Fresh.bxs").toStdString()) << set;
        struct Case { QString opened, proposed; };
        const Case cases[] = {
            {QString::fromStdString((shown.sharedFolder / "Extra.bxs").string()), "My Extra.bxs"},
            {QString::fromStdString((kShipped / "4-block.bxs").string()), "My 4-block.bxs"},
            {shown.home.path() + "/Fresh.bxs", "Fresh.bxs"},
        };
        for (const Case& c : cases) {
            QVERIFY(shown.window->openFile(c.opened));
            QStringList proposed;
            QList<QUrl> places;
            QTimer::singleShot(0, [&] {
                // The action below waits in the dialog, so its proposal is read here, while it is
                // open. Rejecting it ends the wait without writing a file.
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                proposed = dialog->selectedFiles();
                places = dialog->sidebarUrls();
                dialog->reject();
            });
            shown.window->action("saveAs")->trigger();
            // The proposal is in the player's folder wherever the set was opened from. Only a name
            // that an earlier folder already has gets "My " in front.
            QCOMPARE(proposed, QStringList{shown.inPlayerFolder(c.proposed)});
            QVERIFY(places.contains(QUrl::fromLocalFile(QString::fromStdString(shown.sharedFolder.string()))));
        }
    }

    // Saved under the name of a set the game lists from the program's or a shared folder, a set
    // would never be seen in the game: the player is told so before, in brixel-bxs's words, and
    // offered a name the game lists.
    void savingASetThatAnEarlierFolderHidesWarnsAndOffersAnotherName() {
        namespace fs = std::filesystem;
        ShownDesigner shown;
        const std::string set = blocksets::signBlockSetText("[GENERAL]\nCount=1\n[BLOCK1]\nROW0=1\n").text;
        fs::create_directories(shown.sharedFolder);
        fs::create_directories(shown.playerFolder);
        std::ofstream(shown.sharedFolder / "Extra.bxs") << set;
        // Takes the first name that would be offered for "Extra", so the offer has to go on to "My
        // Extra 2".
        std::ofstream(shown.playerFolder / "My Extra.bxs") << set;
        const QString shared = QString::fromStdString((shown.sharedFolder / "Extra.bxs").string());

        QString told, offered;
        const char* answer = nullptr;
        int boxes = 0;
        // A repeating timer, because some cases open no box: it then finds no modal widget and
        // does nothing, whereas a queued single answer would presume a box. It is declared after
        // the variables its handler uses and so is destroyed before them.
        QTimer answering;
        answering.setInterval(10);
        QObject::connect(&answering, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // The box is closed in the same call that counts it, so it is counted only once.
            ++boxes;
            told = box->text();
            offered = box->findChild<QPushButton*>("saveUnderOtherName")->text();
            if (answer) box->findChild<QPushButton*>(answer)->click();
            else box->reject();
        });
        answering.start();

        struct Case {
            QString chosen;
            fs::path hiding;        // the set the game lists instead; empty: none
            const char* answer;     // the button pressed; nothing: Cancel
            const char* offered;
            QString saved;          // the file written; empty: none
        };
        // The order matters: the first case writes "My 4-block.bxs", so the second is offered "My
        // 4-block 2". The name "extra.bxs" shows that upper and lower case are not told apart,
        // either in finding the hiding set or in passing over "My Extra".
        const Case cases[] = {
            {shown.inPlayerFolder("4-block.bxs"), kShipped / "4-block.bxs", "saveUnderOtherName", "My 4-block",
             shown.inPlayerFolder("My 4-block.bxs")},
            {shown.inPlayerFolder("4-block"), kShipped / "4-block.bxs", "saveUnderThisName", "My 4-block 2",
             shown.inPlayerFolder("4-block.bxs")},
            {shown.inPlayerFolder("Extra.bxs"), shown.sharedFolder / "Extra.bxs", nullptr, "My Extra 2", ""},
            {shown.inPlayerFolder("extra.bxs"), shown.sharedFolder / "Extra.bxs", "saveUnderOtherName", "My extra 2",
             shown.inPlayerFolder("My extra 2.bxs")},
            // The listed file itself, and a name no other folder has, are saved without a word.
            {shared, {}, nullptr, "", shared},
            {shown.inPlayerFolder("Mine.bxs"), {}, nullptr, "", shown.inPlayerFolder("Mine.bxs")},
        };
        for (const Case& c : cases) {
            shown.window->generateFigures(4);
            answer = c.answer;
            told.clear();
            offered.clear();
            const int boxesBefore = boxes;
            // Cancelling counts as not saved, so the result is false exactly where no written file
            // is expected.
            QCOMPARE(shown.window->saveTo(c.chosen), !c.saved.isEmpty());
            QCOMPARE(boxes - boxesBefore, c.hiding.empty() ? 0 : 1);
            if (!c.hiding.empty()) {
                QVERIFY2(told.contains(QString::fromStdString(blocksets::hiddenSetWarning(c.hiding))), qPrintable(told));
                QCOMPARE(offered, QString("Save as \"%1\"").arg(c.offered));
            }
            if (c.saved.isEmpty()) {
                // After Cancel there must be no file at the chosen path. The checks below are
                // about a written file and are left out.
                QVERIFY(!fs::exists(c.chosen.toStdString()));
                continue;
            }
            // The window goes on with the file really written, which differs from the chosen path
            // when another name was taken or the extension was added.
            QCOMPARE(shown.window->filePath(), c.saved);
            QVERIFY(blocksets::CheckBlockSetCRC(fs::path(c.saved.toStdString()).parent_path(),
                                                fs::path(c.saved.toStdString()).filename().string()));
            const QString status = shown.window->statusBar()->currentMessage();
            // A set saved under the hidden name is written but still not seen in the game, so the
            // status bar repeats the warning there instead of plainly telling of the save. The
            // answer is turned into a string because comparing two char pointers would compare
            // addresses.
            const bool stillHidden = c.answer && std::string(c.answer) == "saveUnderThisName";
            QVERIFY2(status.contains(stillHidden ? QString::fromStdString(blocksets::hiddenSetWarning(c.hiding))
                                                 : QString("Saved \"%1\"").arg(QFileInfo(c.saved).completeBaseName())),
                     qPrintable(status));
        }
    }
};

// Returns the number of failed tests as its result, 0 when all passed, just as the runner of the
// editing tests does.
int runDesignerFilesTests(int argc, char* argv[]) {
    DesignerFilesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "designer_files_test.moc"
