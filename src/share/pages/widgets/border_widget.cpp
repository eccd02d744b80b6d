/*
 * Paints the background of a panel from its theme class; setting another class schedules a
 * repaint, so it shows without further calls.
 */
#include "share/pages/widgets/border_widget.h"

#include "share/pages/widgets/page_controls.h"

KNuvShareBorderWidget::KNuvShareBorderWidget(QWidget *parent)
    : QWidget(parent)
{
}

void KNuvShareBorderWidget::setThemeClass(const QString &themeClass)
{
    m_themeClass = themeClass;
    update();
}

void KNuvShareBorderWidget::paintEvent(QPaintEvent *)
{
    PageControls::paintThemedBackground(this, m_themeClass);
}
