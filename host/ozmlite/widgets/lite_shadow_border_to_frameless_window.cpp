/*
 * Adds to the base class's event filter the painting of the host's background. On each paint event
 * of the host the registered method runs first and the optional line goes over its result. The
 * event then goes on to the host, whose own painting lands on top.
 */
#include "lite_shadow_border_to_frameless_window.h"

#include "draw_helper.h"

#include <QEvent>
#include <QPainter>

KLiteShadowBorderToFramelessWindow::KLiteShadowBorderToFramelessWindow(QWidget *parent,
                                                                       QWidget *host, bool outlined,
                                                                       int radius, int shadowBlur)
    : KLiteShadowBorder(host, parent, outlined, shadowBlur)
{
    setRadius(radius);
}

void KLiteShadowBorderToFramelessWindow::setDrawPrimitive(bool draw, const QColor &color)
{
    // An invalid colour stands for no line, which is what paintHost() tests.
    m_lineColor = draw ? color : QColor();
}

void KLiteShadowBorderToFramelessWindow::registerHostPaintMethod(PaintMethod method,
                                                                 bool antialiased)
{
    m_paintMethod = std::move(method);
    m_antialiased = antialiased;
}

bool KLiteShadowBorderToFramelessWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint)
        paintHost(static_cast<QWidget *>(watched));
    // The painter in paintHost() is closed by now, which the host needs in order to open its own.
    return KLiteShadowBorder::eventFilter(watched, event);
}

void KLiteShadowBorderToFramelessWindow::paintHost(QWidget *host) const
{
    const int cornerRadius = isWindow() ? radius() : 0;
    QPainter painter(host);
    painter.setRenderHint(QPainter::Antialiasing, m_antialiased);
    if (m_paintMethod)
        m_paintMethod(&painter, host->rect(), cornerRadius);
    if (m_lineColor.isValid())
        painter.strokePath(KDrawHelper::getBoundPath(host->rect(), cornerRadius), m_lineColor);
}
