/*
 * Paints the theme's background beneath the label's text, provided the theme class has a valid
 * background colour.
 */
#include "share/pages/widgets/plate_label.h"

#include "share/pages/widgets/page_controls.h"

void PlateLabel::paintEvent(QPaintEvent *event)
{
    if (KDrawHelper::getColorFromTheme(themeClassName(), KDrawHelper::Prop_Background).isValid())
        PageControls::paintThemedBackground(this, themeClassName());
    KLiteLabel::paintEvent(event);
}
