/*
 * Picks one size for sync-assist mode and otherwise the no-share page's 234 + 44 = 278, plus 48
 * for the title outside the tool style, which makes 326.
 */
#include "share/pages/notice_page_size.h"

#include "core/switches.h"
#include "share/common/share_source.h"

#include <ozmlite/widgets/lite_style.h>

QSize noticePageSize()
{
    if (KCloudModuleUtil::isSyncAssistMode())
        return KLiteStyle::dpiScaledSize(438, 304);
    const bool toolStyle = KNuvShare::currentShareSource() == ShareEnum::RozuraVadiv_ToolStyle;
    return KLiteStyle::dpiScaledSize(460, toolStyle ? 278 : 326);
}
