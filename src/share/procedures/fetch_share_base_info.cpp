#include "share/procedures/fetch_share_base_info.h"

#include "core/log.h"
#include "core/switches.h"
#include "share/common/json_ids.h"
#include "share/procedures/share_requests.h"
#include "usagereport/flow_events.h"
#include "usagereport/open_pane_timing_collector.h"
#include "zephclient/service_call.h"

#include <QFileInfo>

using namespace KCloudModuleUtil;

namespace {

constexpr char linkStep[] = "getshareinfobyidv5";
constexpr char collaborationStep[] = "setupLinkPermissionV5";

void openSwitchIn(QJsonObject &answer, const QString &linkKey)
{
    QJsonObject link = answer.value(linkKey).toObject();
    if (link.contains("collaboration_switch")) {
        link["collaboration_switch"] = "open";
        answer[linkKey] = link;
    }
}

} // namespace

KNuvShareFetchShareBaseInfo::KNuvShareFetchShareBaseInfo(QObject *parent)
    : KNuvShareProcedureBase("FetchShareBaseInfo", parent)
{
}

bool KNuvShareFetchShareBaseInfo::checkParam()
{
    m_fileId = textParam("fileId");
    m_groupId = textParam("groupId");
    m_localPath = textParam("localPath");
    m_provideWebData = needProvideWebData(m_params);
    return require(!m_fileId.isEmpty() || !m_localPath.isEmpty(), "param error, fileId is empty");
}

void KNuvShareFetchShareBaseInfo::doProcedure()
{
    if (m_fileId.isEmpty()) {
        buildLocalShareInfo(m_localPath);
        return finishProcedure(true, m_out);
    }
    getMetaData();
    getCloudFileCreator();
    getShareInfoByIdV5();
    getGroupAndSecureInfo();
    getCollaboratorsOnlineCount();
}

void KNuvShareFetchShareBaseInfo::getMetaData()
{
    KNuvShare::MetaDataQuery query;
    query.fileId = m_fileId;
    query.include = "group";
    query.review = true;
    if (isShareCoopV2()) {
        query.from = "preview";
        query.withLink = true;
        query.bGetCooperationFlag = true;
    }
    m_pendingRequests << callServiceOrFail("getFileInfoV5", query.arguments(), this,
                                           "slot_getMetaData");
}

void KNuvShareFetchShareBaseInfo::slot_getMetaData(bool ok, const QString &requestId,
                                                   const ZephIpcResult &result)
{
    if (!takeReply(requestId))
        return;
    echoResetPageSize();
    if (!ok)
        return failOnNetwork("getMetaData fail ipc");

    const ServiceReply reply(ok, result);
    if (!reply.readable()) {
        if (isViolation(reply.resultCode()))
            setViolationPage(m_fileId);
        noteRefusal(reply.response());
        setError("getMetaData fail rpc: " + reply.resultCode());
        return finishProcedure(false, m_out);
    }

    m_metadata = reply.response();
    m_webData["metadata"] = m_metadata;
    if (m_groupId.isEmpty()) {
        m_groupId = KNuvShare::idText(reply.response()["fileinfo"]["groupid"]);
        getGroupAndSecureInfo();
    }
    finishIfComplete();
}

void KNuvShareFetchShareBaseInfo::getCloudFileCreator()
{
    if (isSyncAssistMode())
        return;
    m_pendingRequests << callServiceOrFail("getCloudFileCreator", {{"fileId", m_fileId}}, this,
                                           "slot_getCloudFileCreator");
}

void KNuvShareFetchShareBaseInfo::slot_getCloudFileCreator(bool ok, const QString &requestId,
                                                           const ZephIpcResult &result)
{
    if (!takeReply(requestId))
        return;
    const ServiceReply reply(ok, result);
    if (ok && !reply.succeeded())
        return failOnRefusal(reply.plainRefusal());
    if (reply.value("id").isEmpty())
        return failOnNetwork();

    m_creator = {{"creatorId", reply.value("id")},
                 {"creatorName", reply.value("name")},
                 {"avatarUrl", reply.value("avatar")}};
    finishIfComplete();
}

void KNuvShareFetchShareBaseInfo::getShareInfoByIdV5()
{
    if (QFileInfo(textParam("fileName")).suffix() == "form")
        return;
    m_pendingRequests << KNuvShare::requestShareInfo(m_fileId, this);
    KOpenPaneTimingCollector::instance()->recordStepBegin(linkStep);
}

void KNuvShareFetchShareBaseInfo::slot_getShareInfoByIdV5(bool ok, const QString &requestId,
                                                          const ZephIpcResult &result)
{
    if (!takeReply(requestId))
        return;
    KOpenPaneTimingCollector::instance()->recordStepEnd(linkStep);
    if (!ok)
        return failOnNetwork("getShareInfoByIdV5 fail ipc");
    const ServiceReply reply(ok, result);
    if (!reply.readable() && reply.resultCode() != "lightLinkNotExist")
        return failOnRefusal(reply.response(), tr("Failed to get link, please try again"));

    m_linkInfo = reply.response();
    m_webData["links"] = m_linkInfo;

    const QJsonValue link = reply.response()["clink"];
    if (isSyncAssistMode() && link["collaboration_switch"].isString()) {
        if (isCode(link["collaboration_switch"].toString(), "open")) {
            enableComments();
        } else if (const QString sid = link["sid"].toString(); !sid.isEmpty()) {
            m_pendingRequests << KNuvShare::requestCollaborationSwitch(
                sid, true, this, "slot_setupLinkPermissionV5");
            LOG_SHARE();
            KOpenPaneTimingCollector::instance()->recordStepBegin(collaborationStep);
        }
    }
    finishIfComplete();
}

void KNuvShareFetchShareBaseInfo::slot_setupLinkPermissionV5(bool ok, const QString &requestId,
                                                             const ZephIpcResult &result)
{
    if (!takeReply(requestId))
        return;
    LOG_SHARE();
    KOpenPaneTimingCollector::instance()->recordStepEnd(collaborationStep);
    if (!ok)
        return failOnNetwork("setupLinkPermissionV5 fail ipc");
    if (!isCode(ServiceReply(ok, result).resultCode(), "ok")) {
        setError("setupLinkPermissionV5 fail rpc");
        return finishProcedure(false, m_out);
    }
    markCollaborationOpen();
    enableComments();
    finishIfComplete();
}

void KNuvShareFetchShareBaseInfo::markCollaborationOpen()
{
    openSwitchIn(m_linkInfo, "clink");
    openSwitchIn(m_metadata, "linkinfo");
    m_webData["links"] = m_linkInfo;
    m_webData["metadata"] = m_metadata;
}

void KNuvShareFetchShareBaseInfo::enableComments()
{
    callService("updateDocsCommentSwitch", {{"fileId", m_fileId}, {"switchStatus", "true"}});
}

void KNuvShareFetchShareBaseInfo::getGroupAndSecureInfo()
{
    if (m_groupId.isEmpty())
        return;
    getGroupInfo();
    getSecureFileInfo();
}

void KNuvShareFetchShareBaseInfo::getGroupInfo()
{
    nuv::zeph::GetGroupInfoArg request;
    request.userId = KZephUtil::instance()->getUserId().toStdString();
    request.groupId = m_groupId.toStdString();
    request.nRecentMemCount = 0;
    m_pendingRequests << sendRequestOrFail("getGroupInfo", request, this, "slot_getGroupInfo");
}

void KNuvShareFetchShareBaseInfo::slot_getGroupInfo(bool ok, const QString &requestId,
                                                    const GetGroupInfoResult &result)
{
    if (!takeReply(requestId))
        return;
    // The dialog can do without the group, so only an outright refusal is a failure.
    const ServiceReply reply(ok, result);
    if (const QString code = reply.value("result");
        !code.isEmpty() && code != "ok" && code != "notGroupMember")
        return failOnRefusal(reply.plainRefusal());

    if (!result.userRole.empty()) {
        m_groupInfo = {{"userRole", QString::fromStdString(result.userRole)},
                       {"groupName", QString::fromStdString(result.groupName)},
                       {"groupType", QString::fromStdString(result.groupType)}};
    }
    finishIfComplete();
}

void KNuvShareFetchShareBaseInfo::getSecureFileInfo()
{
    m_pendingRequests << callServiceOrFail("getSecureFileInfo",
                                           {{"groupId", m_groupId}, {"fileId", m_fileId}}, this,
                                           "slot_getSecureFileInfo");
}

void KNuvShareFetchShareBaseInfo::slot_getSecureFileInfo(bool ok, const QString &requestId,
                                                         const ZephIpcResult &result)
{
    if (!takeReply(requestId))
        return;
    if (!ok)
        return failOnNetwork("getSecureFileInfo fail ipc");
    const ServiceReply reply(ok, result);
    if (!reply.succeeded() || reply.response().isEmpty()) {
        if (!isViolation(reply.resultCode()))
            setError("getSecureFileInfo fail rpc");
        return failOnRefusal(reply.response());
    }

    m_secureInfo = reply.response();
    m_webData["secure"] = m_secureInfo;
    finishIfComplete();
}

void KNuvShareFetchShareBaseInfo::getCollaboratorsOnlineCount()
{
    if (m_provideWebData)
        m_pendingRequests << KNuvShare::requestOnlineCount(m_fileId, this);
}

void KNuvShareFetchShareBaseInfo::slot_getCollaboratorsOnlineCount(bool ok,
                                                                   const QString &requestId,
                                                                   const ZephIpcResult &result)
{
    if (!takeReply(requestId))
        return;
    m_webData["collaborator"] = ok ? ServiceReply(ok, result).response() : QJsonValue();
    finishIfComplete();
}

bool KNuvShareFetchShareBaseInfo::takeReply(const QString &requestId)
{
    return m_pendingRequests.removeOne(requestId) && !isFinished();
}

void KNuvShareFetchShareBaseInfo::finishIfComplete()
{
    if (m_pendingRequests.isEmpty())
        handleFetchFinished();
}

void KNuvShareFetchShareBaseInfo::handleFetchFinished()
{
    const QJsonObject groupOfFile = m_metadata.value("groupinfo").toObject();
    for (auto entry = groupOfFile.begin(); entry != groupOfFile.end(); ++entry)
        m_groupInfo.insert(entry.key(), entry.value());

    buildProvideToWebData({
        {"creator", m_creator},
        {"fileinfo", m_metadata.value("fileinfo")},
        {"userAcl", m_metadata.value("user_acl")},
        {"groupinfo", m_groupInfo},
        {"clink", m_linkInfo.value("clink")},
        {"linkinfo", m_linkInfo.value("linkinfo")},
        {"secureInfo", m_secureInfo},
    });
    if (m_provideWebData)
        m_out["provideToWebData"] = m_webData;
    finishProcedure(true, m_out);
}

void KNuvShareFetchShareBaseInfo::failOnNetwork(const QString &error)
{
    m_page = ShareEnum::Page_Error;
    setError(error);
    setNetworkErrorToast();
    finishProcedure(false, m_out);
}

void KNuvShareFetchShareBaseInfo::noteRefusal(const QJsonObject &refusal,
                                              const QString &defaultError)
{
    if (isViolation(refusal["result"].toString())) {
        setViolation();
        ShareDataCollectEvents::reportShareFileShow("share_stop", m_out);
    } else {
        m_page = ShareEnum::Page_Error;
        handleServerResult(refusal, defaultError);
    }
}

void KNuvShareFetchShareBaseInfo::failOnRefusal(const QJsonObject &refusal,
                                                const QString &defaultError)
{
    noteRefusal(refusal, defaultError);
    finishProcedure(false, m_out);
}
