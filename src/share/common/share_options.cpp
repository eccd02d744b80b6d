/*
 * Reads two choices of the share panel: a switch from the settings, kept after the first call, and
 * a list that is fetched at each call.
 */
#include "share/common/share_options.h"

#include "core/remote_config.h"

#include <pelo/settings.h>

namespace KNuvShare {

bool isSupportSendPhysicalFilePage()
{
    static const bool on = pelo::KNUVCloudSettings()
                               .value("ShareAndCooperation/isSupportSendPhysicalFilePage", false)
                               .toBool();
    return on;
}

QStringList readSharePanelExportList()
{
    constexpr int exportProject = 56175;
    // Entries are not trimmed: "img, pdf" gives "img" and " pdf".
    return KCloudModuleUtil::valueFromFpcCombOrOem(exportProject, "Share_panel_export", QString())
        .toString()
        .split(',');
}

} // namespace KNuvShare
