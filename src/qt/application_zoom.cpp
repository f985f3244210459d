#include "qt/application_zoom.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <cmath>

namespace qtfront {

namespace {

// A paint device that only has a resolution: font metrics made for it carry that resolution,
// which is what the base style sizes some of its drawings by.
class ResolutionOnly : public QPaintDevice {
public:
    explicit ResolutionOnly(int dotsPerInch) : dotsPerInch_(dotsPerInch) {}
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        return metric == PdmDpiX || metric == PdmDpiY ? dotsPerInch_ : QPaintDevice::metric(metric);
    }

private:
    int dotsPerInch_;
};

// Qt's own style with its measures grown by the zoom. The frames it draws stay sharp lines. Its
// arrows it draws no larger than a size it takes from the screen's resolution: the arrows of
// tool buttons are drawn here at the zoomed size, and those of drop-down lists and scroll bars
// are given a resolution grown by the zoom.
class ZoomedStyle : public QProxyStyle {
public:
    ZoomedStyle(const QString& base, double factor) : QProxyStyle(QStyleFactory::create(base)), factor_(factor) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const int designed = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        // The title bar is the window manager's, as the program measures it at start.
        case PM_TitleBarHeight:
        // The style's frames stay the thin lines it draws, and take no more room than they do at
        // 100 %: the room inside them is what the texts of the design need.
        case PM_DefaultFrameWidth:
        case PM_ComboBoxFrameWidth:
        case PM_SpinBoxFrameWidth: return designed;
        default: return designed <= 0 ? designed : int(std::lround(designed * factor_));
        }
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        switch (element) {
        case PE_IndicatorArrowUp:
        case PE_IndicatorArrowDown:
        case PE_IndicatorArrowLeft:
        case PE_IndicatorArrowRight: return drawArrow(element, *option, *painter);
        default: return QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            QStyleOptionComboBox zoomed = *combo;
            zoomed.fontMetrics = zoomedMetrics(*option);
            return QProxyStyle::drawComplexControl(control, &zoomed, painter, widget);
        }
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option); bar && control == CC_ScrollBar) {
            QStyleOptionSlider zoomed = *bar;
            zoomed.fontMetrics = zoomedMetrics(*option);
            return QProxyStyle::drawComplexControl(control, &zoomed, painter, widget);
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

private:
    QFontMetrics zoomedMetrics(const QStyleOption& option) const {
        const ResolutionOnly device(int(std::lround(option.fontMetrics.fontDpi() * factor_)));
        return QFontMetrics(QApplication::font(), &device);
    }

    // A solid triangle as the base style draws it, 8 pixels across at 100 %, centred in the room.
    void drawArrow(PrimitiveElement element, const QStyleOption& option, QPainter& painter) const {
        const QRectF room = option.rect;
        const double size = std::min({8.0 * factor_, room.width(), room.height()});
        const QPointF c = room.center();
        const double h = size / 2, d = size / 4;
        QPolygonF triangle;
        switch (element) {
        case PE_IndicatorArrowUp: triangle << QPointF(c.x() - h, c.y() + d) << QPointF(c.x() + h, c.y() + d) << QPointF(c.x(), c.y() - d); break;
        case PE_IndicatorArrowDown: triangle << QPointF(c.x() - h, c.y() - d) << QPointF(c.x() + h, c.y() - d) << QPointF(c.x(), c.y() + d); break;
        case PE_IndicatorArrowLeft: triangle << QPointF(c.x() + d, c.y() - h) << QPointF(c.x() + d, c.y() + h) << QPointF(c.x() - d, c.y()); break;
        default: triangle << QPointF(c.x() - d, c.y() - h) << QPointF(c.x() - d, c.y() + h) << QPointF(c.x() + d, c.y()); break;
        }
        const bool enabled = option.state & State_Enabled;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(option.palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawPolygon(triangle);
        painter.restore();
    }

    double factor_;
};

}  // namespace

void showApplicationAt(tk::Zoom zoom) {
    // What the program had before any zoom: Qt's style and font of this desktop.
    static const QString designedStyle = QApplication::style()->name();
    static const QFont designedFont = QApplication::font();
    static tk::Zoom shown;
    if (zoom == shown) return;
    shown = zoom;
    // A style of its own for each size: setting it makes every widget take its new measures.
    if (zoom == tk::Zoom{}) QApplication::setStyle(QStyleFactory::create(designedStyle));
    else QApplication::setStyle(new ZoomedStyle(designedStyle, zoom.factor()));
    QFont font = designedFont;
    if (designedFont.pixelSize() > 0) font.setPixelSize(zoom.scaled(designedFont.pixelSize()));
    else font.setPointSizeF(designedFont.pointSizeF() * zoom.factor());
    QApplication::setFont(font);
}

}  // namespace qtfront
