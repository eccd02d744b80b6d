/*
 * Draws a rounded focus ring around a control, from outside it. One proxy style, shared by the
 * frames, tells QFocusFrame to lie above the control and how far to reach beyond it. QFocusFrame
 * follows the control's geometry, and the paint step leaves the frame empty unless the focus is to
 * be shown.
 */
#include "lite_focus_frame.h"

#include "draw_helper.h"
#include "lite_style.h"

#include <QPainter>
#include <QProxyStyle>

namespace {

constexpr int ringMargin = 2;

// Puts the frame above the control, in its window, so that no parent of the control clips it.
class FrameStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *answer) const override
    {
        if (hint == SH_FocusFrame_AboveWidget)
            return true;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
            return KLiteStyle::dpiScaledInt(ringMargin);
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle *frameStyle()
{
    static FrameStyle *style = [] {
        auto *made = new FrameStyle;
        // QWidget::setStyle takes no ownership, so the application owns the style.
        made->setParent(qApp);
        return made;
    }();
    return style;
}

} // namespace

KLiteFocusFrame::KLiteFocusFrame(QWidget *control)
    : QFocusFrame(control->parentWidget())
{
    // Comes before setWidget, which asks the style whether the frame goes above the control.
    setStyle(frameStyle());
    setWidget(control);
}

void KLiteFocusFrame::setRadius(qreal radius)
{
    m_radius = radius;
    update();
}

bool KLiteFocusFrame::eventFilter(QObject *watched, QEvent *event)
{
    // A focus change does not alter the frame's geometry, so the repaint has to be requested here.
    if (watched == widget()
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QFocusFrame::eventFilter(watched, event);
}

void KLiteFocusFrame::paintEvent(QPaintEvent *)
{
    if (!widget() || !KDrawHelper::isFocusShown(widget()))
        return;
    // Around the control's corners, at the distance by which the frame reaches beyond it.
    const qreal margin = (width() - widget()->width()) / 2.0;
    QPainter painter(this);
    KDrawHelper::drawFocusRing(&painter, rect(), {KDrawHelper::RoundAll, m_radius + margin});
}
