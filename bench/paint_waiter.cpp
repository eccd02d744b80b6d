#include "paint_waiter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int limitMs = 30000;

} // namespace

PaintWaiter::PaintWaiter(const QString &widgetName)
    : m_widgetName(widgetName)
{
    qApp->installEventFilter(this);
}

QWidget *PaintWaiter::wait(const std::function<void()> &open)
{
    m_window = nullptr;
    QTimer limit;
    limit.start(limitMs);
    limit.setSingleShot(true);
    open();
    while (!m_window && limit.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return m_window;
}

bool PaintWaiter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched->objectName() == m_widgetName) {
        QWidget *window = static_cast<QWidget *>(watched)->window();
        if (window->width() > 1)
            m_window = window;
    }
    return false;
}
