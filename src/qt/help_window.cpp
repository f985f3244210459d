#include "qt/help_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTextFrame>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <optional>

#include "qt/window_frame.h"
#include "toolkit/supplied_file.h"

namespace qtfront {

namespace {

// The page. It shows the manual from the text the window read, where the browser would
// otherwise open the file again by its name, past the checks every file the game reads passes.
class ManualBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QUrl manualPage;  // the help file as a URL, once it has been read
    QString manual;   // its text, as last read

    QVariant loadResource(int type, const QUrl& name) override {
        // The manual refers to nothing but its own topics.
        if (type == QTextDocument::HtmlResource && name.adjusted(QUrl::RemoveFragment) == manualPage) return manual;
        return {};
    }
};

}  // namespace

// The window itself: the page with a row of buttons above it; Esc closes it.
class HelpFrame : public QWidget {
public:
    explicit HelpFrame(tk::Zoom zoom) : QWidget(nullptr, Qt::Window), zoom_(zoom) {
        setObjectName("HelpWindow");
        setWindowTitle("Brixel Help");
        auto* layout = new QVBoxLayout(this);
        layout_ = layout;
        auto* buttons = new QHBoxLayout;
        contents = new QPushButton("&Contents", this);
        back = new QPushButton("&Back", this);
        auto* closeButton = new QPushButton("Close", this);
        back->setEnabled(false);
        buttons->addWidget(contents);
        buttons->addWidget(back);
        buttons->addStretch();
        buttons->addWidget(closeButton);
        layout->addLayout(buttons);
        browser = new ManualBrowser(this);
        browser->setObjectName("HelpPage");
        layout->addWidget(browser);
        connect(back, &QPushButton::clicked, browser, &QTextBrowser::backward);
        connect(browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
        connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
        showMeasures();
        const QRect place = fittedPlace();
        resize(place.size());
        move(place.topLeft());
    }

    // Shown at another size: the window grows from its top-left corner, its frame kept within
    // the screen.
    void setZoom(tk::Zoom zoom) {
        zoom_ = zoom;
        showMeasures();
        const QSize size = fittedPlace().size();
        const QRect frame = frameGeometry(), client = geometry();
        const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                               frame.right() - client.right(), frame.bottom() - client.bottom());
        QRect outer(frame.topLeft(), size.grownBy(margins));
        const QRect area = screen() ? screen()->availableGeometry() : outer;
        outer.moveRight(std::min(outer.right(), area.right()));
        outer.moveBottom(std::min(outer.bottom(), area.bottom()));
        outer.moveLeft(std::max(outer.left(), area.left()));
        outer.moveTop(std::max(outer.top(), area.top()));
        resize(size);
        move(outer.topLeft());
    }

    ManualBrowser* browser = nullptr;
    QPushButton* contents = nullptr;
    QPushButton* back = nullptr;
    bool showingNotice = false;  // the window shows the notice of a missing file

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) close();
        else QWidget::keyPressEvent(event);
    }

private:
    void showMeasures() {
        const int margin = zoom_.scaled(6);
        layout_->setContentsMargins(margin, margin, margin, margin);
        layout_->setSpacing(margin);
    }
    // Centred by the whole window, its frame included, in the screen's free area; on a low
    // screen (800 x 600) the page is shorter, so that the lower edge stays on the screen.
    QRect fittedPlace() const {
        const QSize wanted(zoom_.scaled(540), zoom_.scaled(580));
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return QRect(QPoint(), wanted);
        return fittedInArea(wanted, screen->availableGeometry(), expectedFrame());
    }
    // The frame of the window help was asked from, which the window manager has framed already;
    // before any, the frame most desktops draw.
    static QMargins expectedFrame() {
        if (const QWidget* active = QApplication::activeWindow(); active && active->windowHandle()) {
            const QMargins real = active->windowHandle()->frameMargins();
            if (!real.isNull()) return real;
        }
        const tk::FrameMargins expected = expectedWindowFrame();
        return {expected.left, expected.top, expected.right, expected.bottom};
    }

    tk::Zoom zoom_;
    QVBoxLayout* layout_ = nullptr;
};

namespace {

// Far above the size of the manual (about 20 KB), far below what would hurt to hold.
constexpr std::uintmax_t kMaxManualBytes = 4 * 1024 * 1024;

// The text of the bytes when they are a manual of ours: UTF-8 text of an HTML page with the
// manual's title. Anything else (random bytes, another program's help, a file cut short before
// its head) would be shown as garbage.
std::optional<QString> manualText(const std::string& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (utf8.hasError() || text.contains(QChar(0)) || !text.contains("<title>Brixel Help</title>", Qt::CaseInsensitive))
        return std::nullopt;
    return text;
}

}  // namespace

HelpWindow::HelpWindow() = default;
HelpWindow::~HelpWindow() = default;

QWidget* HelpWindow::window() const { return frame_.get(); }
QTextBrowser* HelpWindow::browser() const { return frame_ ? frame_->browser : nullptr; }

void HelpWindow::showContents(const std::string& file) { show(file, QString()); }

void HelpWindow::setZoom(tk::Zoom zoom) {
    zoom_ = zoom;
    if (frame_) frame_->setZoom(zoom);
}

void HelpWindow::showTopic(const std::string& file, int context) { show(file, QString::number(context)); }

void HelpWindow::bringUp() {
    if (!frame_) {
        frame_ = std::make_unique<HelpFrame>(zoom_);
        QObject::connect(frame_->contents, &QPushButton::clicked, frame_.get(), [frame = frame_.get()] {
            if (frame->browser->manualPage.isValid() && !frame->showingNotice)
                frame->browser->setSource(frame->browser->manualPage);
        });
    }
    // A modal window shuts every other window off from input, unless that window belongs to it:
    // help asked for in a dialog belongs to the dialog, help asked for elsewhere to no one.
    frame_->winId();
    QWidget* modal = QApplication::activeModalWidget();
    QWindow* owner = modal && modal != frame_.get() ? modal->windowHandle() : nullptr;
    if (frame_->windowHandle()->transientParent() != owner) frame_->windowHandle()->setTransientParent(owner);
    frame_->show();
    frame_->raise();
    frame_->activateWindow();
    // The page has the keys, so the arrows and Page Down scroll it at once.
    frame_->browser->setFocus(Qt::ActiveWindowFocusReason);
}

void HelpWindow::show(const std::string& file, const QString& topic) {
    bringUp();
    HelpFrame& frame = *frame_;
    const QString path = QString::fromStdString(file);
    const tk::SuppliedFile read = tk::readSuppliedFile(file, kMaxManualBytes);
    const std::optional<QString> manual = read.usable() ? manualText(read.bytes) : std::nullopt;
    if (!manual) {
        frame.browser->clearHistory();
        frame.browser->setHtml(
            "<h2>Help is not available</h2><p>The help file</p><p><b>" + path.toHtmlEscaped() +
            "</b></p><p>is missing, empty, damaged or cannot be read. It belongs with the game's "
            "block sets and sounds; installing Brixel again puts it back.</p>");
        frame.showingNotice = true;
        return;
    }
    const QUrl page = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    frame.browser->manualPage = page;
    frame.browser->manual = *manual;
    // The page is read again when it replaces the notice, since the file may have come back.
    if (frame.showingNotice && frame.browser->source().adjusted(QUrl::RemoveFragment) == page)
        frame.browser->reload();
    frame.showingNotice = false;
    QUrl target = page;
    if (!topic.isEmpty()) target.setFragment(topic);
    frame.browser->setSource(target, QTextDocument::HtmlResource);
    // Room below the page's end, so that the short last topics too open with their heading at
    // the top.
    QTextFrame* root = frame.browser->document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    format.setBottomMargin(frame.browser->viewport()->height());
    root->setFrameFormat(format);
    if (!topic.isEmpty()) frame.browser->scrollToAnchor(topic);
}

}  // namespace qtfront
