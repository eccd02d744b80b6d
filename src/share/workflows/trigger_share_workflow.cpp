#include "share/workflows/trigger_share_workflow.h"

#include "core/log.h"
#include "core/switches.h"
#include "share/common/cooperation_status.h"
#include "share/common/file_id.h"
#include "share/common/group_key.h"
#include "share/workflows/web_addresses.h"
#include "share/workflows/workflow_output.h"
#include "usagereport/flow_events.h"
#include "usagereport/local_to_cloud_collector.h"
#include "usagereport/open_pane_timing_collector.h"

using namespace WorkFlowOutput;
using KCloudModuleUtil::isShareCoopV2;
using KCloudModuleUtil::isSyncAssistMode;
using KNuvShare::cooperateInfoGroupKey;
using WorkFlow = KNuvShareTriggerShareWorkFlow;

namespace {

constexpr char shareInfoTiming[] = "fetchsharebaseinfo";
constexpr char linkTiming[] = "enablesharelink";

void beginTiming(const QJsonObject &params, const QString &step)
{
    KCooperateInfoCollectLocalToCloud::instance()->recordDetailStepBegin(
        cooperateInfoGroupKey(params), step);
    KOpenPaneTimingCollector::instance()->recordStepBegin(step);
}

void endTiming(const QJsonObject &params, const QString &step)
{
    KCooperateInfoCollectLocalToCloud::instance()->recordDetailStepFinish(
        cooperateInfoGroupKey(params), step, false);
    KOpenPaneTimingCollector::instance()->recordStepEnd(step);
}

void updateCooperationStatus(const QJsonObject &in)
{
    KNuvShare::updateCooperationStatus(in["fileId"].toString(), in["groupId"].toString());
}

} // namespace

WorkFlow::KNuvShareTriggerShareWorkFlow(QObject *parent)
    : KNuvShareLinkWorkFlowBase(ShareEnum::TriggerShare, parent)
{
}

void WorkFlow::doWorkFlow()
{
    m_isShareInfoOk = true;
    // A page decision without share information must not show the page of the last document.
    m_pageKey.clear();
    if (!isSyncAssistMode()) {
        startCheckCertification();
        startPrepareShareCheckout();
    } else if (flagParam("skipAuthRealName")) {
        startPrepareShareCheckout();
    } else {
        startCheckCertification();
    }
}

void WorkFlow::startCheckCertification()
{
    m_pendingSteps = {ShareEnum::CheckCertification};
    startStep(ShareEnum::CheckCertification, &WorkFlow::slot_checkCertificationFinished);
    if (isSyncAssistMode())
        startWaitingTimer([this] { slot_certificationTimeout(); });
}

void WorkFlow::slot_certificationTimeout()
{
    QJsonObject output = onlyData(blockedShareButton());
    setPage(output, ShareEnum::Page_OpenShare);
    emit sig_dataChanged(true, output);
}

void WorkFlow::slot_checkCertificationFinished(bool ok, const QString &result)
{
    stopWaitingTimer();
    m_pendingSteps.removeOne(ShareEnum::CheckCertification);
    takeResult(result);
    if (!ok) {
        emit sig_dataChanged(false, m_out);
        return;
    }

    insertAll(m_context, dataOf(m_out));
    if (isSyncAssistMode() && isVerified()) {
        emit sig_dataChanged(true, onlyData(shareButtonState(false)));
        startPrepareShareCheckout();
    }
    checkAllStepsFinished();
}

void WorkFlow::startPrepareShareCheckout()
{
    m_pendingSteps.append(ShareEnum::PrepareShareCheckout);
    startStep(ShareEnum::PrepareShareCheckout, &WorkFlow::slot_prepareShareCheckout);
}

void WorkFlow::slot_prepareShareCheckout(bool ok, const QString &result)
{
    m_pendingSteps.removeOne(ShareEnum::PrepareShareCheckout);
    takeResult(result);
    if (!ok) {
        if (!isVerified())
            m_out["page"] = "";
        emit sig_dataChanged(false, m_out);
        return;
    }

    const QJsonObject data = dataOf(m_out);
    insertAll(m_params, data);
    if (data.contains("newFile"))
        m_context["newFile"] = data["newFile"];

    if (!isSyncAssistMode() || KNuvShare::isCloudFileId(data["fileId"].toString()))
        fetchShareBaseInfo();
    else if (inputOf(m_out).value("directOpenShare").toBool())
        startEnableShareLink();
}

void WorkFlow::fetchShareBaseInfo()
{
    LOG_SHARE();
    beginTiming(m_params, shareInfoTiming);
    m_pendingSteps.append(ShareEnum::FetchShareBaseInfo);
    startStep(ShareEnum::FetchShareBaseInfo, &WorkFlow::slot_fetchShareBaseInfoFinished);
}

void WorkFlow::slot_fetchShareBaseInfoFinished(bool ok, const QString &result)
{
    LOG_SHARE();
    endTiming(m_params, shareInfoTiming);
    m_pendingSteps.removeOne(ShareEnum::FetchShareBaseInfo);
    takeResult(result);
    if (!ok) {
        KCooperateInfoCollectLocalToCloud::instance()->reportLocalToCloudFinish(
            cooperateInfoGroupKey(m_params), false, true, errorOf(m_out));
    }

    QJsonObject data = dataOf(m_out);
    if (data.contains("provideToWebData"))
        m_out["provideToWebData"] = data.take("provideToWebData");
    insertAll(m_context, data);
    if (isSyncAssistMode())
        insertAll(m_params, data);
    m_pageKey = m_out.value("page").toString();
    m_isShareInfoOk = ok;
    checkAllStepsFinished();

    if (m_context.contains("linkId")) {
        m_params["linkId"] = m_context.value("linkId");
        if (!isSyncAssistMode())
            startStep(ShareEnum::FetchCollaborators, &WorkFlow::slot_fetchCollaboratorsFinished);
    }

    const QJsonObject in = inputOf(m_out);
    const QJsonObject link = data.value("link").toObject();
    if (link["collaboration_switch"] == "open")
        updateCooperationStatus(in);
    if (!isSyncAssistMode() || !in["directOpenShare"].toBool())
        return;

    // Without the file's share state, "no link" means nothing: a new one could widen its access.
    if (ok && !data.value("forbidden").toBool())
        openShareDirectly(in, link);
    else
        ShareDataCollectEvents::reportCooperateResult(ok, m_out);
}

void WorkFlow::openShareDirectly(const QJsonObject &in, const QJsonObject &link)
{
    if (link["link_url"].toString().isEmpty())
        return startEnableShareLink();

    if (isApplicationWaiting(in)) {
        const bool close = shouldClosePage(in);
        if (isShareCoopV2() && !close) {
            addData(m_out, nextAction(ShareEnum::Action_SetShareWindowNotModality));
            emit sig_dataChanged(true, m_out);
        }
        notifyApplication(in);
        if (isShareCoopV2() && close) {
            reportCollaborationResult();
            addData(m_out, nextAction(ShareEnum::Action_PageClose));
            emit sig_dataChanged(true, m_out);
        }
    }
    ShareDataCollectEvents::reportCooperateResult(true, m_out);
}

void WorkFlow::checkAllStepsFinished()
{
    if (!m_pendingSteps.isEmpty())
        return;
    choosePage();
    m_out["out"] = m_context;
    emit sig_dataChanged(m_isShareInfoOk, m_out);
}

void WorkFlow::choosePage()
{
    const ShareWebAddress::Family family = ShareWebAddress::familyInSyncAssist(m_params);
    if (!m_context.contains("verified")) {
        if (!isSyncAssistMode() || !flagParam("skipAuthRealName"))
            m_out["page"] = "";
    } else if (isVerified()) {
        m_out["page"] = m_pageKey;
        if (m_context.value("forbidden").toBool()) {
            const QString address =
                ShareWebAddress::fileComponent(family, textParam("fileId"), "KPCShareForbidden");
            insertAll(m_context, webPage(address));
        }
    } else {
        setPage(m_out, ShareEnum::Page_RealName);
        insertAll(m_context, webPage(ShareWebAddress::certification(family)));
    }
}

bool WorkFlow::isVerified() const
{
    return m_context["verified"].toBool();
}

void WorkFlow::slot_fetchCollaboratorsFinished(bool ok, const QString &result)
{
    takeResult(result);
    insertAll(m_context, dataOf(m_out));
    emit sig_dataChanged(ok, m_out);
}

void WorkFlow::startEnableShareLink()
{
    if (!KNuvShare::isCloudFileId(textParam("fileId")))
        return startMakeShareUpload();
    beginTiming(m_params, linkTiming);
    startStep(ShareEnum::EnableShareLink, &WorkFlow::slot_enableShareLinkFinished);
}

void WorkFlow::slot_enableShareLinkFinished(bool ok, const QString &result)
{
    endTiming(m_params, linkTiming);
    takeLinkResult(result);
    m_out["cloudDocumentOpenShare"] = true;
    if (isSyncAssistMode() && !hasLinkFailed())
        updateCooperationStatus(inputOf(m_out));
    emitLinkResult(ok);
}
