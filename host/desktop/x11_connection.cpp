#include "desktop/x11_connection.h"

namespace desktop {

X11Connection *X11Connection::instance()
{
    static X11Connection connection;
    return connection.m_usable ? &connection : nullptr;
}

X11Connection::X11Connection()
    : m_xcb(xcb_connect(nullptr, &m_screenNumber))
    , m_usable(
          !xcb_connection_has_error(m_xcb)
          && xcb_ewmh_init_atoms_replies(&m_ewmh, xcb_ewmh_init_atoms(m_xcb, &m_ewmh), nullptr))
{
}

X11Connection::~X11Connection()
{
    if (m_usable)
        xcb_ewmh_connection_wipe(&m_ewmh);
    xcb_disconnect(m_xcb);
}

} // namespace desktop
