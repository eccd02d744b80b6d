/*
 * Talks to the X server over a connection of its own, apart from Qt's. Each public function opens
 * a Connection and closes it on return. Maximising sends its requests with changeState and reads
 * the window's state back with hasState, which both need the EWMH atoms. The geometry functions
 * use the plain protocol and so do not look at whether those atoms were read.
 */
#include "support/window_manager.h"

#include "support/fixture.h"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

struct Connection
{
    Connection()
        : xcb(xcb_connect(nullptr, nullptr))
    {
        // xcb_connect gives an object even when it fails, so the error has to be asked for, and
        // the destructor disconnects in either case.
        usable = !xcb_connection_has_error(xcb)
            && xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(xcb, &ewmh), nullptr);
    }
    ~Connection()
    {
        if (usable)
            xcb_ewmh_connection_wipe(&ewmh);
        xcb_disconnect(xcb);
    }

    xcb_connection_t *xcb;
    xcb_ewmh_connection_t ewmh = {};
    bool usable = false;
};

bool hasState(Connection &connection, xcb_window_t window, xcb_atom_t state)
{
    xcb_ewmh_get_atoms_reply_t states;
    // Also false for a window that is gone, so a wait for a state to disappear ends then too.
    if (!xcb_ewmh_get_wm_state_reply(
            &connection.ewmh, xcb_ewmh_get_wm_state(&connection.ewmh, window), &states, nullptr))
        return false;
    const bool has = std::find(states.atoms, states.atoms + states.atoms_len, state)
        != states.atoms + states.atoms_len;
    // The atoms lie inside the reply, so the search has to be over before it is wiped.
    xcb_ewmh_get_atoms_reply_wipe(&states);
    return has;
}

void changeState(Connection &connection, xcb_window_t window, xcb_ewmh_wm_state_action_t action,
                 xcb_atom_t first, xcb_atom_t second = XCB_NONE)
{
    // The source type tells the window manager that a pager or the like is asking, not the
    // window's own application.
    xcb_ewmh_request_change_wm_state(&connection.ewmh, 0, window, action, first, second,
                                     XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
    xcb_flush(connection.xcb);
}

} // namespace

bool askWindowManagerToMaximise(quintptr id)
{
    Connection connection;
    if (!connection.usable)
        return false;
    const auto window = xcb_window_t(id);
    xcb_ewmh_connection_t &ewmh = connection.ewmh;
    // One message carries both directions, so the window is never asked to be maximised in only
    // one.
    changeState(connection, window, XCB_EWMH_WM_STATE_ADD, ewmh._NET_WM_STATE_MAXIMIZED_VERT,
                ewmh._NET_WM_STATE_MAXIMIZED_HORZ);
    // The window manager takes its requests in turn: once it has taken a state asked for after,
    // which it grants any window and which changes nothing that the window shows, it has dealt with
    // the first.
    const xcb_atom_t marker = ewmh._NET_WM_STATE_SKIP_PAGER;
    changeState(connection, window, XCB_EWMH_WM_STATE_ADD, marker);
    const bool answered = waitUntil([&] { return hasState(connection, window, marker); }, 10000);
    // Sent even without an answer, so that the marker is not left on the window. The wait after it
    // is skipped in that case.
    changeState(connection, window, XCB_EWMH_WM_STATE_REMOVE, marker);
    return answered && waitUntil([&] { return !hasState(connection, window, marker); }, 10000);
}

QRect nativeGeometry(quintptr id)
{
    Connection connection;
    const auto window = xcb_window_t(id);
    // Replies of xcb are allocated with malloc, and the caller has to free them.
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection.xcb, xcb_get_geometry(connection.xcb, window), nullptr),
        std::free);
    if (!geometry)
        return {};
    // The position in the geometry reply is relative to the parent, which may be the window
    // manager's frame, so the window's origin is translated to the root window instead.
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> place(
        xcb_translate_coordinates_reply(
            connection.xcb, xcb_translate_coordinates(connection.xcb, window, geometry->root, 0, 0),
            nullptr),
        std::free);
    if (!place)
        return {};
    return {place->dst_x, place->dst_y, geometry->width, geometry->height};
}

QRect nativeScreenGeometry()
{
    Connection connection;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection.xcb)).data;
    return screen ? QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels) : QRect();
}
