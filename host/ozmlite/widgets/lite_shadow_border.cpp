/*
 * Watches its host through an event filter and keeps its own place, shape and visibility in step
 * with it. The constructor picks one of two modes by whether the desktop is compositing, and
 * isWindow() tells them apart afterwards. As a window it is larger than the host by the shadow's
 * width on each side and is shown through the event queue; as a child it covers the host, masked
 * to a thin edge, and is shown at once.
 */
#include "lite_shadow_border.h"

#include "draw_helper.h"
#include "lite_skin.h"
#include "lite_style.h"

#include <desktop/compositor.h>

#include <QEvent>
#include <QPainter>

KLiteShadowBorder::KLiteShadowBorder(QWidget *host, QWidget *parent, bool outlined, int shadowWidth,
                                     const QString &themeClass)
    : QWidget(parent)
    , m_host(host)
    , m_outlined(outlined)
    , m_shadowWidth(shadowWidth)
    , m_themeClass(KDrawHelper::hasThemeClass(themeClass) ? themeClass : "KLiteShadowBorder")
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (desktop::isCompositing()) {
        // A window manager would stack an ordinary window below a popup, and other windows between.
        const bool hostIsPopup =
            host->windowType() == Qt::Popup || host->windowType() == Qt::ToolTip;
        setWindowFlags(Qt::WindowFlags(hostIsPopup ? Qt::ToolTip : Qt::Tool)
                       | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                       | Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
    } else {
        // From here on the host owns this widget, instead of the parent that was passed.
        setParent(host);
    }
    hide();
    host->installEventFilter(this);
    connect(KLiteSkin::instance(), &KLiteSkin::themeReloaded, this, qOverload<>(&QWidget::update));
    // The host may be on screen already, in which case no Show event is due.
    followHost();
}

void KLiteShadowBorder::setRadius(int radius)
{
    m_radius = radius;
    followHost();
    update();
}

bool KLiteShadowBorder::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Hide:
        hide();
        break;
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    // These two come when the host gets a child or its layout changes; followHost() then raises an
    // embedded frame above the children again.
    case QEvent::ChildPolished:
    case QEvent::LayoutRequest:
        followHost();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void KLiteShadowBorder::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    KDrawHelper::KDrawBackGroundExArgs args;
    args.radius = isWindow() ? m_radius : 0;
    // Takes off the margin that followHost() added: a host 400 wide with a shadow of 10 has a
    // window of 420 and a body of 400.
    const QRect body = isWindow() ? rect() - (QMargins() + m_shadowWidth) : rect();
    if (isWindow())
        KDrawHelper::drawShadowBorder(&painter, body, m_themeClass, m_shadowWidth, m_radius);
    if (m_outlined || !isWindow())
        KDrawHelper::drawBackGround(&painter, body, m_themeClass, nullptr, args);
}

void KLiteShadowBorder::followHost()
{
    if (!m_host || !m_host->isVisible())
        return;

    // An embedded host needs no frame, and one of a single pixel is meant to be invisible.
    m_wanted = m_host->isWindow() && m_host->width() > 1 && m_host->height() > 1;
    if (!m_wanted)
        return hide();

    if (isWindow()) {
        setGeometry(m_host->geometry() + (QMargins() + m_shadowWidth));
        if (m_radius > 0)
            m_host->setMask(KDrawHelper::getBoundRegion(m_host->rect(), m_radius));
        // This window must be mapped after the host's, which may not be on screen yet.
        QMetaObject::invokeMethod(this, &KLiteShadowBorder::showWithHost, Qt::QueuedConnection);
    } else {
        setGeometry(m_host->rect());
        // Leaves just the edge, so the host's content stays uncovered: with a line of 1, a host of
        // 100 by 50 has its inner 98 by 48 cut out.
        setMask(QRegion(rect()) - (rect() - (QMargins() + KLiteStyle::dpiScaledInt(1))));
        raise();
        show();
    }
}

void KLiteShadowBorder::showWithHost()
{
    // The host may have been hidden, embedded or destroyed since the call was queued, so
    // everything is checked again.
    if (m_wanted && m_host && m_host->isVisible())
        show();
}
