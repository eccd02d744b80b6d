#include "lite_close_button.h"

#include "lite_style.h"

KLiteCloseButton::KLiteCloseButton(QWidget *parent)
    : KLiteButton(parent, SmallSize)
{
    applyThemeClass("ZephCloseButton");
    setIcon(KDrawHelper::loadIcon("close;close_hover;close_down"));
    setFixedSize(KLiteStyle::dpiScaledSize(24, 24));
    // Tab reaches it and Space presses it, but Return stays with the dialog's default button.
    setAutoDefault(false);
    setAccessibleName(tr("Close"));
}
