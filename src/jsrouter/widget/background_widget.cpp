#include "jsrouter/widget/background_widget.h"

#include "jsrouter/widget/web_widget.h"

#include <desktop/compositor.h>
#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_style.h>

#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include <cmath>

namespace JsEnvirionment {
namespace {

constexpr int shadowAlpha = 26;

QBrush fadingOut(QGradient gradient)
{
    constexpr int steps = 10;
    for (int step = 0; step <= steps; ++step) {
        const qreal position = qreal(step) / steps;
        gradient.setColorAt(position,
                            QColor(0, 0, 0, int(std::pow(1 - position, 4) * shadowAlpha)));
    }
    return gradient;
}

void paintShadow(QPainter &painter, const QRectF &area, qreal width)
{
    const QPointF corners[] = {area.topLeft(), area.topRight(), area.bottomRight(),
                               area.bottomLeft()};
    // Away from the edge that runs from the corner of the same index to the next.
    const QPointF outwards[] = {{0, -width}, {width, 0}, {0, width}, {-width, 0}};
    for (int index = 0; index < 4; ++index) {
        const int next = (index + 1) % 4;
        const QPointF end = corners[next];
        painter.fillRect(QRectF(corners[index], end + outwards[index]).normalized(),
                         fadingOut(QLinearGradient(end, end + outwards[index])));
        painter.fillRect(QRectF(end, end + outwards[index] + outwards[next]).normalized(),
                         fadingOut(QRadialGradient(end, width)));
    }
}

} // namespace

KJsRouterWebWidgetBackgroundWidget::KJsRouterWebWidgetBackgroundWidget(QWidget *parent)
    : QWidget(parent, KJsRouterWebWidget::defaultFlags)
    , m_shadowWidth(KLiteStyle::dpiScaledInt(20))
    , m_translucent(desktop::isCompositing())
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground, m_translucent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setProperty("BorderWidget", true);
}

void KJsRouterWebWidgetBackgroundWidget::setContentWidget(KJsRouterWebWidget *widget)
{
    m_content = widget;
    if (!widget)
        return;
    widget->installEventFilter(this);
    connect(widget, &KJsRouterWebWidget::sig_webViewSizeChanged, this,
            &KJsRouterWebWidgetBackgroundWidget::slot_webViewSizeChanged);
}

bool KJsRouterWebWidgetBackgroundWidget::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!m_content)
        return false;

    if (type == QEvent::Move) {
        setGeometry(m_content->geometry());
    } else if (type == QEvent::Resize) {
        resize(m_content->size());
    } else if (type == QEvent::Show) {
        show();
    } else if (type == QEvent::Hide || type == QEvent::Close) {
        QTimer::singleShot(0, this, [this, type] {
            // The widget may have been reused meanwhile.
            if (m_content && m_content->isVisible() && !m_content->isMinimized())
                return;
            hide();
            if (type == QEvent::Close)
                close();
        });
    }
    return QWidget::eventFilter(watched, event);
}

void KJsRouterWebWidgetBackgroundWidget::paintEvent(QPaintEvent *)
{
    const auto color = [](const QString &property) {
        return KDrawHelper::getColorFromTheme(staticMetaObject.className(), property);
    };
    QPainter painter(this);
    if (!m_translucent)
        return painter.fillRect(rect(), color(KDrawHelper::Prop_Border));

    painter.setRenderHint(QPainter::Antialiasing);
    paintShadow(painter, pageArea(), m_shadowWidth);
    painter.fillRect(pageArea(), QColor(0, 0, 0, shadowAlpha));
    painter.fillPath(KDrawHelper::getBoundPath(pageArea(), radius()),
                     color(KDrawHelper::Prop_Background));
}

void KJsRouterWebWidgetBackgroundWidget::resizeEvent(QResizeEvent *)
{
    slot_webViewSizeChanged();
}

void KJsRouterWebWidgetBackgroundWidget::slot_webViewSizeChanged()
{
    const int reach = m_translucent ? m_shadowWidth : KLiteStyle::dpiScaledInt(1);
    setMask(KDrawHelper::getBoundRegion(pageArea() + (QMargins() + reach), radius()));
    update();
}

QRect KJsRouterWebWidgetBackgroundWidget::pageArea() const
{
    return m_content ? centredIn(rect(), m_content->contentSize())
                     : rect() - (QMargins() + m_shadowWidth);
}

int KJsRouterWebWidgetBackgroundWidget::radius() const
{
    return KLiteStyle::dpiScaledInt(KDrawHelper::getHintFromTheme(staticMetaObject.className(),
                                                                  KDrawHelper::Prop_BorderRadius));
}

} // namespace JsEnvirionment
