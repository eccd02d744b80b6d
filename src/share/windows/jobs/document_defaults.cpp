/*
 * Works out the permission that a new link to the document starts with, and completes the
 * document's ids, writing both into the caller's share arguments. The permission comes from a JSON
 * text keyed by document type, taken from KFpccomb or, when that gives nothing, from pelo::kcmc. A
 * type that the text does not settle gets a built-in default. updateSharePermissionText reads the
 * "sharePermission" that updateDocDefaultSharePermission stores, so it belongs after it.
 */
#include "share/windows/jobs/document_defaults.h"

#include "core/log.h"
#include "share/common/file_id.h"

#include <ozmlite/app/file_filter.h>
#include <ozmlite/app/fpccomb.h>
#include <ozmlite/app/json_helper.h>
#include <pelo/kcmc.h>

#include <QCoreApplication>
#include <QFileInfo>

namespace {

constexpr qint64 permissionProject = 61689;
// Names the KFpccomb item, the kcmc setting and the share argument alike, so changing it changes
// all three.
constexpr char permissionKey[] = "sharePermission";

// Logs why there is no configuration and returns an empty string, which makes
// updateDocDefaultSharePermission turn to the other source.
QString notConfigured(const QString &reason)
{
    KCloudModuleUtil::writeLogLine(KCloudModuleUtil::shareLogTag, "getSharePermissionFromKFpccomb",
                                   reason);
    return {};
}

QString getSharePermissionFromKFpccomb()
{
    const KFpccomb *client = KFpccomb::getInstance();
    if (!client)
        return notConfigured("kfpccomb null ptr");
    const KFpccombDataPtr project = client->getData(KFpccomb::defaultGroup, permissionProject);
    if (!project)
        return notConfigured(QString("module group %1 not found").arg(permissionProject));
    if (project->modules.isEmpty())
        return notConfigured("no modules available");
    // Only the first module counts. first() needs a list that is not empty, so the check above has
    // to come before it.
    const KFpccombModulePtr module = project->modules.first();
    if (!module)
        return notConfigured("target module null ptr");
    const KFpccombItemPtr item = module->items.value(permissionKey);
    if (!item)
        return notConfigured("sharePermission not found");
    LOG_SHARE("kfpccomb sharePermission is %1", item->textValue);
    return item->textValue;
}

QString getSharePermissionFromOem()
{
    const QString config = pelo::kcmc::value(permissionKey, "value");
    LOG_SHARE("oem sharePermission is %1", config);
    return config;
}

bool isPdfLikeSuffix(const QString &suffix)
{
    static const QStringList suffixes = {"pdf", "epub", "mobi", "fdf"};
    return suffixes.contains(suffix);
}

QString retrieveAppName(const QJsonObject &args)
{
    // The name is what stands before the first colon: "abc:1" gives "abc", and a text without a
    // colon is taken whole.
    const QString appInfo = args["appName"].toString();
    LOG_SHARE("appInfo: %1", appInfo);
    return appInfo.section(':', 0, 0);
}

// The order of the cases matters. Without a suffix the type is the application's name from the
// arguments; "book.epub" becomes "pdf" before any application is considered; a suffix that its
// application supports becomes that application's name; any other suffix is itself the type.
QString determineDocType(const QJsonObject &args)
{
    const QString suffix = QFileInfo(args["fileName"].toString()).suffix();
    const QString app = ozmlite::getAppNameBySuffix(suffix);
    QString docType = suffix;
    if (suffix.isEmpty()) {
        LOG_SHARE("suffix is empty");
        docType = retrieveAppName(args);
    } else if (isPdfLikeSuffix(suffix)) {
        docType = "pdf";
    } else if (ozmlite::isSupportedByApp(app, suffix)) {
        docType = app;
    }
    LOG_SHARE("doc type: %1", docType);
    return docType;
}

QString getDefaultDocSharePermission(const QString &docType)
{
    static const QStringList viewOnlyTypes = {"pdf", "nuv", "vyp"};
    // A type that is not listed, an empty one included, is editable.
    const QString permission = viewOnlyTypes.contains(docType) ? "Viewable" : "Editable";
    LOG_SHARE("default share permission: %1", permission);
    return permission;
}

// Each way in which the configuration can fail to answer ends in the default for the type. With
// {"enabled": true, "pdf": "Editable"}, "pdf" gives "Editable", while "nuv" is not found and stays
// "Viewable". "enabled" must be a JSON boolean, since toBool() reads the text "true" as false. An
// entry that is not a string gives the default too.
QString docSharePermission(const QString &docType, const QString &configJson)
{
    const QString permission = getDefaultDocSharePermission(docType);
    const QJsonObject config = JsonHelper::convertStringToQJson(configJson);
    if (config.isEmpty())
        LOG_SHARE("JSON conversion failure occurred");
    else if (!config["enabled"].toBool())
        LOG_SHARE("config is disabled");
    else if (!config.contains(docType))
        LOG_SHARE("permission of the dot type not found");
    else
        return config[docType].toString(permission);
    return permission;
}

} // namespace

namespace KNuvShare {

void updateDocDefaultSharePermission(QJsonObject &shareArgs)
{
    QString config = getSharePermissionFromKFpccomb();
    if (config.isEmpty())
        config = getSharePermissionFromOem();
    LOG_SHARE("share permission config data: %1", config);

    const QString docType = determineDocType(shareArgs);
    const QString permission = docSharePermission(docType, config);
    // Replaces a permission that the arguments already had.
    shareArgs[permissionKey] = permission;
    LOG_SHARE("share permission of the dot type %1: %2", docType, permission);
}

void updateSharePermissionText(QJsonObject &shareArgs, const QJsonObject &pageData)
{
    const QJsonObject link = pageData["link"].toObject();
    // Kept in a variable because translate() takes a bare pointer, which must stay valid for the
    // call.
    const QByteArray permission = shareArgs.value(permissionKey).toString().toUtf8();
    shareArgs["sharePermissionStr"] = link.contains("permission_text")
        ? link["permission_text"].toString()
        : QCoreApplication::translate("KNuvShareOpenShareWidget", permission.constData());
}

void takeFileIdsFromPageData(QJsonObject &shareArgs, const QJsonObject pageData)
{
    // A cloud file id in the arguments settles the matter: the group and the company are then left
    // as they are too.
    if (isCloudFileId(shareArgs.value("fileId").toString()))
        return;
    // Each id is judged by itself, so one may be taken without the other.
    for (const char *key : {"fileId", "groupId"}) {
        if (isCloudFileId(pageData[key].toString()))
            shareArgs[key] = pageData[key];
    }
    // The page data may spell the key either way, and "corpid" wins. The arguments always get
    // "corpid", and an empty value does not overwrite one that is there.
    QString corpId = pageData["corpid"].toString();
    if (corpId.isEmpty())
        corpId = pageData["corpId"].toString();
    if (!corpId.isEmpty())
        shareArgs["corpid"] = corpId;
}

} // namespace KNuvShare
