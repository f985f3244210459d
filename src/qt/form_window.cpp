#include "qt/form_window.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

#include "qt/control_widgets.h"
#include "qt/first_frame.h"
#include "qt/qt_event_loop.h"
#include "qt/style.h"
#include "qt/window_frame.h"
#include "qt/x11_frame.h"

namespace qtfront {

namespace {

Qt::WindowFlags flagsFor(const tk::Form& form) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint;
    if (form.borderStyle == tk::BorderStyle::Single) flags |= Qt::WindowSystemMenuHint;
    if (form.minimizeButton && form.borderStyle == tk::BorderStyle::Single)
        flags |= Qt::WindowMinimizeButtonHint;
    if (form.borderStyle == tk::BorderStyle::Dialog) flags = (flags & ~Qt::Window) | Qt::Dialog;
    // A palette: no taskbar entry, no minimise or maximise, kept above its main window only.
    // Qt raises a tool window just before it maps it; a Wayland compositor's X11 bridge answers
    // that by parking the unmapped window, and when the map request comes after that it ignores
    // the window's place. There the palette is a dialog-type window, which Qt maps as it is.
    if (form.borderStyle == tk::BorderStyle::ToolWindow)
        flags = (flags & ~Qt::Window) | (runsOnXWayland() ? Qt::Dialog : Qt::Tool);
    return flags;
}

Qt::Alignment alignmentOf(tk::Alignment a) {
    switch (a) {
    case tk::Alignment::Center: return Qt::AlignHCenter | Qt::AlignTop;
    case tk::Alignment::Right: return Qt::AlignRight | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

QString menuText(const tk::MenuItem& item) {
    QString text = QString::fromStdString(item.caption());
    const std::string shortcut = tk::shortCutText(item.shortCut());
    if (!shortcut.empty()) text += '\t' + QString::fromStdString(shortcut);
    return text;
}

void setBackground(QWidget* w, tk::TColor color) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::Base, toQColor(color));
    palette.setColor(QPalette::Window, toQColor(color));
    w->setPalette(palette);
}

// A picture is drawn and turned into a pixmap only once its image is shown: most of the
// pictures of the start panel wait for their moment in the game, some never come.
void showPicture(const tk::Image& image, QLabel* label, tk::Zoom zoom) {
    if (image.visible() && label->pixmap().isNull()) label->setPixmap(pixmapFor(image.picture(), zoom, label));
}

// A memo's narrow inner margin, in pixels of the design.
constexpr int kMemoMargin = 2;

// Where a control's parent lies in the design, in the coordinates of the window or of the page
// that holds it (a page lies where its tab control puts it).
tk::Rect originOfParent(const tk::Control& control) {
    tk::Rect origin;
    for (const tk::Control* p = control.parent();
         p && p->kind() != tk::ControlKind::Form && p->kind() != tk::ControlKind::TabSheet; p = p->parent()) {
        origin.left += p->left();
        origin.top += p->top();
    }
    origin.right = origin.left;
    origin.bottom = origin.top;
    return origin;
}

// A control's place at the zoom: its edges rounded in the window's coordinates, so that the edges
// of controls that meet in the design meet at every size, whichever panel holds them.
QRect zoomedBounds(const tk::Control& control, tk::Zoom zoom) {
    const tk::Rect origin = originOfParent(control), b = control.bounds();
    const tk::Rect place = zoom.scaled(tk::Rect{origin.left + b.left, origin.top + b.top, origin.left + b.right,
                                                origin.top + b.bottom});
    const int left = zoom.scaled(origin.left), top = zoom.scaled(origin.top);
    return QRect(place.left - left, place.top - top, place.width(), place.height());
}

}  // namespace

FormWindow::FormWindow(tk::Form& form, QtEventLoop& loop)
    : QWidget(nullptr, flagsFor(form)), form_(form), loop_(loop), zoom_(loop.zoom()) {
    setObjectName(QString::fromStdString(form.name()));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The tool window appears beside the main window without taking the keys from it.
    if (form.borderStyle == tk::BorderStyle::ToolWindow) setAttribute(Qt::WA_ShowWithoutActivating);
    updating_ = true;
    buildMenu();
    // The controls take the window's font as they are built, rather than each being told of it.
    syncWindow(tk::Change::Font);
    client_ = new QWidget(this);
    client_->setObjectName("client");
    widgets_[&form_] = client_;
    controls_[client_] = &form_;
    controls_[this] = &form_;
    for (tk::Control* child : form_.children()) build(*child, client_);
    syncAll(form_);
    updating_ = false;
    form_.setObserver(this);
}

FormWindow::~FormWindow() {
    if (form_.observer() == this) form_.setObserver(nullptr);
}

void FormWindow::formDestroyed(tk::Form&) { loop_.forget(*this); }

int FormWindow::menuHeight() const { return menuBar_ ? menuBar_->sizeHint().height() : 0; }

void FormWindow::buildMenu() {
    tk::MainMenu* menu = form_.menu();
    if (!menu) return;
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);
    for (tk::MenuItem* top : menu->items()) {
        QMenu* sub = menuBar_->addMenu(QString::fromStdString(top->caption()));
        menus_[top] = sub;
        actions_[top] = sub->menuAction();
        addMenuItems(sub, *top);
        connect(sub, &QMenu::aboutToShow, this, [menu, top] { menu->openMenu(*top); });
        syncMenuItem(*top);
    }
}

void FormWindow::addMenuItems(QMenu* menu, tk::MenuItem& parent) {
    QActionGroup* choices = nullptr;
    for (tk::MenuItem* item : parent.items()) {
        if (item->isSeparator()) {
            actions_[item] = menu->addSeparator();
            continue;
        }
        if (!item->items().empty()) {
            QMenu* sub = menu->addMenu(QString::fromStdString(item->caption()));
            menus_[item] = sub;
            actions_[item] = sub->menuAction();
            addMenuItems(sub, *item);
            // Opening it runs its handler, as opening a menu of the bar does.
            connect(sub, &QMenu::aboutToShow, this, [item] { item->click(); });
            syncMenuItem(*item);
            continue;
        }
        QAction* action = menu->addAction(menuText(*item));
        actions_[item] = action;
        // The choices of one menu show round marks, one of them set.
        if (item->radioItem) {
            if (!choices) choices = new QActionGroup(menu);
            choices->addAction(action);
        }
        // Shortcut keys are handled by the menu model itself (they work also while the menu is
        // closed or hidden), so the action only shows the key's name.
        connect(action, &QAction::triggered, this, [this, item] {
            if (item->enabled()) item->click();
            syncMenuItem(*item);
        });
        syncMenuItem(*item);
    }
}

void FormWindow::syncMenuItem(tk::MenuItem& item) {
    QAction* action = actionOf(item);
    if (!action) return;
    action->setCheckable(item.checkable || item.radioItem || item.checked());
    action->setChecked(item.checked());
    action->setEnabled(item.enabled());
    action->setVisible(item.visible());
}

void FormWindow::menuItemChanged(tk::MenuItem& item) { syncMenuItem(item); }

QAction* FormWindow::actionOf(const tk::MenuItem& item) const {
    auto it = actions_.find(&item);
    return it == actions_.end() ? nullptr : it->second;
}

const tk::MenuItem* FormWindow::menuItemOf(const QAction* action) const {
    if (!action) return nullptr;
    for (const auto& [item, a] : actions_)
        if (a == action) return item;
    return nullptr;
}

QWidget* FormWindow::widgetOf(const tk::Control& control) const {
    auto it = widgets_.find(&control);
    return it == widgets_.end() ? nullptr : it->second;
}

tk::Control* FormWindow::controlOf(const QWidget* widget) const {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        auto it = controls_.find(w);
        if (it != controls_.end()) return it->second;
    }
    return nullptr;
}

// A control just built is brought in step with its whole model. Its content is set once: for a
// new widget every kind of content change amounts to the same. It is shown last, when all it
// holds is in place; the window itself is shown by whoever built it.
void FormWindow::syncAll(tk::Control& control) {
    tk::Change content = tk::Change::Text;
    if (control.kind() == tk::ControlKind::ComboBox || control.kind() == tk::ControlKind::CheckListBox)
        content = tk::Change::Items;
    if (control.kind() == tk::ControlKind::DrawGrid) content = tk::Change::Content;
    for (tk::Change change : {tk::Change::Font, tk::Change::Color, content, tk::Change::Enabled, tk::Change::Geometry})
        sync(control, change);
    if (QWidget* w = widgetOf(control); w && &control != &form_) syncPixels(control, w);
    for (tk::Control* child : control.children()) syncAll(*child);
    if (&control != &form_) sync(control, tk::Change::Visible);
}

void FormWindow::rescale() {
    zoom_ = loop_.zoom();
    const bool wasUpdating = updating_;
    updating_ = true;
    syncWindow(tk::Change::Font);
    std::vector<tk::Control*> pending(form_.children().begin(), form_.children().end());
    while (!pending.empty()) {
        tk::Control& control = *pending.back();
        pending.pop_back();
        for (tk::Change change : {tk::Change::Font, tk::Change::Geometry}) sync(control, change);
        if (QWidget* w = widgetOf(control)) {
            syncPixels(control, w);
            if (control.kind() == tk::ControlKind::Image) {
                // Drawn anew at the new size, now if it is shown, else when it comes to be.
                static_cast<QLabel*>(w)->clear();
                syncCaption(control, w);
            }
            if (control.kind() == tk::ControlKind::SpeedButton) syncCaption(control, w);
        }
        pending.insert(pending.end(), control.children().begin(), control.children().end());
    }
    syncWindow(tk::Change::Geometry);
    updating_ = wasUpdating;
}

void FormWindow::syncPixels(tk::Control& control, QWidget* w) {
    if (control.kind() == tk::ControlKind::DrawGrid) static_cast<GridWidget*>(w)->rescale();
    if (control.kind() == tk::ControlKind::Memo)
        static_cast<QTextEdit*>(w)->document()->setDocumentMargin(zoom_.scaled(kMemoMargin));
}

// Rounded down: a text is never set larger, against its control, than it is in the design.
QFont FormWindow::fontFor(const tk::Font& font) const {
    tk::Font zoomed = font;
    zoomed.height = std::max(1, (font.height > 0 ? font.height : tk::Font{}.height) * zoom_.percent / 100);
    return toQFont(zoomed);
}

void FormWindow::controlChanged(tk::Control& control, tk::Change change) {
    const bool wasUpdating = updating_;
    updating_ = true;
    sync(control, change);
    updating_ = wasUpdating;
    if (&control == &form_ && change == tk::Change::State) loop_.modalResultChanged(form_);
}

void FormWindow::appear() {
    show();
    // On a screen of another pixel ratio the pictures and cells are drawn anew for its pixels.
    if (!watchingScreen_ && windowHandle()) {
        watchingScreen_ = true;
        connect(windowHandle(), &QWindow::screenChanged, this, [this] { rescale(); });
    }
    if (!testAttribute(Qt::WA_ShowWithoutActivating)) {
        raise();
        activateWindow();
    }
    syncWindow(tk::Change::Focus);
}

void FormWindow::syncWindow(tk::Change change) {
    switch (change) {
    case tk::Change::Geometry: {
        const int mh = menuHeight();
        const int clientWidth = zoom_.scaled(form_.clientWidth()), clientHeight = zoom_.scaled(form_.clientHeight());
        if (menuBar_) menuBar_->setGeometry(0, 0, clientWidth, mh);
        client_->setGeometry(0, mh, clientWidth, clientHeight);
        setFixedSize(clientWidth, clientHeight + mh);
        if (form_.position == tk::FormPosition::Designed) move(form_.left(), form_.top());
        break;
    }
    case tk::Change::Visible:
        if (form_.visible() == isVisible()) break;
        if (form_.visible()) {
            setWindowModality(form_.modal() ? Qt::ApplicationModal : Qt::NonModal);
            QWidget* owner = loop_.ownerFor(&form_);
            // Placed before it belongs: the window system's window is created there.
            if (form_.position == tk::FormPosition::ScreenCenter) centreOnScreenOf(owner);
            belongTo(owner);
            if (runsOnXWayland()) {
                given_ = pos();
                whenFirstPainted(*this, [this] { watchFrame(); });
            }
            loop_.showWindow(*this);
        } else {
            hide();
            // Weston's X11 bridge puts a window where it was created, and one mapped again
            // somewhere of its own: under XWayland a window placed at each opening is created
            // anew.
            if (runsOnXWayland() && form_.position == tk::FormPosition::ScreenCenter) {
                frameWatch_.reset();
                destroy();
            }
        }
        break;
    case tk::Change::Text: setWindowTitle(QString::fromStdString(form_.caption())); break;
    case tk::Change::Font:
        setFont(fontFor(form_.font()));
        // Pop-up menus are windows of their own, which take no font from this one.
        for (const auto& [item, menu] : menus_) menu->setFont(font());
        break;
    case tk::Change::Color: setBackground(this, form_.color()); setAutoFillBackground(true); break;
    case tk::Change::Enabled: setEnabled(form_.enabled()); break;
    case tk::Change::Focus:
        if (form_.activeControl())
            if (QWidget* w = widgetOf(*form_.activeControl())) {
                w->setFocus(Qt::OtherFocusReason);
                // An edit box that gets the focus offers its whole text for replacing, with
                // the cursor at its start so that a long text shows its beginning.
                if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setSelection(edit->text().size(), -edit->text().size());
            }
        break;
    default: break;
    }
}

void FormWindow::sync(tk::Control& control, tk::Change change) {
    if (&control == &form_) return syncWindow(change);
    QWidget* w = widgetOf(control);
    if (!w || syncCommon(control, w, change)) return;
    if (!syncCaption(control, w)) syncValue(control, w, change);
}

bool FormWindow::syncCommon(tk::Control& control, QWidget* w, tk::Change change) {
    switch (change) {
    case tk::Change::Geometry: {
        if (control.kind() != tk::ControlKind::TabSheet) w->setGeometry(zoomedBounds(control, zoom_));
        if (control.kind() == tk::ControlKind::DrawGrid) static_cast<GridWidget*>(w)->layOut();
        return true;
    }
    case tk::Change::Visible:
        if (control.kind() != tk::ControlKind::TabSheet) w->setVisible(control.visible());
        if (control.kind() == tk::ControlKind::Image)
            showPicture(static_cast<tk::Image&>(control), static_cast<QLabel*>(w), zoom_);
        return true;
    case tk::Change::Enabled:
        w->setEnabled(control.enabled());
        if (control.kind() != tk::ControlKind::SpeedButton && w->focusPolicy() != Qt::NoFocus)
            w->setFocusPolicy(control.tabStop() ? Qt::StrongFocus : Qt::ClickFocus);
        return true;
    case tk::Change::Font: {
        w->setFont(fontFor(control.font()));
        if (!tk::isSystemColor(control.font().color) || control.font().color != tk::clWindowText) {
            QPalette palette = w->palette();
            palette.setColor(QPalette::WindowText, toQColor(control.font().color));
            palette.setColor(QPalette::Text, toQColor(control.font().color));
            w->setPalette(palette);
        }
        return true;
    }
    case tk::Change::Color:
        switch (control.kind()) {
        case tk::ControlKind::Edit:
        case tk::ControlKind::Memo:
        case tk::ControlKind::ComboBox:
        case tk::ControlKind::CheckListBox: setBackground(w, control.color()); break;
        default: break;
        }
        return true;
    default: return false;
    }
}

bool FormWindow::syncCaption(tk::Control& control, QWidget* w) {
    const QString caption = QString::fromStdString(control.caption());
    switch (control.kind()) {
    case tk::ControlKind::Label: {
        auto* label = static_cast<QLabel*>(w);
        // A label with a control to focus keeps its access letter: the key takes the focus there.
        const tk::Control* focusControl = static_cast<tk::Label&>(control).focusControl;
        QWidget* buddy = focusControl ? widgetOf(*focusControl) : nullptr;
        label->setBuddy(buddy);
        label->setText(buddy ? caption : withoutAccessMarks(control.caption()));
        label->setAlignment(alignmentOf(control.alignment()));
        break;
    }
    case tk::ControlKind::Image: {
        auto* label = static_cast<QLabel*>(w);
        label->clear();
        showPicture(static_cast<tk::Image&>(control), label, zoom_);
        label->setAlignment(Qt::AlignCenter);
        label->setAccessibleName(QString::fromStdString(control.name()));
        break;
    }
    case tk::ControlKind::GroupBox:
        static_cast<GroupBoxWidget*>(w)->setCaption(caption);
        break;
    case tk::ControlKind::Button: static_cast<QPushButton*>(w)->setText(caption); break;
    case tk::ControlKind::SpeedButton: {
        auto& model = static_cast<tk::SpeedButton&>(control);
        auto* button = static_cast<QToolButton*>(w);
        if (!model.hasGlyph()) {
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            button->setText(caption);
        } else {
            const QPixmap pixmap = glyphPixmapFor(model.glyph(), zoom_, w);
            button->setIcon(QIcon(pixmap));
            button->setIconSize(QSize(zoom_.scaled(model.glyph().width()), zoom_.scaled(model.glyph().height())));
            button->setText(caption);
            button->setToolTip(caption);
        }
        button->setAccessibleName(caption);
        break;
    }
    case tk::ControlKind::CheckBox: {
        auto* box = static_cast<QCheckBox*>(w);
        box->setText(caption);
        box->setChecked(static_cast<tk::CheckBox&>(control).checked());
        break;
    }
    case tk::ControlKind::TabSheet: {
        QWidget* tabs = widgetOf(*control.parent());
        if (auto* tabWidget = qobject_cast<QTabWidget*>(tabs))
            tabWidget->setTabText(tabWidget->indexOf(w), caption);
        break;
    }
    default: return false;
    }
    return true;
}

void FormWindow::syncValue(tk::Control& control, QWidget* w, tk::Change change) {
    switch (control.kind()) {
    case tk::ControlKind::Edit: {
        auto& model = static_cast<tk::Edit&>(control);
        auto* edit = static_cast<QLineEdit*>(w);
        // Setting the limit sets the text again, which puts the cursor at its end: only when it changed.
        const int maxLength = model.maxLength > 0 ? model.maxLength : 32767;
        if (edit->maxLength() != maxLength) edit->setMaxLength(maxLength);
        if (edit->text().toStdString() != model.text()) {
            edit->setText(QString::fromStdString(model.text()));
            // A text too long for the box shows its beginning, not its end.
            edit->setCursorPosition(0);
        }
        edit->setReadOnly(model.readOnly());
        edit->setAlignment(control.alignment() == tk::Alignment::Center ? Qt::AlignHCenter : Qt::AlignLeft);
        break;
    }
    case tk::ControlKind::Memo: {
        auto& model = static_cast<tk::Memo&>(control);
        auto* memo = static_cast<QTextEdit*>(w);
        QStringList lines;
        for (const std::string& line : model.lines) lines << QString::fromStdString(line);
        memo->setPlainText(lines.join('\n'));
        memo->setReadOnly(model.readOnly);
        memo->selectAll();
        memo->setAlignment(alignmentOf(control.alignment()) & Qt::AlignHorizontal_Mask);
        memo->moveCursor(QTextCursor::Start);
        break;
    }
    case tk::ControlKind::ComboBox: {
        auto& model = static_cast<tk::ComboBox&>(control);
        auto* combo = static_cast<QComboBox*>(w);
        if (change == tk::Change::Items) {
            combo->clear();
            for (const std::string& item : model.items()) combo->addItem(QString::fromStdString(item));
        }
        combo->setCurrentIndex(model.itemIndex());
        if (combo->isEditable() && combo->currentText().toStdString() != model.text())
            combo->setEditText(QString::fromStdString(model.text()));
        break;
    }
    case tk::ControlKind::TrackBar: {
        auto& model = static_cast<tk::TrackBar&>(control);
        auto* slider = static_cast<QSlider*>(w);
        slider->setRange(model.min(), model.max());
        slider->setTickInterval(model.frequency);
        slider->setValue(model.position());
        break;
    }
    case tk::ControlKind::CheckListBox: {
        auto& model = static_cast<tk::CheckListBox&>(control);
        auto* list = static_cast<QListWidget*>(w);
        if (change == tk::Change::Items) {
            list->clear();
            for (const auto& entry : model.entries()) {
                auto* item = new QListWidgetItem(QString::fromStdString(entry.text), list);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
            }
        }
        list->setCurrentRow(model.itemIndex());
        break;
    }
    case tk::ControlKind::PageControl: {
        auto& model = static_cast<tk::PageControl&>(control);
        auto* tabs = static_cast<QTabWidget*>(w);
        tabs->setCurrentIndex(model.activePageIndex());
        break;
    }
    case tk::ControlKind::DrawGrid: {
        auto* grid = static_cast<GridWidget*>(w);
        if (change == tk::Change::Content) grid->contentChanged();
        break;
    }
    default: break;
    }
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The model decides: a modal form ends with Cancel, the main window ends the program.
    event->ignore();
    // A window manager takes Alt+F4 for itself and asks the active window to close. The tool
    // window's keys are the main window's, so there that is the game's Exit, not the close box.
    const Qt::KeyboardModifiers held =
        QGuiApplication::keyboardModifiers() | QGuiApplication::queryKeyboardModifiers();
    if (form_.borderStyle == tk::BorderStyle::ToolWindow && (held & Qt::AltModifier) &&
        form_.handleShortCut({tk::Key::F4, tk::Alt}))
        return;
    form_.close();
}

}  // namespace qtfront
