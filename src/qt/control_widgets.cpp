#include "qt/control_widgets.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "qt/narrowed_text.h"
#include "qt/style.h"

namespace qtfront {

namespace {

const QColor kShadow(0x80, 0x80, 0x80);
const QColor kHighlight(0xFF, 0xFF, 0xFF);
const QColor kDarkShadow(0x40, 0x40, 0x40);

// A group box's caption sits this far in from the frame's left end, in a gap as wide as the
// caption and this much more on either side; the gap may reach the frame's right edge. Pixels of
// the design.
constexpr int kCaptionIndent = 8;
constexpr int kCaptionPadding = 2;
constexpr int kFrameEdge = 2;

// A 3D edge of the design's one pixel, `depth` pixels in: lowered edges are dark at the top and
// left, raised ones the reverse.
void drawEdge(QPainter& p, const DesignPixels& pixels, int depth, tk::BevelStyle style) {
    if (style == tk::BevelStyle::None) return;
    const QColor topLeft = style == tk::BevelStyle::Lowered ? kShadow : kHighlight;
    const QColor bottomRight = style == tk::BevelStyle::Lowered ? kHighlight : kShadow;
    pixels.ring(p, depth, topLeft, bottomRight, DesignPixels::Corners::BottomRight);
}

}  // namespace

QImage imageOf(const tk::Bitmap& bitmap) {
    return QImage(reinterpret_cast<const uchar*>(bitmap.data()), bitmap.width(), bitmap.height(),
                  bitmap.bytesPerLine(), QImage::Format_RGB32);
}

QPixmap pixmapFor(const tk::LazyPicture& picture, tk::Zoom zoom, const QWidget* widget) {
    if (picture.empty()) return {};
    // Without a widget (a window icon) the doubled drawing serves: it scales down well.
    const qreal ratio = widget ? widget->devicePixelRatioF() : 2.0;
    const tk::Bitmap& shown = widget ? picture.shownAt(zoom.factor() * ratio) : picture.at(2);
    QPixmap pixmap = QPixmap::fromImage(imageOf(shown).copy());
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QPixmap glyphPixmapFor(const tk::LazyPicture& picture, tk::Zoom zoom, const QWidget* widget) {
    QPixmap pixmap = pixmapFor(picture, zoom, widget);
    if (pixmap.isNull()) return pixmap;
    const QImage image = pixmap.toImage();
    pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, image.height() - 1), Qt::MaskInColor)));
    return pixmap;
}

PanelWidget::PanelWidget(tk::Panel& panel, const tk::Zoom& zoom, QWidget* parent)
    : QWidget(parent), panel_(panel), zoom_(zoom) {}

void PanelWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), toQColor(panel_.color()));
    const DesignPixels pixels(*this, zoom_.factor());
    const ScreenPixelPainting inScreenPixels(p, pixels);
    drawEdge(p, pixels, 0, panel_.bevelOuter);
    drawEdge(p, pixels, panel_.bevelOuter != tk::BevelStyle::None ? 1 : 0, panel_.bevelInner);
}

BevelWidget::BevelWidget(tk::Bevel& bevel, const tk::Zoom& zoom, QWidget* parent)
    : QWidget(parent), bevel_(bevel), zoom_(zoom) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BevelWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const DesignPixels pixels(*this, zoom_.factor());
    const ScreenPixelPainting inScreenPixels(p, pixels);
    if (bevel_.shape == tk::BevelShape::BottomLine) {
        pixels.rowFromBottom(p, 1, kShadow);
        pixels.rowFromBottom(p, 0, kHighlight);
    } else {
        drawEdge(p, pixels, 0, tk::BevelStyle::Lowered);
    }
}

GroupBoxWidget::GroupBoxWidget(tk::GroupBox& box, const tk::Zoom& zoom, QWidget* parent)
    : QWidget(parent), box_(box), zoom_(zoom) {}

void GroupBoxWidget::setCaption(const QString& caption) {
    caption_ = caption;
    setAccessibleName(withoutAccessMarks(caption.toStdString()));
    // Alt and the caption's access letter take the focus to the control the group holds.
    delete accessKey_;
    accessKey_ = nullptr;
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (!key.isEmpty()) {
        accessKey_ = new QShortcut(key, this);
        connect(accessKey_, &QShortcut::activated, this, [this] {
            for (QWidget* child : findChildren<QWidget*>())
                if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && child->isVisible()) {
                    child->setFocus(Qt::ShortcutFocusReason);
                    return;
                }
        });
    }
    update();
}

double GroupBoxWidget::squeeze() const {
    return narrowingToFit(font(), withoutAccessMarks(caption_.toStdString()),
                          width() - zoom_.scaled(kCaptionIndent) - 2 * zoom_.scaled(kCaptionPadding) -
                              zoom_.scaled(kFrameEdge));
}

void GroupBoxWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics metrics(font());
    {
        // An etched frame: a shadow line and a highlight line one pixel below and right of it,
        // its top through the middle of the caption.
        const DesignPixels pixels(*this, zoom_.factor());
        const ScreenPixelPainting inScreenPixels(p, pixels);
        const double top = (metrics.height() / 2) / zoom_.factor();
        pixels.ring(p, 0, top, 1, 1, kShadow, kShadow, DesignPixels::Corners::BottomRight);
        pixels.ring(p, 1, top + 1, 0, 0, kHighlight, kHighlight, DesignPixels::Corners::BottomRight);
    }
    if (caption_.isEmpty()) return;
    const double narrowing = squeeze();
    const int drawn = int(std::ceil(metrics.horizontalAdvance(withoutAccessMarks(caption_.toStdString())) * narrowing));
    const int padding = zoom_.scaled(kCaptionPadding);
    const QRect gap(zoom_.scaled(kCaptionIndent), 0, drawn + 2 * padding, metrics.height());
    p.fillRect(gap, palette().color(QPalette::Window));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QRect text = narrowPainterTo(p, gap.adjusted(padding, 0, -padding, 0), narrowing);
    p.drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic, caption_);
}

void GroupBoxWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && box_.enabled()) box_.click();
    QWidget::mousePressEvent(event);
}

ClickableLabel::ClickableLabel(tk::Control& control, QWidget* parent)
    : QLabel(parent), control_(control) {}

double ClickableLabel::squeeze() const {
    if (text().isEmpty()) return 1.0;
    const QSize room = contentsRect().size();
    if (measured_ && measured_->text == text() && measured_->font == font() && measured_->room == room &&
        measured_->wrapped == wordWrap())
        return measured_->narrowing;
    const QString shown = buddy() ? withoutAccessMarks(text().toStdString()) : text();
    const double narrowing = wordWrap()
                                 ? narrowingToFitLines(font(), shown, int(alignment()) | Qt::TextWordWrap, room)
                                 : narrowingToFit(font(), shown, room.width());
    measured_ = Measured{text(), font(), room, wordWrap(), narrowing};
    return narrowing;
}

// Measured as it is painted: a label never shown never loads its font.
void ClickableLabel::paintEvent(QPaintEvent* event) {
    const double narrowing = squeeze();
    if (narrowing >= 1.0) return QLabel::paintEvent(event);
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = narrowPainterTo(painter, contentsRect(), narrowing);
    QStyleOption option;
    option.initFrom(this);
    int flags = int(QStyle::visualAlignment(layoutDirection(), alignment()));
    if (wordWrap()) flags |= Qt::TextWordWrap;
    if (buddy()) {
        flags |= Qt::TextShowMnemonic;
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this)) flags |= Qt::TextHideMnemonic;
    }
    style()->drawItemText(&painter, area, flags, option.palette, isEnabled(), text(), foregroundRole());
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && control_.enabled()) control_.click();
    QLabel::mousePressEvent(event);
}

double CheckBoxWidget::squeeze() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect room = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    return narrowingToFit(font(), withoutAccessMarks(text().toStdString()), room.width());
}

// The box as the style draws it; the caption and its focus frame narrowed, laid out as in a
// check box wider by what the narrowing takes back.
void CheckBoxWidget::paintEvent(QPaintEvent* event) {
    const double narrowing = squeeze();
    if (narrowing >= 1.0) return QCheckBox::paintEvent(event);
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QStyleOptionButton part = option;
    part.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, part);
    const QRect room = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    part.rect = narrowPainterTo(painter, room, narrowing);
    painter.drawControl(QStyle::CE_CheckBoxLabel, part);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionButton widened = option;
        widened.rect.setRight(option.rect.right() + part.rect.width() - room.width());
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &widened, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

double ButtonWidget::squeeze() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    return narrowingToFit(font(), withoutAccessMarks(text().toStdString()), room.width());
}

// The bevel and the focus frame as the style draws them; the caption narrowed between them.
void ButtonWidget::paintEvent(QPaintEvent* event) {
    const double narrowing = squeeze();
    if (narrowing >= 1.0) return QPushButton::paintEvent(event);
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    QStyleOptionButton label = option;
    painter.save();
    label.rect = narrowPainterTo(painter, style()->subElementRect(QStyle::SE_PushButtonContents, &option, this), narrowing);
    painter.drawControl(QStyle::CE_PushButtonLabel, label);
    painter.restore();
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

QRect ComboBoxWidget::textArea(const QStyleOptionComboBox& option) const {
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).adjusted(1, 0, -1, 0);
}

double ComboBoxWidget::squeeze() const {
    if (isEditable()) return 1.0;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return narrowingToFit(font(), option.currentText, textArea(option).width());
}

// The frame and the arrow as the style draws them; the chosen text narrowed in its field.
void ComboBoxWidget::paintEvent(QPaintEvent* event) {
    const double narrowing = squeeze();
    if (narrowing >= 1.0) return QComboBox::paintEvent(event);
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect area = narrowPainterTo(painter, textArea(option), narrowing);
    style()->drawItemText(&painter, area, Qt::AlignLeft | Qt::AlignVCenter, option.palette, isEnabled(),
                          option.currentText, QPalette::ButtonText);
}

GridWidget::GridWidget(tk::DrawGrid& grid, const tk::Zoom& zoom, QWidget* parent)
    : QWidget(parent), grid_(grid), zoom_(zoom) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QString::fromStdString(grid.name()));
    if (grid.horizontalScrollBar) {
        scrollBar_ = new QScrollBar(Qt::Horizontal, this);
        // A grid that scrolls is scrolled from the keyboard too (Tab or its group's access
        // letter, then the arrow keys), so its scroll bar takes the focus.
        scrollBar_->setFocusPolicy(Qt::StrongFocus);
        connect(scrollBar_, &QScrollBar::valueChanged, this, [this] { update(); });
    }
    layOut();
}

QRect GridWidget::contentArea(const DesignPixels& pixels) const {
    const int o = grid_.frameOffset();
    const double bar = scrollBar_ ? scrollBar_->height() / zoom_.factor() : 0;
    return pixels.inset(o, o, o, o + bar);
}

int GridWidget::scrolled() const {
    return scrollBar_ ? int(std::lround(scrollBar_->value() * devicePixelRatioF())) : 0;
}

void GridWidget::rescale() {
    grid_.setDeviceScale(zoom_.factor() * devicePixelRatioF());
    layOut();
    update();
}

void GridWidget::layOut() {
    if (!scrollBar_) return;
    const int o = zoom_.scaled(grid_.frameOffset());
    const int h = scrollBar_->sizeHint().height();
    scrollBar_->setGeometry(o, height() - o - h, width() - 2 * o, h);
    const int step = zoom_.scaled(grid_.colWidth() + grid_.lineWidth());
    const int shown = width() - 2 * o;
    scrollBar_->setRange(0, std::max(0, zoom_.scaled(grid_.contentWidth()) - shown));
    scrollBar_->setSingleStep(step);
    scrollBar_->setPageStep(std::max(step, shown));
}

void GridWidget::contentChanged() {
    const tk::Rect dirty = grid_.takeDirty();
    if (dirty.empty()) return;
    const DesignPixels pixels(*this, zoom_.factor());
    const QRect area = contentArea(pixels);
    const QRect painted(area.left() + dirty.left - scrolled(), area.top() + dirty.top, dirty.width(), dirty.height());
    update(pixels.toWidget(painted.intersected(area)));
}

// Each damaged rectangle is painted on its own under a clip of just that rectangle: the backing
// picture is already in the window system's pixel format and at the screen's pixels, so a part
// of it is a plain copy, while painting under a clip of several rectangles would go span by span
// and hand the spans to Qt's helper threads, waking them at every move.
void GridWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const DesignPixels pixels(*this, zoom_.factor());
    const ScreenPixelPainting inScreenPixels(p, pixels);
    const QRect area = contentArea(pixels);
    const int scroll = scrolled();
    const QImage image = imageOf(grid_.bitmap());
    const QRect picture = QRect(QPoint(area.left() - scroll, area.top()), image.size()) & area;
    for (const QRect& damagedInWidget : event->region()) {
        const QRect damaged = pixels.fromWidget(damagedInWidget);
        p.save();
        p.setClipRect(damaged, Qt::IntersectClip);
        const QRect copied = damaged & picture;
        if (!copied.isEmpty())
            p.drawImage(copied, image, copied.translated(scroll - area.left(), -area.top()));
        for (const QRect& rest : QRegion(damaged).subtracted(picture)) p.fillRect(rest, toQColor(grid_.color()));
        drawFrame(p, pixels);
        p.restore();
    }
}

// The frame: a sunken 3D edge or a single line.
void GridWidget::drawFrame(QPainter& p, const DesignPixels& pixels) const {
    if (grid_.frame == tk::DrawGrid::Frame::Sunken) {
        drawEdge(p, pixels, 0, tk::BevelStyle::Lowered);
        pixels.ring(p, 1, kDarkShadow, toQColor(tk::clBtnFace), DesignPixels::Corners::TopLeft);
    } else if (grid_.frame == tk::DrawGrid::Frame::Flat) {
        pixels.ring(p, 0, kDarkShadow, kDarkShadow, DesignPixels::Corners::TopLeft);
    }
}

UpDownWidget::UpDownWidget(tk::UpDown& upDown, QWidget* parent) : QWidget(parent), upDown_(upDown) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* up = new QToolButton(this);
    auto* down = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    up->setAccessibleName("Up");
    down->setAccessibleName("Down");
    for (QToolButton* b : {up, down}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(b);
    }
    connect(up, &QToolButton::clicked, this, [this] { upDown_.stepBy(+1); });
    connect(down, &QToolButton::clicked, this, [this] { upDown_.stepBy(-1); });
}

}  // namespace qtfront
