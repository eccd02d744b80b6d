#include "screen_windows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct Free
{
    void operator()(void *pointer) const { std::free(pointer); }
};

template<typename Reply>
using Owned = std::unique_ptr<Reply, Free>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A window manager puts each client into a frame of its own, so the whole tree is walked. A
// window counts when it and every window above it are mapped.
void countBelow(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t role,
                QHash<QString, int> &counts)
{
    const Owned<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree)
        return;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const Owned<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, children[i]), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        const Owned<xcb_get_property_reply_t> property(xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, children[i], role, XCB_ATOM_STRING, 0, 256),
            nullptr));
        if (property && xcb_get_property_value_length(property.get()) > 0) {
            ++counts[QString::fromLatin1(
                static_cast<const char *>(xcb_get_property_value(property.get())),
                xcb_get_property_value_length(property.get()))];
        }
        countBelow(connection, children[i], role, counts);
    }
}

} // namespace

QHash<QString, int> windowsOnScreenByRole()
{
    QHash<QString, int> counts;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) == 0) {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        if (screen)
            countBelow(connection, screen->root, atom(connection, "WM_WINDOW_ROLE"), counts);
    }
    xcb_disconnect(connection);
    return counts;
}
