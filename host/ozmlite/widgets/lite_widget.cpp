/*
 * Paints the shadow first and then the background, with the widget's state, inside the shadow
 * margins. Margins and shadow are virtual, so a subclass can change either and keep this
 * paintEvent().
 */
#include "lite_widget.h"

#include "draw_helper.h"
#include "lite_style.h"

#include <QPainter>
#include <QStyleOption>

KLiteWidget::KLiteWidget(QWidget *parent, Qt::WindowFlags flags)
    : KLiteWidget(parent, flags, "KLiteWidget")
{
}

KLiteWidget::KLiteWidget(QWidget *parent, Qt::WindowFlags flags, const QString &defaultClass)
    : QWidget(parent, flags)
    , KLiteThemeSupports(this, defaultClass)
{
}

void KLiteWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawShadow(&painter);
    QStyleOption option;
    option.initFrom(this);
    KDrawHelper::drawBackGround(&painter, rect() - shadowMargins(), effectiveThemeClass(), &option);
}

void KLiteWidget::drawShadow(QPainter *painter)
{
    const QMargins margins = shadowMargins();
    if (margins.isNull())
        return;
    const QString themeClass = effectiveThemeClass();
    const int radius = KDrawHelper::getHintFromTheme(themeClass, KDrawHelper::Prop_BorderRadius);
    // The left margin alone gives the shadow's thickness, so a subclass should return equal
    // margins on all sides.
    KDrawHelper::drawShadowBorder(painter, rect() - margins, themeClass, margins.left(),
                                  KLiteStyle::dpiScaled(radius));
}
