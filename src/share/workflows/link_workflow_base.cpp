/*
 * Turns the results of the steps that make a link into outputs for the dialog. The slot for
 * EnableShareLink has to call takeLinkResult before emitLinkResult, because the latter and
 * hasLinkFailed read the m_out that the former fills; a subclass can add to m_out in between. The
 * upload has its own slot, which emits directly.
 */
#include "share/workflows/link_workflow_base.h"

#include "core/conversions.h"
#include "core/switches.h"
#include "share/workflows/workflow_output.h"
#include "usagereport/flow_events.h"
#include "zephclient/zeph_util.h"

using namespace WorkFlowOutput;
using ShareDataCollectEvents::reportCooperateResult;

void KNuvShareLinkWorkFlowBase::startMakeShareUpload()
{
    startStep(ShareEnum::MakeShareUpload, &KNuvShareLinkWorkFlowBase::slot_makeShareUploadFinished);
}

void KNuvShareLinkWorkFlowBase::slot_makeShareUploadFinished(bool ok, const QString &result)
{
    m_out = KCloudModuleUtil::stringToJsonObject(result);
    // The refresh is requested whether or not the upload succeeded; ok is passed on only in the
    // signal.
    setNextWorkFlow(m_out, ShareEnum::RefreshShare);
    recordLastContext(m_out);
    emit sig_dataChanged(ok, m_out);
}

void KNuvShareLinkWorkFlowBase::takeLinkResult(const QString &result)
{
    takeResult(result);
    if (pageOf(m_out) != ShareEnum::Page_CertificationForbidden)
        setNextWorkFlow(m_out, ShareEnum::RefreshShare);
}

bool KNuvShareLinkWorkFlowBase::hasLinkFailed() const
{
    return !m_out["success"].toBool() && !errorOf(m_out).isEmpty();
}

void KNuvShareLinkWorkFlowBase::emitLinkResult(bool ok)
{
    if (!KCloudModuleUtil::isSyncAssistMode()) {
        emit sig_dataChanged(ok, m_out);
        return;
    }

    const QJsonObject in = inputOf(m_out);
    const bool notify = ok && isApplicationWaiting(in);
    if (notify) {
        // A waiting application makes one run emit twice: this action alone before the application
        // is notified, then the whole output at the end.
        emit sig_dataChanged(ok, onlyData(nextAction(ShareEnum::Action_SetShareWindowNotModality)));
        notifyApplication(in);
    }

    // Judged by the result's own success and error instead of ok, and tested first, so a result
    // that names an error does not close the page.
    if (hasLinkFailed()) {
        reportCooperateResult(false, m_out);
        addData(m_out, nextAction(ShareEnum::Action_SwitchToOpenSharePage));
    } else if (KCloudModuleUtil::isShareCoopV2() && notify && shouldClosePage(in)) {
        reportCollaborationResult();
        reportCooperateResult(ok, m_out);
        addData(m_out, nextAction(ShareEnum::Action_PageClose));
    }
    emit sig_dataChanged(ok, m_out);
}

bool KNuvShareLinkWorkFlowBase::isApplicationWaiting(const QJsonObject &in)
{
    return in["needNotifyAppPersonWebPageLoadStatus"].toBool();
}

bool KNuvShareLinkWorkFlowBase::shouldClosePage(const QJsonObject &in)
{
    // A missing key means that the page closes. A key that is present closes it only when it is
    // true; null or a string counts as false.
    const QJsonValue close = in["bPageNeedToClose"];
    return close.isUndefined() || close.toBool();
}

void KNuvShareLinkWorkFlowBase::notifyApplication(const QJsonObject &in)
{
    KZephUtil::instance()->notifyPersonWebPageLoadStatus({{"status", "true"},
                                                          {"fileId", in["fileId"].toString()},
                                                          {"filePath", in["filePath"].toString()},
                                                          {"errorMsg", ""}});
}
