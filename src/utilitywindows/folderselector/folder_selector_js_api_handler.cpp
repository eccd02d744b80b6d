#include "utilitywindows/folderselector/folder_selector_js_api_handler.h"

#include "core/conversions.h"
#include "core/switches.h"
#include "zephclient/service_call.h"
#include "zephclient/service_reply.h"

#include <ozmlite/app/json_helper.h>
#include <pelo/settings.h>

using namespace KCloudModuleUtil;

namespace {

// The first row that matches one of the user's types counts.
constexpr std::pair<const char *, int> memberLimitsByUserType[] = {
    {"105", 500}, {"101", 200}, {"106", 200}, {"104", 100}, {"107", 100},
};

int shareFolderMemberLimit()
{
    const pelo::KNUVCloudSettings settings;
    // A list with commas that was written without quotes is read as a list.
    QStringList userTypes = settings.value("multi_usertype").toStringList().join(',').split(',');
    userTypes << settings.value("usertype").toString();
    for (const auto &[userType, limit] : memberLimitsByUserType) {
        if (userTypes.contains(userType))
            return limit;
    }
    return 0;
}

bool readEntrySwitch(const QString &key)
{
    return pelo::KNUVCloudSettings().value("NuvboxFolderSelector/" + key, true).toBool();
}

void answerEnabled(KxWebViewJSContext &context, bool enabled)
{
    context.setResult("result", QJsonObject{{"enabled", enabled}});
}

QJsonObject targetOf(const QVariantMap &args)
{
    return {{"targetGroupId", args["groupId"].toString()},
            {"targetGroupName", args["folderName"].toString()},
            {"targetParentId", args["parentId"].toString()}};
}

QJsonObject selectionContextRecord(const QVariantMap &args)
{
    QJsonObject record = targetOf(args);
    record["restPath"] = args["path"].toString();
    record["allDatas"] = args["params"].toJsonObject();
    return record;
}

QJsonObject folderSelectionRecord(const QVariantMap &args)
{
    QJsonObject record = targetOf(args);
    record["corpId"] = args["corpid"].toString();
    record["shouldShowSentToShareFolderDlg"] = args["shouldShowSentToShareFolderDlg"].toBool();
    record["targetFileName"] = args["targetFileName"].toString();
    record["duplicatedNameModel"] = args["duplicated_name_model"].toString();
    record["handleSource"] = args["handleSource"].toString();

    if (const QVariantList path = args["path"].toList(); !path.isEmpty()) {
        QString rest;
        for (const QVariant &folder : path.mid(1))
            rest += (rest.isEmpty() ? "" : "/") + folder.toString();
        record["rootPath"] = path.first().toString();
        record["restPath"] = rest;
    }
    return record;
}

QJsonObject fileSelectionRecord(const QVariantMap &args)
{
    const bool isNested = args.contains("file");
    const QVariantMap file = isNested ? args["file"].toMap() : args;
    return {{"groupId", file["groupid"].toString()},
            {"fileId", file[isNested ? "fileid" : "id"].toString()},
            {"fileName", file["fname"].toString()},
            {"fileSize", file["fsize"].toLongLong()},
            {"storeId", file["storeid"].toString()}};
}

} // namespace

void KNuvCloudFolderSelectorJsApiHandler::switchTitle(KxWebViewJSContext &)
{
    if (!m_info.isValid())
        return;
    QJsonObject event = m_info.operationEvent();
    event["custom"] = m_info.custom;
    emit sig_broadcastEventToCurrentWebview(folderSelectorOperationEvent, event);
}

void KNuvCloudFolderSelectorJsApiHandler::selectFolder(KxWebViewJSContext &context)
{
    if (answersOverModalConnection(OperationDataInfo::UploadForCaller))
        emit sig_OK(jsonObjectToString(folderSelectionRecord(parseContextArgs(context))));
    else
        emit sig_executeContext(selectionContextRecord(parseContextArgs(context)));
}

void KNuvCloudFolderSelectorJsApiHandler::selectFile(KxWebViewJSContext &context)
{
    if (answersOverModalConnection(OperationDataInfo::PickFile))
        emit sig_OK(
            jsonObjectToString(fileSelectionRecord(parseContextArgs(context))).toUtf8().toBase64());
}

void KNuvCloudFolderSelectorJsApiHandler::cancel(KxWebViewJSContext &)
{
    emit sig_cancel();
}

void KNuvCloudFolderSelectorJsApiHandler::checkSupportSearchFileEntry(KxWebViewJSContext &context)
{
    static const bool enabled = readEntrySwitch("enableSearchFile");
    answerEnabled(context, enabled);
}

void KNuvCloudFolderSelectorJsApiHandler::checkSupportCreateFolderEntry(KxWebViewJSContext &context)
{
    static const bool enabled = readEntrySwitch("enableCreateFolder");
    answerEnabled(context, enabled);
}

void KNuvCloudFolderSelectorJsApiHandler::checkSupportRenameEntry(KxWebViewJSContext &context)
{
    static const bool enabled = readEntrySwitch("enableRename");
    answerEnabled(context, enabled);
}

void KNuvCloudFolderSelectorJsApiHandler::checkSupportExternalTeam(KxWebViewJSContext &context)
{
    answerEnabled(context, isSupportExternalTeam());
}

void KNuvCloudFolderSelectorJsApiHandler::checkPrivateFolderPrivilege(KxWebViewJSContext &context)
{
    context.setResult("hasPrivateFolderPrivilegeNow", true);
    answerByCallback(context);
}

void KNuvCloudFolderSelectorJsApiHandler::checkIsTollen(KxWebViewJSContext &context)
{
    context.setResult("enabled",
                      stringToJsonObject(m_info.handleSource).value("callFromTollen").toBool());
}

void KNuvCloudFolderSelectorJsApiHandler::getShareFolderMemberCountLimit(
    KxWebViewJSContext &context)
{
    context.setResult("result", QJsonObject{{"count", shareFolderMemberLimit()}});
}

void KNuvCloudFolderSelectorJsApiHandler::createLinkFolder(KxWebViewJSContext &context)
{
    const ServiceArguments arguments = {{"parentId", "0"},
                                        {"userId", KZephUtil::instance()->getUserId()},
                                        {"name", context.getValue("name").toString()}};
    m_pendingCalls.insert(
        callServiceOrFail("createLinkFolder", arguments, this, "onCreateLinkFolderFinished"),
        context);
}

void KNuvCloudFolderSelectorJsApiHandler::onCreateLinkFolderFinished(bool ok,
                                                                     const QString &requestId,
                                                                     const ZephIpcResult &result)
{
    if (!m_pendingCalls.contains(requestId))
        return;
    KxWebViewJSContext context = m_pendingCalls.take(requestId);
    const ServiceReply reply(ok, result);
    const bool created = reply.value("result") == "ok";
    context.setResult("createdok", created);
    if (created) {
        for (const char *key : {"folderid", "groupid", "linkgroupid", "name"})
            context.setResult(key, reply.value(key));
    } else {
        context.setResult("msg", reply.value("msg"));
    }
    answerByCallback(context);
}

void KNuvCloudFolderSelectorJsApiHandler::showSentToShareFolderDlg(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context);
    callService("showHasBeenSentToShareFolderDlg",
                {{"fileid", args["fileid"].toString()},
                 {"linkgroupid", args["linkgroupid"].toString()},
                 {"name", args["filename"].toString()},
                 {"title", args["title"].toString()}});
}

bool KNuvCloudFolderSelectorJsApiHandler::answersOverModalConnection(
    OperationDataInfo::Operation operation) const
{
    return m_info.operation == operation && !m_info.modalConnectName.isEmpty();
}

void KNuvCloudFolderSelectorJsApiHandler::answerByCallback(const KxWebViewJSContext &context)
{
    if (const QString callback = context.getValue("callback").toString(); !callback.isEmpty())
        emit sig_callBackToJsRaw(
            callback, jsonObjectToString(JsonHelper::convertJsonCppToQJson(context.result())));
}
