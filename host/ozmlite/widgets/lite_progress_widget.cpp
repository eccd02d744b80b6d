/*
 * Keeps a value within a range and turns it into the fraction and theme colours that subclasses
 * paint with.
 */
#include "lite_progress_widget.h"

#include "draw_helper.h"

KLiteProgressWidget::KLiteProgressWidget(QWidget *parent)
    : QWidget(parent)
    , KLiteThemeSupports(this, "ZephProgressWidget")
{
}

void KLiteProgressWidget::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    // Keeps the bounds in order for qBound(): a range of 10 to 5 becomes 10 to 10.
    m_maximum = qMax(minimum, maximum);
    setValue(m_value);
}

void KLiteProgressWidget::setValue(int value)
{
    m_value = qBound(m_minimum, value, m_maximum);
    update();
}

qreal KLiteProgressWidget::fraction() const
{
    // An empty range gives 0 instead of dividing by zero; 75 in 50 to 150 gives 0.25.
    return m_maximum > m_minimum ? qreal(m_value - m_minimum) / (m_maximum - m_minimum) : 0;
}

QColor KLiteProgressWidget::trackColor() const
{
    return KDrawHelper::getColorFromTheme(effectiveThemeClass(), "track", Qt::transparent);
}

QColor KLiteProgressWidget::progressColor() const
{
    return KDrawHelper::getColorFromTheme(effectiveThemeClass(), "progress");
}
