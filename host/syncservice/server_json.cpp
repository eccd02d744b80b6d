/*
 * Builds the JSON objects that describe files and their links, taking the group's details from the
 * store and the rest from the record. describeShare() joins the other two descriptions, and ids
 * pass through idValue() so that they have one form throughout.
 */
#include "syncservice/server_json.h"

#include "syncservice/cloud_store.h"

#include <ozmlite/app/core_application.h>
#include <ozmlite/app/domain_mgr.h>

#include <QDateTime>
#include <QJsonArray>

namespace syncservice {
namespace {

QJsonObject describeOwner(const CloudFile &file)
{
    return {{"id", idValue(file.ownerId)}, {"name", file.ownerName}};
}

QString linkUrl(const ShareLink &link)
{
    // Without a domain manager only the path is left, such as "/l/abc".
    const KDomainMgr *domains = KCoreApplication::getDomainMgr();
    return (domains ? domains->getDomainUrl("marlo") : QString()) + "/l/" + link.sid;
}

} // namespace

QJsonValue idValue(const QString &id)
{
    // Qt writes every JSON number as a double, which would round a larger id.
    constexpr qint64 largestExact = qint64(1) << 53;
    bool isNumber = false;
    const qint64 number = id.toLongLong(&isNumber);
    return isNumber && number <= largestExact ? QJsonValue(number) : QJsonValue(id);
}

QJsonObject describeFile(const CloudStore &cloud, const CloudFile &file)
{
    const CloudGroup group = cloud.group(file.groupId);
    return {
        {"fileinfo",
         QJsonObject{{"fileid", idValue(file.id)},
                     {"groupid", idValue(file.groupId)},
                     {"parentid", idValue(file.parentId)},
                     {"fname", file.name},
                     {"fsize", file.size},
                     {"ftype", file.isFolder ? "folder" : "file"},
                     {"mtime", file.modifyTime},
                     {"creator", describeOwner(file)}}},
        {"groupinfo",
         QJsonObject{{"groupid", idValue(group.id)}, {"corpid", idValue(group.corpId)}}},
        {"user_acl",
         QJsonObject{{"share", int(file.canShare)},
                     {"manage_link", int(file.canShare)},
                     {"download", int(file.canDownload)}}},
    };
}

QJsonObject describeLink(const CloudStore &cloud, const CloudFile &file)
{
    const ShareLink &link = file.link.value();
    // Worked out at each call and put in place of the stored status. An expireTime of 0 means that
    // the link does not expire.
    const bool expired =
        link.expireTime > 0 && link.expireTime < QDateTime::currentSecsSinceEpoch();
    return {
        {"sid", link.sid},
        {"link_url", linkUrl(link)},
        {"status", expired ? "expired" : link.status},
        {"ranges", link.range},
        {"link_permission", link.permission},
        {"ext_perm_list",
         QJsonArray::fromStringList(link.extraPermission.split(',', Qt::SkipEmptyParts))},
        {"download_perm", int(file.canDownload)},
        {"expire_period", link.period},
        {"expire_time", link.expireTime},
        {"collaboration_switch", link.collaboration ? "open" : "close"},
        {"group_corpid", idValue(cloud.group(file.groupId).corpId)},
        {"creator", describeOwner(file)},
    };
}

QJsonObject describeShare(const CloudStore &cloud, const CloudFile &file)
{
    QJsonObject share = describeFile(cloud, file);
    // Described once and inserted twice, so that both names hold the same expiry status even if
    // the time runs out in between.
    const QJsonObject link = describeLink(cloud, file);
    share.insert("linkinfo", link);
    share.insert("clink", link);
    // The older share windows know the rights only under this name.
    share.insert("userAcl", share.value("user_acl"));
    return share;
}

} // namespace syncservice
