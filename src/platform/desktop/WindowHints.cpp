#include "platform/desktop/WindowHints.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <xcb/xcb.h>

namespace desktop {

namespace {

xcb_connection_t *x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

xcb_window_t rootOf(xcb_connection_t *c, xcb_window_t window)
{
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    const xcb_window_t root = g ? g->root : xcb_window_t(XCB_WINDOW_NONE);
    std::free(g);
    return root;
}

// The window system's current time: the time of a change to a property of a
// small window of our own, on a connection of our own (Qt's reads its events
// on a thread of its own).
std::optional<xcb_timestamp_t> serverTime()
{
    static xcb_connection_t *own = nullptr;
    static xcb_window_t window = XCB_WINDOW_NONE;
    if (!own) {
        own = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(own)) {
            xcb_disconnect(own);
            own = nullptr;
            return std::nullopt;
        }
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(own)).data;
        window = xcb_generate_id(own);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(own, XCB_COPY_FROM_PARENT, window, screen->root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    }
    xcb_change_property(own, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
    xcb_flush(own);
    while (xcb_generic_event_t *e = xcb_wait_for_event(own)) {
        const bool property = (e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
        const xcb_timestamp_t time = property ? reinterpret_cast<xcb_property_notify_event_t *>(e)->time : 0;
        std::free(e);
        if (property)
            return time;
    }
    return std::nullopt;
}

ActivationAnswer &activationAnswer()
{
    static ActivationAnswer answer;
    return answer;
}

// The request to the window manager itself.
bool askWindowManager(QWindow *window)
{
    xcb_connection_t *c = x11Connection();
    if (!c || !window || !window->handle() || !window->isExposed())
        return false;
    const std::optional<xcb_timestamp_t> now = serverTime();
    if (!now)
        return false;
    const xcb_window_t root = rootOf(c, xcb_window_t(window->winId()));
    if (root == XCB_WINDOW_NONE)
        return false;
    const QWindow *focus = QGuiApplication::focusWindow();
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window->winId());
    event.type = atom(c, "_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 1; // asked by an application
    event.data.data32[1] = *now;
    event.data.data32[2] = focus && focus->handle() ? xcb_window_t(focus->winId()) : xcb_window_t(XCB_WINDOW_NONE);
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(c);
    return true;
}

// The window that has the X server's input focus, as the server says now.
std::optional<xcb_window_t> serverFocus(const QWindow *window)
{
    xcb_connection_t *c = x11Connection();
    if (!c || !window || !window->handle())
        return std::nullopt;
    xcb_get_input_focus_reply_t *r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (!r)
        return std::nullopt;
    const xcb_window_t focus = r->focus;
    std::free(r);
    return focus;
}

} // namespace

ActivationAnswer setActivationAnswer(ActivationAnswer answer)
{
    return std::exchange(activationAnswer(), std::move(answer));
}

bool activateNow(QWindow *window)
{
    if (const ActivationAnswer &answer = activationAnswer())
        return window && window->handle() && window->isExposed() && answer(window, askWindowManager);
    return askWindowManager(window);
}

bool focusMovedFrom(const QWindow *window)
{
    const std::optional<xcb_window_t> focus = serverFocus(window);
    return focus && *focus != XCB_WINDOW_NONE && *focus != XCB_INPUT_FOCUS_POINTER_ROOT
        && *focus != xcb_window_t(window->winId());
}

bool hasServerFocus(const QWindow *window)
{
    const std::optional<xcb_window_t> focus = serverFocus(window);
    return focus && *focus == xcb_window_t(window->winId());
}

void keepOutOfTaskbar(QWindow *window)
{
    xcb_connection_t *c = x11Connection();
    if (!c || !window)
        return;
    // Qt keeps the states it does not set itself when it maps the window.
    const xcb_atom_t states[] = {atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), atom(c, "_NET_WM_STATE"),
                        XCB_ATOM_ATOM, 32, 2, states);
    xcb_flush(c);
}

std::optional<QPoint> serverPosition(const QWindow *window)
{
    xcb_connection_t *c = x11Connection();
    if (!c || !window || !window->handle() || !window->isVisible())
        return std::nullopt;
    const auto id = xcb_window_t(window->winId());
    const xcb_window_t root = rootOf(c, id);
    if (root == XCB_WINDOW_NONE)
        return std::nullopt;
    xcb_translate_coordinates_reply_t *r =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr);
    if (!r)
        return std::nullopt;
    // The server counts device pixels, Qt's window places device-independent ones.
    const qreal ratio = window->devicePixelRatio() > 0 ? window->devicePixelRatio() : 1.0;
    const QPoint p(qRound(r->dst_x / ratio), qRound(r->dst_y / ratio));
    std::free(r);
    return p;
}

} // namespace desktop
