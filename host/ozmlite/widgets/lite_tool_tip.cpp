/*
 * Only configures the popup base in its constructor and adds no behaviour.
 */
#include "lite_tool_tip.h"

KLiteToolTip::KLiteToolTip(QWidget *parent)
    : KLitePopupWidget(parent, Qt::ToolTip | Qt::WindowTransparentForInput, "KLiteToolTip")
{
    setPopupDirection(PopupAbove);
    presetPopupAnchor(nullptr, AlignCenters);
}
