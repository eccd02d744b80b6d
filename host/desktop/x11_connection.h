#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdlib>
#include <memory>

namespace desktop {

struct FreeDeleter
{
    void operator()(void *pointer) const { std::free(pointer); }
};

template<typename Reply>
using XcbReply = std::unique_ptr<Reply, FreeDeleter>;

// This library's own connection to the X server. For the GUI thread, and for this folder only.
class X11Connection
{
public:
    // Null when there is no display.
    static X11Connection *instance();

    X11Connection(const X11Connection &) = delete;
    X11Connection &operator=(const X11Connection &) = delete;

    xcb_connection_t *xcb() const { return m_xcb; }
    xcb_ewmh_connection_t *ewmh() { return &m_ewmh; }
    int screenNumber() const { return m_screenNumber; }

    // Waits for a request's reply. An error, such as a window that is gone, gives null.
    template<typename Reply, typename Cookie>
    XcbReply<Reply> take(Reply *(*read)(xcb_connection_t *, Cookie, xcb_generic_error_t **),
                         Cookie cookie) const
    {
        xcb_generic_error_t *error = nullptr;
        XcbReply<Reply> reply(read(m_xcb, cookie, &error));
        std::free(error);
        return reply;
    }

private:
    X11Connection();
    ~X11Connection();

    int m_screenNumber = 0;
    xcb_connection_t *m_xcb;
    xcb_ewmh_connection_t m_ewmh = {};
    bool m_usable;
};

} // namespace desktop
