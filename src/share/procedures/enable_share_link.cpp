#include "share/procedures/enable_share_link.h"

#include "core/log.h"
#include "core/stored_settings.h"
#include "core/switches.h"
#include "share/procedures/copy_link.h"
#include "share/procedures/share_requests.h"
#include "zephclient/service_call.h"

#include <pelo/settings.h>

namespace {

uint rangeIdOf(const QString &range)
{
    static const QHash<QString, uint> ids = {{"anyone", 1}, {"company", 2}, {"group", 3}};
    return ids[range];
}

QString textOr(const QString &text, const char *fallback)
{
    return text.isEmpty() ? fallback : text;
}

} // namespace

KNuvShareEnableShareLink::KNuvShareEnableShareLink(QObject *parent)
    : KNuvShareProcedureBase("EnableShareLink", parent)
{
}

bool KNuvShareEnableShareLink::checkParam()
{
    m_fileId = textParam("fileId");
    m_groupId = textParam("groupId");
    m_secureFile = m_params.value("secureFile").toBool();
    readPermission();
    return require(!m_fileId.isEmpty() && !m_groupId.isEmpty(),
                   "param error, fileId or groupId empty");
}

void KNuvShareEnableShareLink::readPermission()
{
    m_permission = textParam("permission");
    const QString wish = textParam("sharePermission");
    if (m_permission.isEmpty() && !wish.isEmpty() && KZephUtil::instance()->isPersonalAccount()) {
        m_permission = isCode(wish, "Editable") ? "write" : "read";
        if (isCode(wish, "Commentable"))
            m_extraPermList = "comment";
    }
    m_permission = isEditableFile() ? textOr(m_permission, "write") : "read";
}

void KNuvShareEnableShareLink::doProcedure()
{
    if (KCloudModuleUtil::isSyncAssistMode() && !m_secureFile
        && textParam("corpId").toLongLong() > 0)
        return getParentDirectoryRanges();

    const ServiceArguments arguments = {
        {"fileId", m_fileId},
        {"range", textOr(textParam("range"), "anyone")},
        {"permission", m_secureFile ? "write" : m_permission},
        {"status", m_secureFile ? "close" : textOr(textParam("status"), "open")},
        {"reset", flagText(m_params.value("reset").toBool())},
        {"clink", flagText(!m_params.contains("clink") || m_params.value("clink").toBool())},
        {"extraPermList", m_extraPermList},
    };
    callServiceOrFail("operationShareLinkV5", arguments, this, "slot_operationShareLinkV5");
    LOG_SHARE("haha1 share permission %1", m_permission);
}

void KNuvShareEnableShareLink::slot_operationShareLinkV5(bool ok, const QString &,
                                                         const ZephIpcResult &result)
{
    const ServiceReply reply(ok, result);
    const QJsonObject &response = reply.response();
    if (!reply.usable() && handleBlockSharingResult(response))
        return finishProcedure(false, m_out);
    // The answer is the new link itself: without one there is nothing to show.
    if (!requireContent(reply, "operationShareLinkV5"))
        return;

    const QJsonValue link = response["linkinfo"];
    finishWithLink("operationShareLinkV5", response, link["link_url"], [&](const QString &url) {
        return copyLinkToClipboard(url, response["fileinfo"]["fname"].toString(),
                                   link["ranges"].toString(), link["link_permission"].toString(),
                                   link["status"].toString());
    });
}

bool KNuvShareEnableShareLink::handleBlockSharingResult(const QJsonObject &response)
{
    const QString code = response["result"].toString();
    if (code != "TemporarilyBlockSharing" && code != "PermanentlyBlockSharing")
        return false;

    m_page = ShareEnum::Page_CertificationForbidden;
    m_out["resetPageSize"] = true;
    m_out["isDotSize"] = false;
    m_out["link"] = QJsonObject{{"codeType", code}, {"forbiddenMsg", response["msg"].toString()}};
    m_out["fileInfo"] = QJsonObject{{"fileId", m_fileId}};
    setWebPage("/pcsharefile/shareV3Common", m_fileId,
               "type=KPCCertificationForbidden&codeType=" + code);
    return true;
}

void KNuvShareEnableShareLink::getParentDirectoryRanges()
{
    callServiceOrFail("getCompanyFilePermission", {{"fileId", m_fileId}, {"groupId", m_groupId}},
                      this, "slot_getParentDirectoryRanges");
}

void KNuvShareEnableShareLink::slot_getParentDirectoryRanges(bool ok, const QString &,
                                                             const ZephIpcResult &result)
{
    const ServiceReply reply(ok, result);
    if (!requireResponse(reply, "getParentDirectoryRanges"))
        return;

    if (reply.response()["exist"].toBool()) {
        const QJsonValue inherited = reply.response()["perm"];
        m_company.compoundId = inherited["compound_id"].toVariant().toLongLong();
        m_company.compoundName = inherited["compound_name"].toString();
        m_company.rangeId = inherited["subject_id"].toVariant().toUInt();
        m_company.rangeFromParent = true;
        LOG_SHARE("range set to %1 from parent directory interface's %2", m_company.rangeId,
                  "perm.subject_id");
    }
    KNuvShare::requestCompanyRanges(m_groupId, this);
}

void KNuvShareEnableShareLink::slot_getCompanyPermissionRanges(bool ok, const QString &,
                                                               const ZephIpcResult &result)
{
    const ServiceReply reply(ok, result);
    if (!requireResponse(reply, "getCompanyPermissionRanges"))
        return;

    const auto setRange = [this](uint rangeId, const char *source) {
        m_company.rangeId = rangeId;
        LOG_SHARE("range set to %1 from sum interface's %2", rangeId, source);
    };
    if (!m_company.rangeFromParent) {
        const QJsonValue preset = reply.response()["extra_info"]["default_range_perm"];
        m_company.compoundName = preset["cp_name"].toString();
        setRange(preset["range_id"].toVariant().toUInt(), "extra_info.default_range_perm.range_id");
    }
    const uint widestAllowed = rangeIdOf(reply.response()["range"]["value"].toString());
    if (widestAllowed > m_company.rangeId)
        setRange(widestAllowed, "range.value");
    startOpenShareDCM(m_company);
}

void KNuvShareEnableShareLink::startOpenShareDCM(const CompanyPermission &permission)
{
    const ServiceArguments arguments = {
        {"fileId", m_fileId},
        {"groupId", m_groupId},
        {"compoundId", QString::number(permission.compoundId)},
        {"compoundName", permission.compoundName},
        {"compoundType", "preset"},
        {"period", "0"},
        {"range", QString::number(permission.rangeId)},
    };
    callServiceOrFail("openShareDCM", arguments, this, "slot_openShareDCM");
}

void KNuvShareEnableShareLink::slot_openShareDCM(bool ok, const QString &,
                                                 const ZephIpcResult &result)
{
    const ServiceReply reply(ok, result);
    // The answer is the new link itself: without one there is nothing to show.
    if (!requireContent(reply, "openShareDCM"))
        return;

    const QJsonValue link = reply.response()["file_link_info"];
    finishWithLink("openShareDCM", reply.response(), link["link_url"], [&](const QString &url) {
        return copyLinkToClipboard(url, textParam("fileName"), QString::number(m_company.rangeId),
                                   m_company.compoundName, link["status"].toString());
    });
}

void KNuvShareEnableShareLink::finishWithLink(
    const QString &method, const QJsonObject &response, const QJsonValue &linkUrl,
    const std::function<QString(const QString &)> &copyLink)
{
    const bool copies = m_params.value("shareByCopyLink").toBool();
    // Reported as copied, an answer without a link would leave the user a bare file name in place
    // of what they had on the clipboard.
    if (copies && !isCopyableLink(linkUrl)) {
        setError(method + " answered without link_url");
        setNetworkErrorToast();
        return finishProcedure(false, m_out);
    }

    if (KCloudModuleUtil::isSyncAssistMode())
        KZephUtil::instance()->notifyAppShowCollaborationPanel(
            {{"cachePath", textParam("cachePath")}});

    m_out = response;
    if (copies) {
        if (const QString toastText = copyLink(linkUrl.toString()); !toastText.isEmpty())
            m_out["toastText"] = toastText;
    }
    updateUserEducationFlag();
    finishProcedure(true, m_out);
}

void KNuvShareEnableShareLink::updateUserEducationFlag()
{
    const QString userId = KZephUtil::instance()->getUserId();
    if (userId.isEmpty())
        return;
    pelo::KNUVCloudSettings settings;
    const QString key = KZephUtil::shareGuideKey(userId, "showUserEducation");
    if (settings.value(key, true).toBool()) {
        settings.setValue(key, "false");
        KCloudModuleUtil::storeSettings(settings);
    }
}
