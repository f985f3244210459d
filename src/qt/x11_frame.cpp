#include "qt/x11_frame.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>

namespace qtfront {

namespace {

xcb_connection_t* connection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// The window's ancestor that is a child of the root: the frame, or the window itself unframed.
xcb_window_t topAncestor(xcb_connection_t* c, xcb_window_t window) {
    const xcb_window_t root = rootOf(c);
    for (;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        if (!tree) return 0;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE) return window;
        window = parent;
    }
}

// Where the window's top-left corner lies on the screen.
bool screenPosition(xcb_connection_t* c, xcb_window_t window, QPoint& position) {
    xcb_translate_coordinates_reply_t* reply =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, rootOf(c), 0, 0), nullptr);
    if (!reply) return false;
    position = QPoint(reply->dst_x, reply->dst_y);
    std::free(reply);
    return true;
}

}  // namespace

FrameWatch::FrameWatch(QWindow& window, Moved moved) : window_(window), moved_(std::move(moved)) {
    qApp->installNativeEventFilter(this);
}

FrameWatch::~FrameWatch() { qApp->removeNativeEventFilter(this); }

void FrameWatch::start() {
    xcb_connection_t* c = connection();
    if (!c) return;
    const xcb_window_t frame = topAncestor(c, xcb_window_t(window_.winId()));
    if (frame && frame != window_.winId() && frame != frame_) {
        // Structure events of another client's window reach every client that asks for them.
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, frame, XCB_CW_EVENT_MASK, &mask);
        frame_ = frame;
    }
    tell();
}

bool FrameWatch::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (!frame_ || type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY) return false;
    const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
    if (configure->window == frame_ && configure->event == frame_) tell();
    return false;
}

void FrameWatch::tell() {
    xcb_connection_t* c = connection();
    const auto window = xcb_window_t(window_.winId());
    QPoint client, frame;
    if (!c || !frame_ || !screenPosition(c, window, client) || !screenPosition(c, frame_, frame)) return;
    if (client != window_.geometry().topLeft()) {
        // A synthetic ConfigureNotify carries the place on the screen, which Qt then takes. X
        // sends every event as 32 bytes, more than the structure holds.
        union {
            xcb_configure_notify_event_t notify;
            char bytes[32];
        } event{};
        xcb_configure_notify_event_t& notify = event.notify;
        notify.response_type = XCB_CONFIGURE_NOTIFY;
        notify.event = window;
        notify.window = window;
        notify.above_sibling = XCB_WINDOW_NONE;
        notify.x = int16_t(client.x());
        notify.y = int16_t(client.y());
        notify.width = uint16_t(window_.width());
        notify.height = uint16_t(window_.height());
        xcb_send_event(c, false, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, event.bytes);
        xcb_flush(c);
    }
    moved_(client, frame);
}

}  // namespace qtfront
