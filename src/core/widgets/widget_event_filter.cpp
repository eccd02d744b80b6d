#include <knuvcloudmodule/widget_event_filter.h>

#include "core/widgets/drag_limits.h"
#include "zephclient/zeph_util.h"

#include <ozmlite/widgets/lite_style.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

KWidgetEventFilter::KWidgetEventFilter(QObject *parent, QWidget *host)
    : QObject(parent)
    , m_host(host)
{
    if (host)
        host->installEventFilter(this);
}

KWidgetEventFilter::~KWidgetEventFilter()
{
    if (m_host)
        m_host->removeEventFilter(this);
}

bool KWidgetEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (m_enabled && m_host && watched == m_host)
        handleHostWidgetEvent(event);
    return QObject::eventFilter(watched, event);
}

KWidgetEventFilter_CloseByEsc::KWidgetEventFilter_CloseByEsc(QObject *parent, QWidget *host)
    : KWidgetEventFilter(parent, host)
{
}

void KWidgetEventFilter_CloseByEsc::handleHostWidgetEvent(QEvent *event)
{
    if (!event || !host() || event->type() != QEvent::KeyPress
        || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
        return;

    if (m_hideOnEsc) {
        QTimer::singleShot(0, host(), &QWidget::hide);
    } else {
        KZephUtil::instance()->notifyAppUpdateCollaborationSwitch(true);
        QTimer::singleShot(0, host(), &QWidget::close);
    }
    event->accept();
}

KWidgetEventFilter_MoveByMouse::KWidgetEventFilter_MoveByMouse(QObject *parent, QWidget *host)
    : KWidgetEventFilter(parent, host)
{
}

void KWidgetEventFilter_MoveByMouse::handleFilterAfterDisable()
{
    setPressed(false);
}

void KWidgetEventFilter_MoveByMouse::handleHostWidgetEvent(QEvent *event)
{
    if (!event || !host())
        return;
    if (event->type() == QEvent::MouseButtonPress)
        handleMousePressEvent(static_cast<QMouseEvent *>(event));
    else if (event->type() == QEvent::MouseButtonRelease)
        handleMouseReleaseEvent(static_cast<QMouseEvent *>(event));
    else if (event->type() == QEvent::MouseMove)
        handleMouseMoveEvent(static_cast<QMouseEvent *>(event));
}

void KWidgetEventFilter_MoveByMouse::handleMousePressEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::LeftButton || !host()->rect().contains(event->pos()))
        return;
    setPressed(true);
    m_dragOffset = event->globalPos() - host()->pos();
}

void KWidgetEventFilter_MoveByMouse::handleMouseReleaseEvent(QMouseEvent *)
{
    setPressed(false);
}

void KWidgetEventFilter_MoveByMouse::handleMouseMoveEvent(QMouseEvent *event)
{
    // The release may have come while the filter was disabled; without the button nothing drags.
    if (m_pressed && !(event->buttons() & Qt::LeftButton))
        return setPressed(false);

    const QPoint cursor = event->globalPos();
    const QScreen *screen = QGuiApplication::screenAt(cursor);
    if (m_pressed && screen && screen->availableGeometry().contains(cursor))
        host()->move(adjustWidgetPost(cursor, host()->pos(), cursor - m_dragOffset));
}

QPoint KWidgetEventFilter_MoveByMouse::adjustWidgetPost(const QPoint &, QPoint oldPos,
                                                        const QPoint &newPos)
{
    if (!host())
        return newPos;
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return limitDragToScreens({oldPos, host()->size()}, newPos, areas);
}

void KWidgetEventFilter_MoveByMouse::setPressed(bool pressed)
{
    m_pressed = pressed;
    // The host sees every event too, and a dialog that drags itself would undo the limits.
    if (host())
        host()->setProperty(KLiteUi::Prop_MovedByFilter, pressed);
}
