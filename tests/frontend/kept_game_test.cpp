// A game closed with Alt+F4 comes back at the next start, through the real windows: the same
// board, paused, Space plays on, and F2 asks before it discards it.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "qt/control_widgets.h"
#include "shown_program.h"

using testing_support::ShownProgram;

class KeptGameTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::string keptFile() const { return (folder_.path() + "/state/Game.bxg").toStdString(); }

    // Answers the next message box with `button` once it is up; its text lands in `text`.
    static void answerNextMessageBox(QMessageBox::StandardButton button, QString& text) {
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [poll, button, &text] {
            QMessageBox* box = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* shown = qobject_cast<QMessageBox*>(window); shown && shown->isVisible()) box = shown;
            if (!box) return;
            poll->stop();
            poll->deleteLater();
            text = box->text();
            box->button(button)->click();
        });
        poll->start();
    }

private slots:
    void init() { QFile::copy(BRIXEL_DATA_DIR "/4-block.bxs", folder_.path() + "/4-block.bxs"); }

    void altF4KeepsTheGameAndTheNextStartShowsItPaused() {
        QImage closedBoard;
        {
            ShownProgram shown(folder_);
            shown.services.keptGameFile = keptFile();
            QVERIFY(shown.start());
            QTest::keyClick(shown.mainWindow(), Qt::Key_Space);
            QTest::qWait(1500);
            QTest::keyClick(shown.mainWindow(), Qt::Key_F4, Qt::AltModifier);
            QVERIFY(shown.loop.terminated());
            // A copy: the picture of the bitmap goes with the program.
            closedBoard = qtfront::imageOf(shown.program.Form1.GameGrid.bitmap()).copy();
        }
        QVERIFY(QFile::exists(QString::fromStdString(keptFile())));
        // The next start is a process of its own. Here the application lives on, and the exit
        // its closing asked for would end every loop the next program runs (its message boxes
        // too) until the application's loop has run once more.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();

        ShownProgram shown(folder_);
        shown.services.keptGameFile = keptFile();
        QVERIFY(shown.start());
        app::TForm1& form = shown.program.Form1;
        QVERIFY(shown.mainWindow()->findChild<QWidget*>("Panel2")->isVisible());
        QCOMPARE(shown.mainWindow()->findChild<QLabel*>("LabelTo")->text(), QString("to resume game"));
        // The board's picture, which its widget shows as it is.
        QCOMPARE(qtfront::imageOf(form.GameGrid.bitmap()), closedBoard);
        // Declined, F2 leaves the kept game waiting; Space plays it on, and then F2 asks no more.
        QString asked;
        answerNextMessageBox(QMessageBox::No, asked);
        QTest::keyClick(shown.mainWindow(), Qt::Key_F2);
        QCOMPARE(asked, QString("Discard the kept game?"));
        QVERIFY(form.game().Restored);
        QTest::keyClick(shown.mainWindow(), Qt::Key_Space);
        QVERIFY(form.Timer1.enabled());
        const int row = form.game().FigureY;
        QTRY_VERIFY(form.game().FigureY > row);
        asked.clear();
        QTest::keyClick(shown.mainWindow(), Qt::Key_F2);
        QVERIFY(asked.isEmpty());
        QCOMPARE(shown.mainWindow()->findChild<QLabel*>("LabelTo")->text(), QString("to start game"));
    }
};

std::unique_ptr<QObject> newKeptGameTest() { return std::make_unique<KeptGameTest>(); }

#include "kept_game_test.moc"
