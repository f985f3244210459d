// Every caption of every window is drawn whole inside its control: with the face the windows were
// laid out for, and with the wider face a desktop without it falls back to (the test runs a
// second time with a font configuration that has only DejaVu's faces).
#include <QAbstractButton>
#include <QFontInfo>
#include <QStyleOption>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <memory>

#include "qt/control_widgets.h"
#include "qt/style.h"
#include "shown_program.h"

using testing_support::ShownProgram;
using testing_support::whileModal;

namespace {

// What a control draws of its caption and the room it has for it, across or (for a text of
// several lines) down.
struct Caption {
    QString control;
    QString text;
    double drawn;
    double room;
};

QString nameOf(const QWidget* w) { return w->window()->objectName() + "." + w->objectName(); }

double advance(const QFont& font, const QString& text) { return QFontMetricsF(font).horizontalAdvance(text); }

QString shownText(const QString& caption) { return qtfront::withoutAccessMarks(caption.toStdString()); }

QRect roomOf(const QAbstractButton* button, QStyle::SubElement contents) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(contents, &option, button);
}

// The captions of the window's controls as they are drawn now.
QList<Caption> captionsOf(QWidget* window) {
    QList<Caption> captions;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        const auto* button = qobject_cast<QAbstractButton*>(w);
        if (button && button->text().isEmpty()) continue;
        if (auto* label = dynamic_cast<qtfront::ClickableLabel*>(w)) {
            if (label->text().isEmpty()) continue;
            const QString shown = label->buddy() ? shownText(label->text()) : label->text();
            const QRect room = label->contentsRect();
            if (!label->wordWrap()) {
                captions.append({nameOf(w), shown, advance(label->font(), shown) * label->squeeze(), double(room.width())});
                continue;
            }
            // Wrapped at the width the narrowing gives it.
            const int width = int(std::ceil(room.width() / label->squeeze()));
            const QRect lines = QFontMetrics(label->font()).boundingRect(
                QRect(0, 0, width, room.height()), int(label->alignment()) | Qt::TextWordWrap, shown);
            captions.append({nameOf(w) + " (width)", shown, double(lines.width()), double(width)});
            captions.append({nameOf(w) + " (height)", shown, double(lines.height()), double(room.height())});
        } else if (auto* box = dynamic_cast<qtfront::CheckBoxWidget*>(w)) {
            const QString shown = shownText(box->text());
            captions.append({nameOf(w), shown, advance(box->font(), shown) * box->squeeze(),
                             double(roomOf(box, QStyle::SE_CheckBoxContents).width())});
        } else if (auto* push = dynamic_cast<qtfront::ButtonWidget*>(w)) {
            const QString shown = shownText(push->text());
            captions.append({nameOf(w), shown, advance(push->font(), shown) * push->squeeze(),
                             double(roomOf(push, QStyle::SE_PushButtonContents).width())});
        } else if (auto* group = dynamic_cast<qtfront::GroupBoxWidget*>(w)) {
            // In a gap 8 pixels in, with 2 on either side, and up to the frame's right edge.
            const QString shown = group->accessibleName();
            captions.append({nameOf(w), shown, 8 + advance(group->font(), shown) * group->squeeze() + 4,
                             double(group->width() - 2)});
        } else if (auto* combo = dynamic_cast<qtfront::ComboBoxWidget*>(w); combo && !combo->isEditable()) {
            // Every text the list offers, each as it is drawn once chosen.
            const int chosen = combo->currentIndex();
            for (int item = 0; item < combo->count(); ++item) {
                combo->setCurrentIndex(item);
                QStyleOptionComboBox option;
                option.initFrom(combo);
                const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                  QStyle::SC_ComboBoxEditField, combo);
                captions.append({nameOf(w), combo->currentText(),
                                 advance(combo->font(), combo->currentText()) * combo->squeeze(),
                                 double(room.width() - 2)});
            }
            combo->setCurrentIndex(chosen);
        } else if (auto* tool = qobject_cast<QToolButton*>(w)) {
            if (tool->toolButtonStyle() != Qt::ToolButtonTextOnly) continue;
            const int frame = tool->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tool);
            captions.append({nameOf(w), tool->text(), advance(tool->font(), tool->text()), double(tool->width() - 2 * frame)});
        } else if (auto* memo = qobject_cast<QTextEdit*>(w)) {
            captions.append({nameOf(w) + " (height)", memo->toPlainText(), memo->document()->size().height(),
                             double(memo->viewport()->height())});
        }
    }
    return captions;
}

// How many strokes the widget's caption draws: the most runs of pixels, along any one row, that
// change when the caption is taken away.
int strokesOfCaption(QWidget* widget, tk::Control& control) {
    const QImage with = widget->grab().toImage();
    const std::string caption = control.caption();
    control.setCaption("");
    const QImage without = widget->grab().toImage();
    control.setCaption(caption);
    int most = 0;
    for (int y = 0; y < with.height(); ++y) {
        int runs = 0;
        bool inRun = false;
        for (int x = 0; x < with.width(); ++x) {
            const bool changed = with.pixel(x, y) != without.pixel(x, y);
            if (changed && !inRun) ++runs;
            inRun = changed;
        }
        most = std::max(most, runs);
    }
    return most;
}

}  // namespace

class CaptionsFitTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;

private slots:
    void init() { QFile::copy(BRIXEL_DATA_DIR "/4-block.bxs", folder_.path() + "/4-block.bxs"); }

    // Each window in each of its states a player meets: the main window on its start panel,
    // with the key help, the oxygen warning, paused and after a game that made a best result;
    // the tool window before and during a game; every page of Game Setup and the dialogs. At
    // every size, which the windows take once they are up.
    void everyCaptionFitsItsControl_data() {
        QTest::addColumn<int>("zoom");
        for (int zoom : app::SizeMenu::Sizes) QTest::newRow(qPrintable(QString::number(zoom))) << zoom;
    }
    void everyCaptionFitsItsControl() {
        QFETCH(int, zoom);
        ShownProgram shown(folder_);
        app::Program& program = shown.program;
        QVERIFY(shown.start());
        shown.game.setZoom({zoom});
        QWidget* main = shown.mainWindow();

        // Without the face the test would show nothing: the run meant for the fallback must
        // really fall back, and the normal run must have the face the windows were laid out for.
        const QString face = QFontInfo(main->findChild<QWidget*>("Label1")->font()).family();
        if (qgetenv("FONTCONFIG_FILE") == BRIXEL_FALLBACK_FONTS)
            QVERIFY2(face != "Liberation Sans", qPrintable(face));
        else
            QCOMPARE(face, QString("Liberation Sans"));

        QList<Caption> captions;
        const auto look = [&](const tk::Form& form) {
            QWidget* window = shown.windowOf(form);
            QVERIFY(window && QTest::qWaitForWindowExposed(window));
            captions += captionsOf(window);
        };
        look(program.Form1);
        look(program.ToolWindow);
        QTest::keyClick(main, Qt::Key_F4);
        look(program.Form1);
        QTest::keyClick(main, Qt::Key_F4);
        program.Form1.PanelWarn.setVisible(true);
        look(program.Form1);
        program.Form1.PanelWarn.setVisible(false);
        QTest::keyClick(main, Qt::Key_Space);
        look(program.ToolWindow);
        QTest::keyClick(main, Qt::Key_F3);
        look(program.Form1);
        QTest::keyClick(main, Qt::Key_Space);

        // A game that ends with a best result congratulates the player.
        whileModal(program.Form4, [&] { look(program.Form4); });
        app::TForm1& f = program.Form1;
        testing_support::endTheGameWith(f, 12);
        look(program.Form1);

        whileModal(program.Form2, [&] {
            auto* pages = shown.windowOf(program.Form2)->findChild<QTabWidget*>("PageControl1");
            for (int page = 0; page < pages->count(); ++page) {
                pages->setCurrentIndex(page);
                look(program.Form2);
            }
            whileModal(program.Form3, [&] { look(program.Form3); });
            program.Form2.Button1.press();
        });
        f.Gamesetup1Click();
        whileModal(program.Form5, [&] { look(program.Form5); });
        f.Preferences1Click();
        whileModal(program.Form6, [&] { look(program.Form6); });
        f.About1Click();

        QStringList clipped;
        for (const Caption& caption : captions)
            if (caption.drawn > caption.room + 0.5)
                clipped << QString("%1 \"%2\": %3 of %4 pixels")
                               .arg(caption.control, caption.text)
                               .arg(caption.drawn, 0, 'f', 1)
                               .arg(caption.room);
        clipped.removeDuplicates();
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("\n")));
        // The windows were all looked at, each with its captions.
        for (const char* window : {"Form1.", "ToolWindow.", "Form2.", "Form3.", "Form4.", "Form5.", "Form6."})
            QVERIFY2(std::any_of(captions.begin(), captions.end(),
                                 [window](const Caption& c) { return c.control.startsWith(window); }),
                     window);
    }

    // A narrowed caption is drawn narrowed, not cut off: each of its letters still shows.
    void aNarrowedCaptionShowsEveryLetterInEachKindOfControl() {
        tk::Application game;
        qtfront::QtEventLoop loop(game);
        tk::Form form("Form");
        form.setSize(200, 150);
        tk::Label label(&form, "Label");
        tk::Label wrapped(&form, "Wrapped");
        tk::CheckBox box(&form, "CheckBox");
        tk::Button button(&form, "Button");
        tk::GroupBox group(&form, "GroupBox");
        // Six strokes, far enough apart to stay apart when narrowed.
        const char* strokes = "I    I    I    I    I    I";
        wrapped.wordWrap = true;
        struct {
            tk::Control& control;
            tk::Rect bounds;
        } controls[] = {{label, {0, 0, 60, 14}},    {wrapped, {100, 0, 160, 14}}, {box, {0, 20, 80, 37}},
                        {button, {100, 20, 175, 45}}, {group, {0, 50, 75, 100}}};
        for (auto& [control, bounds] : controls) {
            control.setBounds(bounds.left, bounds.top, bounds.width(), bounds.height());
            control.setCaption(strokes);
        }
        qtfront::FormWindow& window = loop.attach(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        for (auto& [control, bounds] : controls) {
            QWidget* widget = window.widgetOf(control);
            double squeeze = 1.0;
            if (auto* l = dynamic_cast<qtfront::ClickableLabel*>(widget)) squeeze = l->squeeze();
            if (auto* c = dynamic_cast<qtfront::CheckBoxWidget*>(widget)) squeeze = c->squeeze();
            if (auto* b = dynamic_cast<qtfront::ButtonWidget*>(widget)) squeeze = b->squeeze();
            if (auto* g = dynamic_cast<qtfront::GroupBoxWidget*>(widget)) squeeze = g->squeeze();
            const QByteArray name = QByteArray::fromStdString(control.name());
            QVERIFY2(squeeze > 0.7 && squeeze < 0.95, name + " " + QByteArray::number(squeeze));
            QVERIFY2(strokesOfCaption(widget, control) == 6, name);
        }
    }
};

std::unique_ptr<QObject> newCaptionsFitTest() { return std::make_unique<CaptionsFitTest>(); }

#include "captions_fit_test.moc"
