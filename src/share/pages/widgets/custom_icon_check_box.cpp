/*
 * Draws a check box as a menu row in three layers that share the style option's state and theme
 * class. The theme's background goes down first, then the base class draws over it. The icon and
 * text overrides step in for checked rows and leave the rest to the base class.
 */
#include "share/pages/widgets/custom_icon_check_box.h"

#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_style.h>

namespace {

// The order of the tests decides when several flags are set: disabled beats pressed or selected,
// which beats hover. A row both pressed and hovered gives Selected, not Active.
QIcon::Mode iconMode(QStyle::State state)
{
    if (!(state & QStyle::State_Enabled))
        return QIcon::Disabled;
    if (state & (QStyle::State_Sunken | QStyle::State_Selected))
        return QIcon::Selected;
    return state & QStyle::State_MouseOver ? QIcon::Active : QIcon::Normal;
}

} // namespace

KCustomIconCheckBox::KCustomIconCheckBox(QWidget *parent)
    : KLiteCheckBox(parent, SmallSize)
{
}

void KCustomIconCheckBox::draw(const StyleOption *option, QPainter *painter)
{
    // Must come before the base class draws, or it would cover the icon and text.
    drawBackground(painter, option, option->rect);
    KLiteCheckBox::draw(option, painter);
}

void KCustomIconCheckBox::drawBackground(QPainter *painter, const StyleOption *option,
                                         const QRect &rect)
{
    KDrawHelper::KDrawBackGroundExArgs args;
    // The theme's radius is unscaled, 2 if it names none, so it is scaled here.
    args.radius = KLiteStyle::dpiScaled(
        KDrawHelper::getHintFromTheme(option->themeClass, KDrawHelper::Prop_BorderRadius, 2));
    KDrawHelper::drawBackGround(painter, rect, option->themeClass, option, args);
}

void KCustomIconCheckBox::drawIcon(QPainter *painter, const StyleOption *option, const QRect &rect)
{
    // Without an icon of its own the row keeps the base class's. With one, an unchecked row paints
    // nothing here.
    if (option->icon.isNull())
        KLiteCheckBox::drawIcon(painter, option, rect);
    else if (isChecked())
        option->icon.paint(painter, rect, Qt::AlignCenter, iconMode(option->state));
}

void KCustomIconCheckBox::drawText(QPainter *painter, const StyleOption *option, const QRect &rect)
{
    if (!isChecked())
        return KLiteCheckBox::drawText(painter, option, rect);
    KDrawHelper::drawText(painter, rect, option->text, Qt::AlignLeft | Qt::AlignVCenter,
                          option->font, option->themeClass, nullptr, Qt::ElideRight,
                          "text-selected");
}
