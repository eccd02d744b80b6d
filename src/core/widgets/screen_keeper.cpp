#include "core/widgets/screen_keeper.h"

#include <ozmlite/widgets/lite_dialog.h>

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <limits>

ScreenKeeper::ScreenKeeper(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

QRect ScreenKeeper::keptGeometry(const QRect &frame, const QMargins &shadow, const QRect &screen)
{
    const QRect tested = frame.marginsRemoved(shadow);
    // Past the right or the bottom first: a window that is larger than its screen keeps its top
    // left, with the title and the close button, in sight.
    int dx = qMin(0, screen.right() - tested.right());
    int dy = qMin(0, screen.bottom() - tested.bottom());
    dx = qMax(dx, screen.left() - tested.left());
    dy = qMax(dy, screen.top() - tested.top());
    return frame.translated(dx, dy);
}

const QScreen *ScreenKeeper::screenHolding(const QRect &rect)
{
    const QScreen *holding = nullptr;
    qint64 mostArea = 0;
    qint64 leastDistance = std::numeric_limits<qint64>::max();
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect shared = screen->geometry() & rect;
        const qint64 area = qint64(shared.width()) * shared.height();
        const QPoint apart = screen->geometry().center() - rect.center();
        const qint64 distance = qint64(apart.x()) * apart.x() + qint64(apart.y()) * apart.y();
        if (area > mostArea || (mostArea == 0 && distance < leastDistance)) {
            holding = screen;
            mostArea = area;
            leastDistance = distance;
        }
    }
    return holding;
}

const QScreen *ScreenKeeper::screenOf(const QWidget *window)
{
    window = window->window();
    if (window->isVisible() || window->testAttribute(Qt::WA_Moved))
        return screenHolding(window->geometry());
    if (const QWidget *parent = window->parentWidget())
        return screenOf(parent);
    if (const QScreen *pointers = QGuiApplication::screenAt(QCursor::pos()))
        return pointers;
    return QGuiApplication::primaryScreen();
}

QRect ScreenKeeper::usableGeometry(const QScreen *screen)
{
    QRect area = screen->availableGeometry();
    const qreal ratio = screen->devicePixelRatio();
    if (ratio == 1)
        return area;
    // Qt gives the screen's lengths in its own pixels, rounded from the device's, so 1024 device
    // pixels at 1.5 read as 683; and it rounds a window's place and size apart on their way back,
    // each by up to half a pixel. A window within this many of its own pixels stays within the
    // fewest device pixels that the screen can have.
    const auto usable = [ratio](int length) {
        const int fewestPixels = int(std::ceil((length - 0.5) * ratio - 1e-9));
        return qMax(1, int(std::floor((fewestPixels - 1) / ratio + 1e-9)));
    };
    area.setSize({usable(area.width()), usable(area.height())});
    return area;
}

bool ScreenKeeper::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // A move that the window system reports is the window manager's, which moves a window only as
    // the user asks it to: by a drag with a held key, where no button reads as held here, or by
    // its keys. Where the user puts a window, there it stays. The window's own moves come first as
    // moves of its own, and only then from the window system.
    const bool movedByUser = type == QEvent::Move && event->spontaneous();
    if (watched == m_window && !m_pending && !movedByUser
        && (type == QEvent::Show || type == QEvent::Resize || type == QEvent::Move)) {
        // After the window's own handlers, which may place it again for the new size.
        m_pending = true;
        QTimer::singleShot(0, this, &ScreenKeeper::keepOnScreen);
    }
    return false;
}

QMargins ScreenKeeper::shadow() const
{
    const auto *dialog = qobject_cast<const KLiteDialog *>(m_window.data());
    return dialog ? dialog->shadowMargins() : QMargins();
}

void ScreenKeeper::keepOnScreen()
{
    m_pending = false;
    // An embedded window has its place in its parent.
    if (!m_window || !m_window->isWindow() || !m_window->isVisible())
        return;
    // A window that is a dot is there to be unseen, and one that the user drags goes where the
    // drag's own limits let it.
    if (m_window->width() <= 1 || m_window->height() <= 1
        || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    const QRect frame = m_window->geometry();
    const QScreen *screen = screenHolding(frame.marginsRemoved(shadow()));
    if (!screen)
        return;
    const QRect kept = keptGeometry(frame, shadow(), usableGeometry(screen));
    if (kept != frame)
        m_window->move(kept.topLeft());
}
