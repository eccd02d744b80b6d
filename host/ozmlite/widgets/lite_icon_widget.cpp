/*
 * Paints an icon centred in the contents area, at a size that also determines how large the widget
 * is.
 */
#include "lite_icon_widget.h"

#include "kuiopt.h"
#include "lite_style.h"

#include <QPainter>

KLiteIconWidget::KLiteIconWidget(QWidget *parent)
    : QWidget(parent)
    , m_iconSize(KLiteStyle::dpiScaledSize(16, 16))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void KLiteIconWidget::setIcon(const QIcon &icon)
{
    m_icon = icon;
    update();
}

void KLiteIconWidget::setIconSize(const QSize &size)
{
    m_iconSize = size;
    // Under the fixed size policy a layout takes the hint as the size, so it must ask for the hint
    // again.
    updateGeometry();
    update();
}

QSize KLiteIconWidget::sizeHint() const
{
    return m_iconSize.grownBy(contentsMargins());
}

void KLiteIconWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_icon.paint(&painter, kuiopt::calcCenterRect(contentsRect(), m_iconSize), Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled);
}
