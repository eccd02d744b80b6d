#include "share/workflows/real_name_authentication_workflow.h"

#include "share/common/group_key.h"
#include "share/workflows/web_addresses.h"
#include "share/workflows/workflow_output.h"
#include "usagereport/local_to_cloud_collector.h"

using namespace WorkFlowOutput;
using KNuvShare::cooperateInfoGroupKey;
using WorkFlow = KNuvShareRealNameAuthenticationWorkFlow;

namespace {

constexpr char timedStep[] = "realname";

} // namespace

WorkFlow::KNuvShareRealNameAuthenticationWorkFlow(QObject *parent)
    : KNuvShareWorkFlowBase(ShareEnum::RealNameAuthentication, parent)
{
}

void WorkFlow::doWorkFlow()
{
    KCooperateInfoCollectLocalToCloud::instance()->recordDetailStepBegin(
        cooperateInfoGroupKey(m_params), timedStep);
    startStep(ShareEnum::CheckCertification, &WorkFlow::slot_checkCertificationFinished);

    const bool isFirstRun = !hasWaitingTimer();
    if (isFirstRun || (!flagParam("noStartTimer") && !isWaitingTimerActive()))
        startWaitingTimer([this] { slot_certificationTimeout(); });
}

void WorkFlow::slot_certificationTimeout()
{
    emit sig_dataChanged(true, onlyData(blockedShareButton()));
}

void WorkFlow::slot_checkCertificationFinished(bool ok, const QString &result)
{
    takeResult(result);
    stopWaitingTimer();

    auto *collector = KCooperateInfoCollectLocalToCloud::instance();
    const QString group = cooperateInfoGroupKey(m_params);
    collector->recordDetailStepFinish(group, timedStep, false);
    if (!ok)
        collector->reportLocalToCloudFinish(group, false, true, errorOf(m_out));

    const QJsonValue verified = dataOf(m_out).value("verified");
    if (!ok || verified.isUndefined()) {
        setPage(m_out, ShareEnum::Page_Error);
        emit sig_dataChanged(false, m_out);
        return;
    }

    QJsonObject triggerData = inputOf(m_out).value("data").toObject();
    triggerData["verifyResult"] = verified.toBool() ? "verifySuccess" : "verifyFail";
    addData(m_out, {{"data", triggerData}});
    if (verified.toBool()) {
        addData(m_out, nextAction(ShareEnum::Action_FinishRealNameAuth));
    } else {
        const ShareWebAddress::Family family = ShareWebAddress::requestedFamily(m_params);
        addData(m_out, centredWebPage(ShareWebAddress::certification(family)));
        setPage(m_out, ShareEnum::Page_RealName);
    }
    emit sig_dataChanged(true, m_out);
}
