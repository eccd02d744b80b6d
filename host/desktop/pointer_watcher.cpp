/*
 * A timer asks the X server for the pointer every 10 ms, and poll() turns the differences between
 * two answers into signals. start() takes the first answer before the timer runs, so that state is
 * the baseline and emits nothing.
 */
#include "pointer_watcher.h"

#include "x11_connection.h"

namespace desktop {
namespace {

constexpr int pollIntervalMs = 10;

} // namespace

PointerWatcher::PointerWatcher(QObject *parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &PointerWatcher::poll);
}

bool PointerWatcher::start()
{
    if (!read())
        return false;
    m_timer.start(pollIntervalMs);
    return true;
}

bool PointerWatcher::read()
{
    X11Connection *x11 = X11Connection::instance();
    if (!x11)
        return false;
    const xcb_window_t root = x11->ewmh()->screens[x11->screenNumber()]->root;
    const auto pointer = x11->take(xcb_query_pointer_reply, xcb_query_pointer(x11->xcb(), root));
    if (!pointer)
        return false;

    m_position = {pointer->root_x, pointer->root_y};
    m_buttons.setFlag(Qt::LeftButton, pointer->mask & XCB_BUTTON_MASK_1);
    m_buttons.setFlag(Qt::RightButton, pointer->mask & XCB_BUTTON_MASK_3);
    return true;
}

void PointerWatcher::poll()
{
    const QPoint position = m_position;
    const Qt::MouseButtons buttons = m_buttons;
    // A failed read leaves both members as they were, so nothing is emitted.
    read();
    if (m_position != position)
        emit moved();
    if (m_buttons != buttons)
        emit buttonsChanged(m_buttons);
}

} // namespace desktop
