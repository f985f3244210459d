// A caption too wide for its control is drawn narrowed, in every kind of control that has one.
#include <QTest>
#include <algorithm>
#include <memory>

#include "qt/control_widgets.h"
#include "qt/form_window.h"
#include "qt/qt_event_loop.h"

namespace {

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

private slots:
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
