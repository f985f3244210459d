// The windows at the sizes of Options > Size, on Qt's offscreen platform: their size, the keys
// that change it, the board's cells at the screen's pixels and the pictures at the pixels they
// take on a screen of any pixel ratio (the last test runs again with QT_SCALE_FACTOR 1.5 and 2).
#include <QApplication>
#include <memory>
#include <QFile>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QLabel>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include "engine/cell_painters.h"
#include "qt/control_widgets.h"
#include "qt/help_window.h"
#include "qt/style.h"
#include "shown_program.h"
#include "store/settings_store.h"

using testing_support::ShownProgram;

namespace {

// Room for every size: no size is greyed out or cut back to fit.
const tk::ScreenInfo kLargeScreen = tk::ScreenInfo::single(4000, 3000, 24);

// The image's pixels alone, whatever pixel ratio it was made for.
QImage pixelsOf(const QImage& image) {
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1.0);
    return pixels;
}

}  // namespace

class ZoomTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;

    void storeZoom(int percent) {
        app::SettingsStore(folder_.path().toStdString() + "/Brixel.ini").WriteInteger("", "Zoom", percent);
    }
    // The program started at the size stored, on a screen that holds every size; none when it
    // did not start.
    std::unique_ptr<ShownProgram> startAt(int percent) {
        storeZoom(percent);
        auto shown = std::make_unique<ShownProgram>(folder_, nullptr, kLargeScreen);
        if (!shown->start()) return nullptr;
        return shown;
    }
    static void zoomRows(std::initializer_list<int> zooms) {
        QTest::addColumn<int>("zoom");
        for (int zoom : zooms) QTest::newRow(qPrintable(QString::number(zoom))) << zoom;
    }
    static QSize clientSize(QWidget* window) { return window->findChild<QWidget*>("client")->size(); }

private slots:
    void init() {
        QFile::copy(BRIXEL_DATA_DIR "/4-block.bxs", folder_.path() + "/4-block.bxs");
        QFile::remove(folder_.path() + "/Brixel.ini");
    }

    void everyWindowIsItsDesignedSizeTimesTheStoredZoom_data() { zoomRows({100, 150, 200, 250, 300, 400}); }
    void everyWindowIsItsDesignedSizeTimesTheStoredZoom() {
        QFETCH(int, zoom);
        const auto started = startAt(zoom);
        QVERIFY(started);
        ShownProgram& shown = *started;
        const tk::Zoom shownAt{zoom};
        QCOMPARE(shown.game.zoom(), shownAt);
        QCOMPARE(clientSize(shown.mainWindow()), QSize(shownAt.scaled(292), shownAt.scaled(357)));
        QCOMPARE(clientSize(shown.windowOf(shown.program.ToolWindow)), QSize(shownAt.scaled(104), shownAt.scaled(156)));
        // Text rounded down, never larger against its room than in the design.
        QCOMPARE(shown.mainWindow()->menuBar()->font().pixelSize(), 11 * zoom / 100);
        // A control keeps its place in the design: the score panel's right edge at the window's.
        QWidget* score = shown.mainWindow()->findChild<QWidget*>("PanelSc");
        QCOMPARE(score->mapTo(shown.mainWindow()->findChild<QWidget*>("client"), QPoint(0, 0)),
                 QPoint(shownAt.scaled(199 + 3), shownAt.scaled(3)));
        QCOMPARE(score->width(), shownAt.scaled(199 + 3 + 86) - shownAt.scaled(199 + 3));
        // The dialogs too, once they open.
        QSize about;
        testing_support::whileModal(shown.program.Form6, [&] { about = clientSize(shown.windowOf(shown.program.Form6)); });
        shown.program.Form1.About1Click();
        QCOMPARE(about, QSize(shownAt.scaled(242), shownAt.scaled(338)));
    }

    // Ctrl++ and Ctrl+- step through the sizes, Ctrl+0 goes back to 100 %; the windows follow at
    // once, keeping their places, and the size last shown is stored.
    void theKeysChangeTheSizeOfEveryWindowAtOnce() {
        {
            const auto started = startAt(100);
            QVERIFY(started);
            ShownProgram& shown = *started;
            QWidget* main = shown.mainWindow();
            QWidget* tool = shown.windowOf(shown.program.ToolWindow);
            const QPoint place = main->pos();
            const struct {
                Qt::Key key;
                Qt::KeyboardModifiers modifiers;
                int zoom;
            } keys[] = {{Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 150},
                        {Qt::Key_Equal, Qt::ControlModifier, 200},
                        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 250},
                        {Qt::Key_Minus, Qt::ControlModifier, 200},
                        {Qt::Key_0, Qt::ControlModifier, 100},
                        {Qt::Key_Minus, Qt::ControlModifier, 100},
                        {Qt::Key_Plus, Qt::ControlModifier, 150}};
            for (const auto& k : keys) {
                QTest::keyClick(main, k.key, k.modifiers);
                const tk::Zoom zoom{k.zoom};
                QCOMPARE(shown.game.zoom(), zoom);
                QCOMPARE(clientSize(main), QSize(zoom.scaled(292), zoom.scaled(357)));
                QCOMPARE(clientSize(tool), QSize(zoom.scaled(104), zoom.scaled(156)));
                QCOMPARE(main->pos(), place);
            }
        }
        QCOMPARE(app::SettingsStore(folder_.path().toStdString() + "/Brixel.ini").ReadInteger("", "Zoom", 0), 150);
    }

    // Qt's own windows (the message boxes, the file dialog, the help window) take the zoom from
    // the program's font and the measures of the style; the window manager's title bar, which
    // the program measures at start, keeps its own.
    void qtsOwnWindowsTakeTheZoomFromTheFontAndTheStyle() {
        const QFont designedFont = QApplication::font();
        QStyle* designedStyle = QApplication::style();
        const int indicator = designedStyle->pixelMetric(QStyle::PM_IndicatorWidth);
        const int titleBar = designedStyle->pixelMetric(QStyle::PM_TitleBarHeight);
        {
            ShownProgram shown(folder_);
            QVERIFY(shown.start());
            shown.game.setZoom({200});
            QCOMPARE(QApplication::font().pointSizeF(), 2 * designedFont.pointSizeF());
            QCOMPARE(QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth), 2 * indicator);
            QCOMPARE(QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), titleBar);
            shown.game.setZoom({100});
            QCOMPARE(QApplication::font(), designedFont);
            QCOMPARE(QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth), indicator);
        }
    }

    // The help window opens at the game's size, its text in the program's font, and an open one
    // grows with the game from its top-left corner, within the screen. (The text of an open one
    // follows the program's font as Qt's event loop runs, which a test does not start.)
    void theHelpWindowGrowsWithTheGame() {
        const double designedText = QApplication::font().pointSizeF();
        qtfront::HelpWindow help;
        ShownProgram shown(folder_, &help);
        shown.loop.whenZoomChanges([&] { help.setZoom(shown.game.zoom()); });
        QVERIFY(shown.start());
        shown.game.setZoom({150});
        help.showContents(BRIXEL_DATA_DIR "/Brixel.hlp");
        QWidget* window = help.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(help.browser()->font().pointSizeF(), 1.5 * designedText);
        shown.game.setZoom({100});
        window->resize(300, 200);
        window->move(10, 20);
        shown.game.setZoom({150});
        // 540 x 580 at 150 % as far as the screen lets it be, and as near its corner as it fits.
        const QRect area = window->screen()->availableGeometry();
        const QSize size = window->size();
        QVERIFY(size.width() > 780 && size.height() > 780 && size.width() <= 810 && size.height() <= 870);
        const QRect frame = window->frameGeometry();
        QVERIFY(area.contains(frame));
        QCOMPARE(frame.topLeft(), QPoint(std::min(10, area.right() + 1 - frame.width()),
                                         std::min(20, area.bottom() + 1 - frame.height())));
        window->close();
    }

    // The board as the screen shows it: each cell of the falling figure is a raised square whose
    // edges are as wide as the zoom, light on the left and top, dark on the right and bottom, and
    // the grid lines between the cells are as wide too.
    void theBoardsCellsFollowTheBevelRuleOnTheScreen_data() { zoomRows({200, 300}); }
    void theBoardsCellsFollowTheBevelRuleOnTheScreen() {
        QFETCH(int, zoom);
        const auto started = startAt(zoom);
        QVERIFY(started);
        ShownProgram& shown = *started;
        app::TForm1& f = shown.program.Form1;
        QTest::keyClick(shown.mainWindow(), Qt::Key_Space);
        QVERIFY(f.game().CurrentFigure);
        QWidget* board = shown.mainWindow()->findChild<QWidget*>("GameGrid");
        QCOMPARE(board->devicePixelRatioF(), 1.0);
        const QImage shot = board->grab().toImage();
        const int e = zoom / 100, origin = tk::Zoom{zoom}.scaled(f.GameGrid.frameOffset());
        const QRgb color = qtfront::toQColor(f.game().CurrentFigure->Color).rgb();
        const QRgb light = qtfront::toQColor(engine::highlightOf(f.game().CurrentFigure->Color)).rgb();
        const QRgb dark = qtfront::toQColor(engine::shadowOf(f.game().CurrentFigure->Color)).rgb();
        int cells = 0;
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) {
                if (!f.game().CurrentFigure->Cells[i][j] || f.game().FigureY + j < 0) continue;
                ++cells;
                const tk::Rect r = f.GameGrid.cellRect(f.game().FigureX + i, f.game().FigureY + j);
                QCOMPARE(r.width(), 16 * e);
                for (int y = 0; y < r.height(); ++y)
                    for (int x = 0; x < r.width(); ++x) {
                        const QRgb expected = (x < e || y < e) ? light
                                              : (x >= r.width() - e || y >= r.height() - e) ? dark
                                                                                            : color;
                        const QRgb seen = shot.pixel(origin + r.left + x, origin + r.top + y);
                        if (seen != expected)
                            QFAIL(qPrintable(QString("cell %1,%2 pixel %3,%4").arg(f.game().FigureX + i).arg(f.game().FigureY + j).arg(x).arg(y)));
                    }
                // The grid line after the cell.
                for (int x = r.right; x < r.right + e; ++x)
                    QCOMPARE(QColor(shot.pixel(origin + x, origin + r.top + e)), qtfront::toQColor(f.GameGrid.lineColor));
            }
        QVERIFY(cells > 0);
    }

    // On a screen of any pixel ratio the logo and the board are shown at the screen's pixels: the
    // logo as drawn at that scale, never a smaller drawing stretched.
    void picturesAndCellsAreDrawnAtTheScreensPixels_data() { zoomRows({100, 200}); }
    void picturesAndCellsAreDrawnAtTheScreensPixels() {
        QFETCH(int, zoom);
        const auto started = startAt(zoom);
        QVERIFY(started);
        ShownProgram& shown = *started;
        const app::TForm1& f = shown.program.Form1;
        auto* logo = shown.mainWindow()->findChild<QLabel*>("ImageTM");
        const double ratio = zoom / 100.0 * logo->devicePixelRatioF();
        const tk::Bitmap& drawn = f.ImageTM.picture().shownAt(ratio);
        QCOMPARE(drawn.width(), int(std::lround(82 * ratio)));
        const QImage expected = qtfront::imageOf(drawn);
        QCOMPARE(pixelsOf(logo->pixmap().toImage()), expected);
        QCOMPARE(logo->pixmap().devicePixelRatio(), logo->devicePixelRatioF());
        // On the screen, pixel for pixel.
        const QImage shot = pixelsOf(logo->grab().toImage());
        const QRect common = shot.rect() & expected.rect();
        QVERIFY(common.width() >= expected.width() - 1 && common.height() >= expected.height() - 1);
        QCOMPARE(shot.copy(common), expected.copy(common));
        if (ratio > 1) {
            // Not the normal drawing stretched.
            const QImage stretched = qtfront::imageOf(f.ImageTM.picture().normal()).scaled(expected.size());
            QVERIFY(stretched != expected);
        }
        QCOMPARE(f.GameGrid.deviceScale(), ratio);
        QCOMPARE(f.GameGrid.bitmap().width(), int(std::lround(f.GameGrid.contentWidth() * ratio)));
    }
};

std::unique_ptr<QObject> newZoomTest() { return std::make_unique<ZoomTest>(); }

#include "zoom_test.moc"
