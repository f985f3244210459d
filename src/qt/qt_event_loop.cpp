#include "qt/qt_event_loop.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <utility>

#include "qt/application_zoom.h"
#include "qt/first_frame.h"
#include "qt/form_window.h"
#include "qt/key_codes.h"
#include "qt/window_frame.h"
#include "qt/window_on_demand.h"
#include "toolkit/form.h"

namespace qtfront {

namespace {

// The first control of the window, or of its children, that the test accepts.
tk::Control* findControl(tk::Control& root, const std::function<bool(tk::Control&)>& test) {
    std::vector<tk::Control*> pending{&root};
    while (!pending.empty()) {
        tk::Control* c = pending.back();
        pending.pop_back();
        if (test(*c)) return c;
        for (tk::Control* child : c->children()) pending.push_back(child);
    }
    return nullptr;
}

}  // namespace

QtEventLoop::QtEventLoop(tk::Application& application) : application_(application) {
    qApp->installEventFilter(this);
    showApplicationAt(application_.zoom());
    application_.onZoomChanged = [this] { zoomChanged(); };
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationInactive && !terminated_) application_.deactivate();
    });
}

QtEventLoop::~QtEventLoop() {
    application_.onZoomChanged = nullptr;
    // Qt's own windows outlive the loop at the size they had before it.
    showApplicationAt({});
    qApp->removeEventFilter(this);
    standIns_.clear();
    windows_.clear();
    for (auto& [timer, qtimer] : timers_) delete qtimer;
}

FormWindow& QtEventLoop::attach(tk::Form& form) {
    windows_.push_back(std::make_unique<FormWindow>(form, *this));
    FormWindow& window = *windows_.back();
    // A form that is visible already (its window is built on demand) opens now.
    if (form.visible()) window.controlChanged(form, tk::Change::Visible);
    return window;
}

void QtEventLoop::attachAll(const std::vector<tk::Form*>& forms) {
    if (forms.empty()) return;
    mainWindow_ = &attach(*forms.front());
    whenFirstPainted(*mainWindow_, [this] { mainWindowPainted(); });
    for (std::size_t i = 1; i < forms.size(); ++i)
        standIns_.push_back(std::make_unique<WindowOnDemand>(
            *forms[i],
            [this](tk::Form& form) {
                // A modeless window shown before the main window's first frame (the tool
                // window at start) comes up after it: the main window shows as early as it
                // can, and is then activated again. A Wayland compositor activates the window
                // it maps last and nothing else, so there the palette comes up at once.
                if (!mainWindowPainted_ && !form.modal() && !compositorActivatesEveryNewWindow()) {
                    waiting_.push_back(&form);
                    return;
                }
                dropStandIn(form);
                attach(form);
            },
            [this](tk::Form& form) { dropStandIn(form); }));
}

void QtEventLoop::whenMainWindowShown(std::function<void()> task) {
    if (mainWindowPainted_) QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
    else afterMainWindowShown_.push_back(std::move(task));
}

void QtEventLoop::showWindow(FormWindow& window) {
    if (&window != mainWindow_ || mainWindowPainted_ || !compositorActivatesEveryNewWindow())
        return window.appear();
    // The palettes that open with the main window are shown by the code that showed it, after it.
    QMetaObject::invokeMethod(this, [this] { showMainWindowAfterPalettes(); }, Qt::QueuedConnection);
}

void QtEventLoop::showMainWindowAfterPalettes() {
    const auto showMain = [this] {
        if (mainWindow_->form().visible() && !mainWindow_->isVisible()) mainWindow_->appear();
    };
    for (const auto& w : windows_)
        if (w.get() != mainWindow_ && w->isVisible() && !w->form().modal())
            return whenFirstPainted(*w, showMain);
    showMain();
}

void QtEventLoop::mainWindowPainted() {
    mainWindowPainted_ = true;
    FormWindow* palette = nullptr;
    for (tk::Form* form : std::exchange(waiting_, {})) {
        // A form that went away meanwhile has no stand-in left; one hidden again stays unbuilt.
        const bool standing = std::any_of(standIns_.begin(), standIns_.end(),
                                          [form](const auto& standIn) { return &standIn->form() == form; });
        if (!standing || !form->visible()) continue;
        dropStandIn(*form);
        palette = &attach(*form);
    }
    // A window manager that gives the keys to every window it maps (evilwm, for one) has given
    // them to the palette: once it is up, the main window asks for them back. One that honours
    // a palette's showing without activation leaves the main window active, and so the request
    // changes nothing there.
    if (palette)
        whenFirstPainted(*palette, [this] {
            if (mainWindow_->isVisible()) mainWindow_->activateWindow();
        });
    for (const std::function<void()>& task : std::exchange(afterMainWindowShown_, {})) task();
}

void QtEventLoop::dropStandIn(tk::Form& form) {
    for (auto it = standIns_.begin(); it != standIns_.end(); ++it)
        if (&(*it)->form() == &form) {
            standIns_.erase(it);
            return;
        }
}

void QtEventLoop::forget(FormWindow& window) {
    for (auto it = windows_.begin(); it != windows_.end(); ++it)
        if (it->get() == &window) {
            std::unique_ptr<FormWindow> gone = std::move(*it);
            windows_.erase(it);
            gone->hide();
            return;
        }
}

void QtEventLoop::zoomChanged() {
    showApplicationAt(application_.zoom());
    for (const auto& w : windows_) w->rescale();
    if (afterZoomChanged_) afterZoomChanged_();
}

FormWindow* QtEventLoop::windowOf(const tk::Form& form) const {
    for (const auto& w : windows_)
        if (&w->form() == &form) return w.get();
    return nullptr;
}

FormWindow* QtEventLoop::windowHolding(QObject* object) const {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    QWidget* top = widget->window();
    for (const auto& w : windows_)
        if (w.get() == top) return w.get();
    return nullptr;
}

void QtEventLoop::processMessages() {
    if (terminated_) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtEventLoop::waitWhileProcessing(int milliseconds) {
    if (terminated_) return;
    // A nested loop that sleeps until the next event or the end of the wait: no spinning.
    QEventLoop wait;
    QTimer::singleShot(std::max(0, milliseconds), &wait, &QEventLoop::quit);
    wait.exec();
}

QWidget* QtEventLoop::ownerFor(const tk::Form* opening) const {
    for (auto it = modalForms_.rbegin(); it != modalForms_.rend(); ++it)
        if (*it != opening)
            if (FormWindow* opener = windowOf(**it); opener && opener->isVisible()) return opener;
    for (const auto& w : windows_)
        if (w->form().onMainWindowClosed && &w->form() != opening) return w.get();
    return nullptr;
}

tk::ModalResult QtEventLoop::showModal(tk::Form& form) {
    if (terminated_) return tk::ModalResult::Cancel;
    modalForms_.push_back(&form);
    keysPressedInModal_[&form].clear();
    const auto leave = qScopeGuard([this, &form] {
        modalForms_.pop_back();
        keysPressedInModal_.erase(&form);
    });
    form.beginModal();
    if (form.modalResult() == tk::ModalResult::None && !terminated_) {
        QEventLoop modal;
        modalLoops_[&form] = &modal;
        modal.exec();
        modalLoops_.erase(&form);
    }
    const tk::ModalResult result =
        form.modalResult() == tk::ModalResult::None ? tk::ModalResult::Cancel : form.modalResult();
    form.endModal();
    return result;
}

void QtEventLoop::modalResultChanged(tk::Form& form) {
    auto it = modalLoops_.find(&form);
    if (it != modalLoops_.end() && form.modalResult() != tk::ModalResult::None) it->second->quit();
}

tk::ModalResult QtEventLoop::messageBox(const tk::MessageBoxRequest& request) {
    if (terminated_) return tk::ModalResult::Cancel;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (request.icon) {
    case tk::MessageIcon::Information: icon = QMessageBox::Information; break;
    case tk::MessageIcon::Warning: icon = QMessageBox::Warning; break;
    case tk::MessageIcon::Error: icon = QMessageBox::Critical; break;
    case tk::MessageIcon::Question: icon = QMessageBox::Question; break;
    case tk::MessageIcon::None: break;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    if (request.buttons == tk::MessageButtons::OkCancel) buttons = QMessageBox::Ok | QMessageBox::Cancel;
    if (request.buttons == tk::MessageButtons::YesNo) buttons = QMessageBox::Yes | QMessageBox::No;
    QString text = QString::fromStdString(request.text);
    text.replace('\r', '\n');
    // Owned by the window that asks, so it is centred on it and cannot be minimised alone.
    QMessageBox box(icon, QString::fromStdString(request.caption), text, buttons, ownerFor());
    switch (box.exec()) {
    case QMessageBox::Ok: return tk::ModalResult::Ok;
    case QMessageBox::Yes: return tk::ModalResult::Yes;
    case QMessageBox::No: return tk::ModalResult::No;
    default: return tk::ModalResult::Cancel;
    }
}

std::optional<std::string> QtEventLoop::openFileDialog(const tk::FileDialogRequest& request) {
    if (terminated_) return std::nullopt;
    QStringList patterns;
    for (const std::string& p : request.patterns) patterns << QString::fromStdString(p);
    const QString filter = QString::fromStdString(request.filterName) + " (" + patterns.join(' ') + ")";
    const QString file = QFileDialog::getOpenFileName(ownerFor(), QString::fromStdString(request.title),
                                                      QString::fromStdString(request.fileName), filter);
    if (file.isEmpty()) return std::nullopt;
    return file.toStdString();
}

void QtEventLoop::terminate() {
    terminated_ = true;
    // Leaves every running loop, the nested ones of waiting handlers included.
    QCoreApplication::exit(0);
}

void QtEventLoop::closeProgram() {
    if (terminated_) return;
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        FormWindow* window = windowHolding(dialog);
        if (!window) {
            // A message box or a file dialog: hidden at once, answered as cancelled.
            if (auto* shellDialog = qobject_cast<QDialog*>(dialog)) shellDialog->reject();
            else dialog->close();
        } else if (window->form().modalResult() == tk::ModalResult::None) {
            window->form().close();
        }
        // A form's dialog stays up until its modal loop has ended; one that refuses to close is
        // ended with every other loop by the main window's close.
        const bool refused = window ? window->form().modalResult() == tk::ModalResult::None : dialog->isVisible();
        if (!refused) {
            QTimer::singleShot(0, this, [this] { closeProgram(); });
            return;
        }
    }
    for (const auto& w : windows_)
        if (w->form().onMainWindowClosed) {
            w->form().close();
            return;
        }
}

void QtEventLoop::timerChanged(tk::Timer& timer) {
    QTimer*& qtimer = timers_[&timer];
    if (!qtimer) {
        qtimer = new QTimer;
        qtimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(qtimer, &QTimer::timeout, [&timer] { timer.fire(); });
    }
    if (timer.running()) qtimer->start(timer.interval());
    else qtimer->stop();
}

void QtEventLoop::timerDestroyed(tk::Timer& timer) {
    auto it = timers_.find(&timer);
    if (it == timers_.end()) return;
    delete it->second;
    timers_.erase(it);
}

bool QtEventLoop::handleModalKey(FormWindow& window, QKeyEvent& event) {
    const tk::ShortCut key = shortCutOf(event);
    if (key == tk::ShortCut{tk::Key::F1}) {
        tk::Control* focused = window.controlOf(QApplication::focusWidget());
        const int context = focused ? focused->effectiveHelpContext() : window.form().helpContext();
        if (application_.onContextHelp) application_.onContextHelp(context);
        return true;
    }
    if (key.key == tk::Key::Up || key.key == tk::Key::Down) {
        // In an edit box with arrows, the arrow keys step its value as the arrows do.
        tk::Control* focused = window.controlOf(QApplication::focusWidget());
        tk::Control* arrows = focused ? findControl(window.form(), [focused](tk::Control& c) {
            return c.kind() == tk::ControlKind::UpDown && static_cast<tk::UpDown&>(c).associate() == focused;
        }) : nullptr;
        if (!arrows) return false;
        static_cast<tk::UpDown*>(arrows)->stepBy(key.key == tk::Key::Up ? +1 : -1);
        return true;
    }
    if (key.key != tk::Key::Enter && key.key != tk::Key::Escape) return false;
    if (key.key == tk::Key::Enter) {
        // A focused button takes Enter itself; so does a memo that wants new lines.
        if (auto* focusedButton = qobject_cast<QPushButton*>(QApplication::focusWidget())) {
            focusedButton->click();
            return true;
        }
        tk::Control* focused = window.controlOf(QApplication::focusWidget());
        if (focused && focused->kind() == tk::ControlKind::Memo && static_cast<tk::Memo*>(focused)->wantReturns)
            return false;
    }
    // The default button takes Enter and the cancel button Esc; without one the key does nothing.
    tk::Control* button = findControl(window.form(), [&key](tk::Control& c) {
        if (c.kind() != tk::ControlKind::Button) return false;
        const auto& b = static_cast<tk::Button&>(c);
        return (key.key == tk::Key::Enter && b.isDefault) || (key.key == tk::Key::Escape && b.isCancel);
    });
    if (button) static_cast<tk::Button*>(button)->press();
    return true;
}

bool QtEventLoop::pressedInModal(const tk::Form& form, const QKeyEvent& event) {
    std::set<int>& pressed = keysPressedInModal_[&form];
    if (!event.isAutoRepeat()) {
        pressed.insert(event.key());
        return true;
    }
    return pressed.count(event.key()) > 0;
}

// F1 in an open menu of one of the windows asks for the help of the highlighted item, or of the
// nearest menu above it that has a help context, and closes the menu. Every other key works the
// menu as usual.
bool QtEventLoop::handleMenuKey(QMenu& menu, QKeyEvent& event) {
    if (shortCutOf(event) != tk::ShortCut{tk::Key::F1}) return false;
    FormWindow* window = nullptr;
    for (QWidget* w = menu.parentWidget(); w && !window; w = w->parentWidget()) window = windowHolding(w);
    if (!window) return false;
    const tk::MenuItem* item = window->menuItemOf(menu.activeAction());
    if (!item) item = window->menuItemOf(menu.menuAction());
    int context = 0;
    for (; item && context == 0; item = item->parent()) context = item->helpContext;
    if (context == 0) context = window->form().helpContext();
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        if (QApplication::activePopupWidget() == popup) break;
    }
    if (application_.onContextHelp) application_.onContextHelp(context);
    return true;
}

bool QtEventLoop::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick;
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && !mouse) || terminated_) return false;
    if (auto* menu = qobject_cast<QMenu*>(watched); menu && type == QEvent::KeyPress)
        return handleMenuKey(*menu, static_cast<QKeyEvent&>(*event));
    // The menu bar gets keys only while the player works the menus (an open menu passes it Left
    // and Right, which open the next menu): they are the bar's, not the game's shortcuts.
    if (qobject_cast<QMenuBar*>(watched)) return false;
    FormWindow* window = windowHolding(watched);
    // Keys meant for an open menu or for a window that is not ours go their usual way.
    if (!window) return false;
    // A blocked window's model decides which of its keys it keeps for later.
    if (window->form().inputBlocked() && type != QEvent::KeyPress) return true;
    if (type != QEvent::KeyPress) return false;
    auto& keyEvent = static_cast<QKeyEvent&>(*event);
    if (window->form().modal()) {
        // A game key still held when a dialog opens, such as the Space that ended a game, goes on
        // repeating into it: the name field would take it as typing and replace its name.
        if (!pressedInModal(window->form(), keyEvent)) return true;
        return handleModalKey(*window, keyEvent);
    }
    return window->form().handleShortCut(shortCutOf(keyEvent));
}

}  // namespace qtfront
