/*
 * Makes a checkable icon button whose icon set is swapped each time its checked state changes.
 */
#include "core/widgets/check_box_button.h"

#include <ozmlite/widgets/lite_style.h>

namespace {

// Each list names the icons for rest, hover and down, in that order.
constexpr char uncheckedIcons[] = "filelist_checkbox_unchecked;filelist_checkbox_unchecked-hover;"
                                  "filelist_checkbox_unchecked-down";
constexpr char checkedIcons[] =
    "filelist_checkbox_checked;filelist_checkbox_checked-hover;filelist_checkbox_checked-down";

} // namespace

KCheckBoxButton::KCheckBoxButton(QWidget *parent)
    : KIconButton(parent)
{
    setIconSize(KLiteStyle::dpiScaledSize(16, 16));
    setSpacing(KLiteStyle::dpiScaledInt(6));
    setContentsMargins(0, 0, 0, 0);
    setCheckable(true);
    // Qt emits toggled only on a change, so a new button, which starts unchecked, needs this call
    // for its first icon.
    onChecked(false);
    connect(this, &KCheckBoxButton::toggled, this, &KCheckBoxButton::onChecked);
}

void KCheckBoxButton::onChecked(bool checked)
{
    setIcon(KDrawHelper::loadIcon(checked ? checkedIcons : uncheckedIcons, this));
}
