#include "usagereport/event_values.h"

#include "core/conversions.h"
#include "core/switches.h"
#include "zephclient/zeph_util.h"

#include <ozmlite/app/file_filter.h>

#include <QFileInfo>

namespace ShareDataCollectEvents {

std::optional<KCloudUserInfo> reportingUser()
{
    KCloudUserInfo user;
    if (!canPostEvents() || !KZephUtil::instance()->getUserInfo(user))
        return std::nullopt;
    return user;
}

QString identityText(const KCloudUserInfo &user)
{
    return user.companyId == "0" ? "person" : "company";
}

QString creatorFlag(const KCloudUserInfo &user, const QString &creatorId, bool known)
{
    return known ? flagText(user.userId == creatorId) : "2";
}

bool addLinkPermission(EventParams &params, const QString &key, const QJsonObject &link, bool open)
{
    if (!open || link["status"] == "close") {
        params[key] = open ? "owner" : "share_unopened";
        return false;
    }
    const bool anyone = link["range"] == "anyone";
    if (link["permission"] == "read")
        params[key] = anyone ? "public_read" : "company_read";
    else if (link["permission"] == "write")
        params[key] = anyone ? "public_write" : "company_write";
    return anyone;
}

void addFunctionVersion(EventParams &params)
{
    if (KCloudModuleUtil::isSupportSendFileWindow())
        params["func_version"] = "drag_file_sending";
}

QString clickSourceOf(const QString &uploadSource)
{
    return KCloudModuleUtil::stringToJsonObject(uploadSource).value("clickSource").toString();
}

QString suffixOf(const QJsonValue &fileName)
{
    return QFileInfo(fileName.toString()).suffix();
}

QString appTypeOfSuffix(const QString &suffix)
{
    const KFileFilter *filter = KFileFilter::instance();
    return filter ? filter->getAppTypeFromExt(suffix) : QString();
}

bool isDocumentApp(const QString &appName)
{
    return QStringList{"nuv", "qz", "vyp", "pdf"}.contains(appName);
}

} // namespace ShareDataCollectEvents
