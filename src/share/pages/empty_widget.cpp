/*
 * Gives the page a size of one logical pixel each way, scaled for the display.
 */
#include "share/pages/empty_widget.h"

#include <ozmlite/widgets/lite_style.h>

QSize KNuvShareEmptyWidget::pageSize() const
{
    return KLiteStyle::dpiScaledSize(1, 1);
}
