/*
 * Answers questions about the page from the account, the edition's switches and the remote
 * configuration, without touching a widget. A tile passes two gates: isTileOffered() decides
 * whether it is created at all, and isTileSuitable() whether it fits the document once that is
 * known. The export list and the device switch are kept in statics, so a later change to either
 * takes effect only in a new process.
 */
#include "share/pages/openshare/panel_options.h"

#include "core/file_types.h"
#include "core/remote_config.h"
#include "core/switches.h"
#include "share/common/share_options.h"
#include "zephclient/zeph_util.h"

#include <pelo/kcmc.h>
#include <pelo/product.h>
#include <pelo/settings.h>

using namespace KNuvShare;

namespace OpenShare {
namespace {

// Read once per process, like the address builder's copy.
const QStringList &exportList()
{
    static const QStringList list = readSharePanelExportList();
    return list;
}

bool isExportOffered(const QString &kind, const QString &entry)
{
    return exportList().contains(kind) && !kentrycontrol::isEntryNeedHide(entry);
}

bool isSendToMyDeviceOn()
{
    // A stored setting takes precedence over the feature's default, and a hidden entry turns the
    // tile off in either case.
    static const bool on = pelo::KNUVCloudSettings()
                               .value("usercenter/devices/send_my_device_switch",
                                      pelo::kcmc::support("StartPageSendMyDeviceDefultSwitch"))
                               .toBool()
        && !kentrycontrol::isEntryNeedHide("entry/share/mydevice");
    return on;
}

QList<OpenShareTile> exportsFor(const QString &suffix, bool isCloudFile)
{
    // An empty suffix skips this check, and the running application then decides the component.
    if (!suffix.isEmpty() && !KCloudModuleUtil::isExportSupportedSuffix(suffix))
        return {};
    switch (suffix.isEmpty() ? getComponentTypeByAppName() : getComponentTypeBySuffix(suffix)) {
    case ComponentWriter:
    case ComponentSpreadsheet:
    case ComponentPresentation:
    case ComponentCsv:
        return {OpenShareTile::ExportImage, OpenShareTile::ExportPdf};
    case ComponentPdf:
        return {OpenShareTile::ExportImage, OpenShareTile::ExportPureImagePdf};
    case ComponentNuvsc:
        if (isCloudFile && KCloudModuleUtil::isSupportNuvScanFormat())
            return {OpenShareTile::ExportPureImagePdf};
        return {};
    default:
        return {};
    }
}

} // namespace

bool isRedesignOn()
{
    constexpr int redesignProject = 52186;
    return !KZephUtil::instance()->isCompanyAccount()
        && KCloudModuleUtil::cloudConfigBool(redesignProject, "SharePanelRedesign", true);
}

bool isPadFileSystem()
{
    return pelo::kcmc::support("CommonPadFileSystem");
}

bool isTileOffered(OpenShareTile tile, ComponentType component)
{
    switch (tile) {
    case OpenShareTile::SendFile:
        return !isPadFileSystem();
    case OpenShareTile::ExportImage:
        return isExportOffered("img", "entry/share/exportImg");
    case OpenShareTile::ExportPdf:
        return isExportOffered("pdf", "entry/share/exportPdf");
    case OpenShareTile::ExportPureImagePdf:
        return isExportOffered("imgPdf", "entry/share/exportImgPdf");
    case OpenShareTile::SendToMyDevice:
        return isSendToMyDeviceOn();
    // The range test relies on the order of the ComponentType values.
    case OpenShareTile::ShareTemplate:
        return exportList().contains("shareTemplate") && component >= ComponentWriter
            && component <= ComponentPresentation;
    }
    return false;
}

bool isTileSuitable(OpenShareTile tile, const QString &suffix, bool isCloudFile)
{
    const bool isExport = tile == OpenShareTile::ExportImage || tile == OpenShareTile::ExportPdf
        || tile == OpenShareTile::ExportPureImagePdf;
    // For a PDF document, exportsFor() does not list ExportPdf, so that tile yields false, while
    // SendFile is true without a lookup.
    return !isExport || exportsFor(suffix, isCloudFile).contains(tile);
}

QString remoteWordingName(ComponentType component)
{
    // The component serves as an index, so the list has to follow the order of the enumeration.
    // Past the end, value() gives an empty string: 3 yields pdf, and 4 yields nothing.
    const QString appName = QStringList{"nuv", "qz", "vyp", "pdf"}.value(component);
    if (appName.isEmpty() || KZephUtil::instance()->isCompanyAccount())
        return {};
    return appName;
}

QString remoteText(const QString &key, const QString &wordingName)
{
    constexpr int textProject = 44367;
    // Without a name there is no key to ask for; otherwise the two are joined with an underscore,
    // as in key_pdf.
    if (wordingName.isEmpty())
        return {};
    return KCloudModuleUtil::fpccombI18nString(textProject, key + '_' + wordingName, {});
}

} // namespace OpenShare
