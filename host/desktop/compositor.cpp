/*
 * Tells whether compositing is on by asking the X server, without caching, who owns the screen's
 * compositing manager selection.
 */
#include "compositor.h"

#include "x11_connection.h"

namespace desktop {

bool isCompositing()
{
    X11Connection *x11 = X11Connection::instance();
    if (!x11)
        return false;
    const auto reply = x11->take(xcb_get_selection_owner_reply,
                                 xcb_ewmh_get_wm_cm_owner(x11->ewmh(), x11->screenNumber()));
    // No reply counts as no compositing, just as an unowned selection does.
    return reply && reply->owner != XCB_NONE;
}

} // namespace desktop
