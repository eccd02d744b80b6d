/*
 * Works on other processes' windows through the shared X11 connection. Queries send a request and
 * wait for its reply, while stacking and activation are asked of the window manager and not
 * awaited, so those calls end with a flush and tell nothing of the outcome. Without a connection,
 * queries give empty results and requests are not sent. readWindowNotice() stands apart: it only
 * decodes an event already received.
 */
#include "desktop/foreign_window.h"

#include "desktop/x11_connection.h"

#include <QVector>

namespace desktop {
namespace {

// Requests that say they come from a pager pass the window manager's focus-stealing prevention.
constexpr auto requestSource = XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER;

// Empty when the window does not exist or there is no connection, which is what isWindow() goes
// by.
XcbReply<xcb_get_window_attributes_reply_t> attributesOf(WindowId window)
{
    const X11Connection *x11 = X11Connection::instance();
    if (!x11)
        return {};
    return x11->take(xcb_get_window_attributes_reply,
                     xcb_get_window_attributes(x11->xcb(), window));
}

// Bottom first. The window manager reparents windows, so the X tree does not tell their order.
QVector<WindowId> visibleStack()
{
    X11Connection *x11 = X11Connection::instance();
    if (!x11)
        return {};

    xcb_ewmh_get_windows_reply_t list;
    const auto cookie = xcb_ewmh_get_client_list_stacking(x11->ewmh(), x11->screenNumber());
    if (!xcb_ewmh_get_client_list_stacking_reply(x11->ewmh(), cookie, &list, nullptr))
        return {};

    QVector<WindowId> stack;
    for (uint32_t i = 0; i < list.windows_len; ++i) {
        // A window that closed after the list was read has no attributes and is left out, like one
        // that is not viewable.
        const auto attributes = attributesOf(list.windows[i]);
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            stack.append(list.windows[i]);
    }
    // Frees the reply that list.windows points into, so it has to come after the loop.
    xcb_ewmh_get_windows_reply_wipe(&list);
    return stack;
}

// Asks as the ICCCM has it. The newer _NET_RESTACK_WINDOW crashes Openbox when the sibling is not
// managed, as is the case with a window that is just opening or closing.
void restack(WindowId window, WindowId sibling, xcb_stack_mode_t mode)
{
    X11Connection *x11 = X11Connection::instance();
    if (!x11)
        return;
    // The server always takes 32 bytes, which is more than the request's structure has.
    union {
        char bytes[32] = {};
        xcb_configure_request_event_t request;
    } event;
    const xcb_window_t root = x11->ewmh()->screens[x11->screenNumber()]->root;
    event.request.response_type = XCB_CONFIGURE_REQUEST;
    event.request.parent = root;
    event.request.window = window;
    event.request.sibling = sibling;
    event.request.stack_mode = mode;
    // Without a sibling the mask leaves that field out, and the mode then applies to the whole
    // stack: above everything or below everything.
    event.request.value_mask =
        XCB_CONFIG_WINDOW_STACK_MODE | (sibling ? XCB_CONFIG_WINDOW_SIBLING : 0);
    // Sent to the root with these masks, the event reaches the window manager, which listens there
    // for redirected requests.
    xcb_send_event(x11->xcb(), false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   event.bytes);
    xcb_flush(x11->xcb());
}

} // namespace

bool isWindow(WindowId window)
{
    return attributesOf(window) != nullptr;
}

QRect windowGeometry(WindowId window)
{
    const X11Connection *x11 = X11Connection::instance();
    if (!x11)
        return {};
    const auto size = x11->take(xcb_get_geometry_reply, xcb_get_geometry(x11->xcb(), window));
    if (!size)
        return {};
    // GetGeometry's own position is relative to the parent, often the window manager's frame, so
    // the window's corner 0,0 is translated to the root instead. At 4,24 inside a borderless frame
    // at 100,100 it gives 104,124.
    const auto origin = x11->take(xcb_translate_coordinates_reply,
                                  xcb_translate_coordinates(x11->xcb(), window, size->root, 0, 0));
    return origin ? QRect(origin->dst_x, origin->dst_y, size->width, size->height) : QRect();
}

void requestPositionNotice(WindowId window)
{
    // Every request to configure a window is answered with its geometry.
    if (const X11Connection *x11 = X11Connection::instance()) {
        const uint32_t borderWidth = 0;
        xcb_configure_window(x11->xcb(), window, XCB_CONFIG_WINDOW_BORDER_WIDTH, &borderWidth);
        xcb_flush(x11->xcb());
    }
}

WindowId activeWindow()
{
    xcb_window_t window = XCB_NONE;
    if (X11Connection *x11 = X11Connection::instance()) {
        const auto cookie = xcb_ewmh_get_active_window(x11->ewmh(), x11->screenNumber());
        xcb_ewmh_get_active_window_reply(x11->ewmh(), cookie, &window, nullptr);
    }
    return window;
}

bool isDirectlyAbove(WindowId window, WindowId sibling)
{
    const QVector<WindowId> stack = visibleStack();
    const int index = stack.indexOf(window);
    // An index of -1 is a window not in the stack and 0 is the bottom one; neither has anything
    // below. In the stack 7, 9, 12, window 12 has index 2 and is directly above 9.
    return index > 0 && stack.at(index - 1) == sibling;
}

void placeAbove(WindowId window, WindowId sibling)
{
    restack(window, sibling, XCB_STACK_MODE_ABOVE);
}

void placeBelow(WindowId window, WindowId sibling)
{
    restack(window, sibling, XCB_STACK_MODE_BELOW);
}

int switchToWindow(WindowId window)
{
    if (!isWindow(window))
        return XCB_WINDOW;

    // Not null here, as isWindow() is false without a connection.
    X11Connection *x11 = X11Connection::instance();
    xcb_ewmh_request_change_active_window(x11->ewmh(), x11->screenNumber(), window, requestSource,
                                          XCB_CURRENT_TIME, XCB_NONE);
    xcb_flush(x11->xcb());
    // Says that the request was sent, not that the window manager has granted it.
    return 0;
}

WindowNotice readWindowNotice(const QByteArray &eventType, const void *message)
{
    if (eventType != "xcb_generic_event_t")
        return {};

    constexpr int sentByClientBit = 0x80;
    // The server sets the top bit on events that a client sent, as window managers do with
    // ConfigureNotify: 0x96 becomes 0x16, which is XCB_CONFIGURE_NOTIFY.
    switch (static_cast<const xcb_generic_event_t *>(message)->response_type & ~sentByClientBit) {
    case XCB_CONFIGURE_NOTIFY: {
        const auto *event = static_cast<const xcb_configure_notify_event_t *>(message);
        return {WindowNotice::Configured, QRect(event->x, event->y, event->width, event->height)};
    }
    case XCB_FOCUS_IN:
        return {
            WindowNotice::Focused, {}, static_cast<const xcb_focus_in_event_t *>(message)->event};
    default:
        return {};
    }
}

} // namespace desktop
