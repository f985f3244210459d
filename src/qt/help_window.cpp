#include "qt/help_window.h"

#include <QApplication>
#include <QFile>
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

namespace qtfront {

// The window itself: the page with a row of buttons above it; Esc closes it.
class HelpFrame : public QWidget {
public:
    HelpFrame() : QWidget(nullptr, Qt::Window) {
        setObjectName("HelpWindow");
        setWindowTitle("Brixel Help");
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(6, 6, 6, 6);
        layout->setSpacing(6);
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
        browser = new QTextBrowser(this);
        browser->setObjectName("HelpPage");
        layout->addWidget(browser);
        connect(back, &QPushButton::clicked, browser, &QTextBrowser::backward);
        connect(browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
        connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
        resize(540, 580);
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }

    QTextBrowser* browser = nullptr;
    QPushButton* contents = nullptr;
    QPushButton* back = nullptr;
    QUrl page;                   // the help file as a URL, while it is what the window shows
    bool showingNotice = false;  // the window shows the notice of a missing file

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) close();
        else QWidget::keyPressEvent(event);
    }
};

namespace {

// Far above the size of the manual (about 20 KB), far below what would hurt to hold.
constexpr qint64 kMaxManualBytes = 4 * 1024 * 1024;

// Whether the bytes are a manual of ours: UTF-8 text of an HTML page with the manual's title.
// Anything else (random bytes, another program's help, a file cut short before its head) would
// be shown as garbage.
bool isOurManual(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError() || text.contains(QChar(0))) return false;
    return text.contains("<title>Brixel Help</title>", Qt::CaseInsensitive);
}

}  // namespace

HelpWindow::HelpWindow() = default;
HelpWindow::~HelpWindow() = default;

QWidget* HelpWindow::window() const { return frame_.get(); }
QTextBrowser* HelpWindow::browser() const { return frame_ ? frame_->browser : nullptr; }

void HelpWindow::showContents(const std::string& file) { show(file, QString()); }

void HelpWindow::showTopic(const std::string& file, int context) { show(file, QString::number(context)); }

void HelpWindow::bringUp() {
    if (!frame_) {
        frame_ = std::make_unique<HelpFrame>();
        QObject::connect(frame_->contents, &QPushButton::clicked, frame_.get(), [frame = frame_.get()] {
            if (frame->page.isValid() && !frame->showingNotice) frame->browser->setSource(frame->page);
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
    const QFileInfo info(path);
    QFile readable(path);
    // Only a regular file is opened: a FIFO would block the window, a device never end.
    if (!info.isFile() || info.size() == 0 || info.size() > kMaxManualBytes ||
        !readable.open(QIODevice::ReadOnly) || !isOurManual(readable.read(kMaxManualBytes))) {
        frame.browser->clearHistory();
        frame.browser->setHtml(
            "<h2>Help is not available</h2><p>The help file</p><p><b>" + path.toHtmlEscaped() +
            "</b></p><p>is missing, empty, damaged or cannot be read. It belongs with the game's "
            "block sets and sounds; installing Brixel again puts it back.</p>");
        frame.showingNotice = true;
        return;
    }
    readable.close();
    const QUrl page = QUrl::fromLocalFile(info.absoluteFilePath());
    // The page is read again when it replaces the notice, since the file may have come back.
    if (frame.showingNotice && frame.browser->source().adjusted(QUrl::RemoveFragment) == page)
        frame.browser->reload();
    frame.page = page;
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
