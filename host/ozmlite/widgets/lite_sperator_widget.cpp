/*
 * Fills the widget, less its class's margins, with the class's background at a height of one
 * scaled pixel. The class is looked up at each paint, so a new skin shows.
 */
#include "lite_sperator_widget.h"

#include "draw_helper.h"
#include "lite_style.h"

#include <QPainter>

KLiteSperatorWidget::KLiteSperatorWidget(QWidget *parent)
    : QWidget(parent)
    , KLiteThemeSupports(this, "KLiteSperatorWidget")
{
    setFixedHeight(KLiteStyle::dpiScaledInt(1));
}

void KLiteSperatorWidget::paintEvent(QPaintEvent *)
{
    const QString themeClass = effectiveThemeClass();
    QPainter painter(this);
    KDrawHelper::drawBackGround(&painter, rect() - KDrawHelper::getMarginsFromTheme(themeClass),
                                themeClass);
}
