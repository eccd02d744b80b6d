/*
 * Runs the steps that gather the data of the open-share page and merges their results into m_out.
 * PrepareShareCheckout comes first; a cloud file goes on to the metadata, after which followLink
 * starts either the certification check or the link and online-count steps. Steps that must be
 * waited for stand in m_pendingSteps, and finishIfNoPendingStep emits once that list is empty. Web
 * data found in the results moves to m_webData along the way. Timers and the collaboration delay
 * emit too, so one run can send several signals.
 */
#include "share/workflows/pre_checkout_info_workflow.h"

#include "core/conversions.h"
#include "core/file_types.h"
#include "core/log.h"
#include "core/share_url_gate.h"
#include "core/switches.h"
#include "share/common/file_id.h"
#include "share/common/share_source.h"
#include "share/workflows/web_addresses.h"
#include "share/workflows/workflow_output.h"
#include "usagereport/open_pane_timing_collector.h"
#include "zephclient/zeph_util.h"

#include <QFileInfo>
#include <QTimer>

using namespace WorkFlowOutput;
using KCloudModuleUtil::isShareCoopV2;
using KCloudModuleUtil::stringToJsonObject;
using WorkFlow = KNuvSharePreCheckoutInfoWorkFlow;

namespace {

// After this long the share button stops waiting, whatever is still missing.
constexpr int patienceMs = 2000;
// Lets the user see the collaboration switch before it is turned on for them.
constexpr int switchClickDelayMs = 700;

// The names are those of the usage events.
QString timingName(ShareEnum::LogicAction step)
{
    // The map is const, so looking up a step that is not listed gives an empty string and adds no
    // entry.
    static const QMap<ShareEnum::LogicAction, QString> names = {
        {ShareEnum::PrepareShareCheckout, "preparesharecheckout"},
        {ShareEnum::GetMetaData, "getmetadata"},
        {ShareEnum::GetMetaDataAndLinkInfo, "getmetadataandlinckinfo"},
        {ShareEnum::GetShareLinkInfo, "getsharelinkinfo"},
        {ShareEnum::DelayOperation, "getsharelinkinfo"},
        {ShareEnum::GetCollaboratorsOnlineCount, "getcollaboratorsonlinecount"},
        {ShareEnum::CheckCertification, "checkcertification"},
    };
    return names[step];
}

KOpenPaneTimingCollector *timing()
{
    return KOpenPaneTimingCollector::instance();
}

bool isTimedPage(ShareEnum::PageType page)
{
    return page == ShareEnum::Page_CompanyShare || page == ShareEnum::Page_PersonalCollaborationWeb
        || page == ShareEnum::Page_OpenShare;
}

QJsonObject linkOf(const QJsonObject &output)
{
    return dataOf(output).value("link").toObject();
}

bool isCollaborating(const QJsonObject &link)
{
    return link["collaboration_switch"] == "open";
}

// An own link needs the check too if the user has no phone number, while a collaborating link or
// one without an address does not. For owner 7, user 7 and a known phone number the answer is
// false.
bool needsCertification(const QJsonObject &link)
{
    if (isCollaborating(link) || link["link_url"].toString().isEmpty())
        return false;
    const KCloudUserInfo user = KZephUtil::instance()->userInfo();
    return link["owner_id"].toString() != user.userId || user.phoneNumber.isEmpty();
}

// An output without data stays as it is.
void requestAction(QJsonObject &output, ShareEnum::PageAction action, const QJsonObject &data)
{
    if (!dataOf(output).isEmpty())
        addData(output, nextAction(action, {{"data", data}}));
}

void startWithCopyLink(QJsonObject &output)
{
    requestAction(output, ShareEnum::Action_StartCollaboration, {{"clickType", "sharedLinkClick"}});
}

} // namespace

WorkFlow::KNuvSharePreCheckoutInfoWorkFlow(QObject *parent)
    : KNuvShareWorkFlowBase(ShareEnum::PreCheckoutInfo, parent)
{
}

void WorkFlow::doWorkFlow()
{
    // Decided once, before any result is merged into m_params. startGetMetaData asks
    // canUseShareUrlV4 again with the merged parameters and may get another answer.
    m_provideWebData = !KCloudModuleUtil::canUseShareUrlV4(m_params) && flagParam("provideWebData");
    timing()->recordStepBegin(timingName(ShareEnum::PrepareShareCheckout));
    startStep(ShareEnum::PrepareShareCheckout, &WorkFlow::slot_prepareShareCheckout);
}

// For the steps that the final output may have to wait for.
void WorkFlow::beginStep(ShareEnum::LogicAction step)
{
    timing()->recordStepBegin(timingName(step));
    // Without web data only the certification check holds the output back, since it can change the
    // page. Call this before startStep, so that the entry exists when the step ends.
    if (m_provideWebData || step == ShareEnum::CheckCertification)
        m_pendingSteps.append(step);
}

void WorkFlow::endStep(ShareEnum::LogicAction step)
{
    timing()->recordStepEnd(timingName(step));
    // Does nothing for a step that was not listed, such as PrepareShareCheckout, or the metadata
    // step when no web data is wanted.
    m_pendingSteps.removeOne(step);
}

void WorkFlow::slot_prepareShareCheckout(bool ok, const QString &result)
{
    endStep(ShareEnum::PrepareShareCheckout);
    takeResult(result);
    if (!ok) {
        timing()->reportFinish(false, timingName(ShareEnum::PrepareShareCheckout), errorOf(m_out));
        setPage(m_out, ShareEnum::Page_OpenShare);
        emit sig_dataChanged(false, m_out);
        return;
    }

    const QJsonObject data = dataOf(m_out);
    // Merged first, so that the flags read below and the later steps see the prepared data. For a
    // cloud file nothing is emitted here; the metadata path does that.
    insertAll(m_params, data);
    if (KNuvShare::isCloudFileId(data["fileId"].toString()))
        return startGetMetaData();

    if (flagParam("shareByCopyLink"))
        startWithCopyLink(m_out);
    else
        setPage(m_out, ShareEnum::Page_OpenShare);
    startCollaborationDelayIfNeeded();
    emit sig_dataChanged(true, m_out);
}

void WorkFlow::startGetMetaData()
{
    if (isShareCoopV2()) {
        // The timer covers only the wait for the metadata, as handleMetaData stops it. The two
        // parameters have to be set before the step below is started.
        startWaitingTimer([this] { slot_timeout(); });
        m_params["review"] = true;
        m_params["withLink"] = true;
    }

    if (KCloudModuleUtil::canUseShareUrlV4(m_params)) {
        beginStep(ShareEnum::GetMetaDataAndLinkInfo);
        startStep(ShareEnum::GetMetaDataAndLinkInfo,
                  &WorkFlow::slot_getMetaDataAndLinkInfoFinished);
    } else {
        beginStep(ShareEnum::GetMetaData);
        startStep(ShareEnum::GetMetaData, &WorkFlow::slot_getMetaDataInfoFinished);
    }

    if (m_provideWebData) {
        // Nothing cancels this timer; the pending list tells it whether something is still missing
        // after 2000 ms. It then emits the button state alone, and the full output can still
        // follow. With this as context, the callback is dropped if the workflow is destroyed
        // first.
        QTimer::singleShot(patienceMs, this, [this] {
            if (!m_pendingSteps.isEmpty())
                emit sig_dataChanged(false, onlyData(shareButtonState(false)));
        });
    }
}

void WorkFlow::slot_timeout()
{
    // The metadata has not arrived yet, so m_out still holds the result of PrepareShareCheckout.
    // The run goes on after this signal.
    if (m_out.contains("out")) {
        addData(m_out, {{"resetPageSize", true}});
        addData(m_out, shareButtonState(true));
    }
    emit sig_dataChanged(true, m_out);
}

void WorkFlow::slot_getMetaDataInfoFinished(bool ok, const QString &result)
{
    LOG_SHARE();
    handleMetaData(ShareEnum::GetMetaData, ok, result);
}

void WorkFlow::slot_getMetaDataAndLinkInfoFinished(bool ok, const QString &result)
{
    LOG_SHARE();
    handleMetaData(ShareEnum::GetMetaDataAndLinkInfo, ok, result);
}

void WorkFlow::handleMetaData(ShareEnum::LogicAction step, bool ok, const QString &result)
{
    endStep(step);
    stopWaitingTimer();
    m_out = stringToJsonObject(result);
    // Kept because the final signal may be sent from the slot of a later step, yet has to carry
    // the outcome of the metadata step.
    m_isMetaDataOk = ok;
    if (!isShareCoopV2())
        setPage(m_out, ShareEnum::Page_OpenShare);
    // Outside coop V2 the page has just been set to Page_OpenShare, which is a timed page, so the
    // reset concerns V2 only.
    if (!isTimedPage(pageOf(m_out)))
        timing()->reset();
    if (!ok)
        timing()->reportFinish(false, timingName(step), errorOf(m_out));
    // Has to precede completeMetaData, which copies the data into m_params; by then the web part
    // has been taken out, if it is wanted.
    collectProvideToWebData(m_out);

    // A forbidden file gets no further steps, so the pending list is empty and its output is
    // emitted below at once.
    if (isShareCoopV2() && !dataOf(m_out).value("forbidden").toBool()) {
        completeMetaData();
        followLink(step);
    }

    recordLastContext(m_out);
    if (isShareCoopV2())
        finishIfNoPendingStep();
    else
        emit sig_dataChanged(ok, m_out);
}

void WorkFlow::completeMetaData()
{
    addData(m_out, shareButtonState(false));
    // Merged before shareByCopyLink is read below and before followLink starts steps that depend
    // on the metadata.
    insertAll(m_params, dataOf(m_out));

    const QJsonObject in = inputOf(m_out);
    const QString filePath = in["filePath"].toString();
    const QJsonObject windowStyle{{"analogPopupStyle", in["analogPopupStyle"].toBool()}};
    addData(m_out, {{"filePath", filePath}, {"windowStyle", windowStyle}});

    // For this share source such a file gets the open-share page, whatever page the metadata
    // named.
    if (KNuvShare::currentShareSource() == ShareEnum::RozuraVadiv
        && KCloudModuleUtil::isRadareSuffix(QFileInfo(filePath).suffix())) {
        setPage(m_out, ShareEnum::Page_OpenShare);
    }
    if (flagParam("shareByCopyLink") && linkOf(m_out).isEmpty())
        setNextWorkFlow(m_out, ShareEnum::TriggerShare);
}

void WorkFlow::followLink(ShareEnum::LogicAction metaDataStep)
{
    // The check runs alone. Its slot starts the two remaining steps itself once the user proves to
    // be verified, so they must not be started here as well.
    if (needsCertification(linkOf(m_out)))
        return startCheckCertification();
    if (!m_provideWebData)
        return;
    // GetMetaDataAndLinkInfo has already asked for the link, so only plain metadata needs this
    // step. It and the online count may finish in either order.
    if (metaDataStep == ShareEnum::GetMetaData)
        startGetShareLinkInfo();
    startGetCollaboratorsOnlineCount();
}

void WorkFlow::startGetShareLinkInfo()
{
    beginStep(ShareEnum::GetShareLinkInfo);
    startStep(ShareEnum::GetShareLinkInfo, &WorkFlow::slot_getLinkInfoFinished);
}

void WorkFlow::slot_getLinkInfoFinished(bool, const QString &result)
{
    LOG_SHARE();
    endStep(ShareEnum::GetShareLinkInfo);
    QJsonObject linkInfo = stringToJsonObject(result);
    recordLastContext(linkInfo);
    mergeLinkInfo(linkInfo);
    collectProvideToWebData(linkInfo);
    finishIfNoPendingStep();
}

void WorkFlow::mergeLinkInfo(const QJsonObject &result)
{
    // A result without a link does not overwrite the link in m_out, so the slot can ignore whether
    // the step succeeded.
    if (!linkOf(result).isEmpty() && !dataOf(m_out).isEmpty())
        addData(m_out, {{"link", linkOf(result)}});
}

void WorkFlow::startGetCollaboratorsOnlineCount()
{
    beginStep(ShareEnum::GetCollaboratorsOnlineCount);
    startStep(ShareEnum::GetCollaboratorsOnlineCount, &WorkFlow::slot_getCollaboratorsOnlineCount);
}

void WorkFlow::slot_getCollaboratorsOnlineCount(bool, const QString &result)
{
    LOG_SHARE();
    endStep(ShareEnum::GetCollaboratorsOnlineCount);
    QJsonObject counts = stringToJsonObject(result);
    // Must come before collectProvideToWebData, which removes the provideToWebData object that
    // mergeOnlineCount reads the collaborators from.
    mergeOnlineCount(dataOf(counts));
    collectProvideToWebData(counts);
    recordLastContext(m_out);
    finishIfNoPendingStep();
}

void WorkFlow::mergeOnlineCount(const QJsonObject &counts)
{
    QJsonObject link = linkOf(m_out);
    // The type test tells a missing count from a real zero; toInt alone would turn both into 0.
    if (link.isEmpty() || !counts["collabOnlineCount"].isDouble())
        return;

    link["collabOnlineCount"] = counts["collabOnlineCount"].toInt();
    link["collaboratorsCount"] = counts["userCount"].toInt();
    const QJsonObject webData = counts["provideToWebData"].toObject();
    if (!webData.isEmpty())
        link["collaboratorInfo"] = webData["collaborator"].toObject();
    addData(m_out, {{"link", link}});
    if (isStartingCollaboration() && isCollaborating(link))
        addData(m_out, {{"resetPageSize", false}});
}

void WorkFlow::collectProvideToWebData(QJsonObject &result)
{
    QJsonObject data = dataOf(result);
    if (!m_provideWebData || !data.contains("provideToWebData"))
        return;
    // data is a copy, so taking the key out of it changes result only through the assignment that
    // follows.
    insertAll(m_webData, data.take("provideToWebData").toObject());
    result["out"] = data;
}

void WorkFlow::startCheckCertification()
{
    beginStep(ShareEnum::CheckCertification);
    startStep(ShareEnum::CheckCertification, &WorkFlow::slot_checkRealNameCertificationFinished);
}

void WorkFlow::slot_checkRealNameCertificationFinished(bool ok, const QString &result)
{
    endStep(ShareEnum::CheckCertification);
    const QJsonObject certification = stringToJsonObject(result);
    recordLastContext(certification);
    // A failed check ends the gathering here with the error page; finishIfNoPendingStep is not
    // reached, so the collaboration delay is not started either.
    if (!ok) {
        timing()->reportFinish(false, timingName(ShareEnum::CheckCertification),
                               errorOf(certification));
        setPage(m_out, ShareEnum::Page_Error);
        emit sig_dataChanged(false, m_out);
        return;
    }

    const QJsonObject data = dataOf(certification);
    if (!data["verified"].toBool()) {
        const ShareWebAddress::Family family = ShareWebAddress::requestedFamily(m_params);
        // The certification data replaces the file's data as a whole, so the web page has to be
        // added after it.
        m_out["out"] = data;
        addData(m_out, centredWebPage(ShareWebAddress::certification(family)));
        setPage(m_out, ShareEnum::Page_RealName);
    } else if (m_provideWebData) {
        // Both steps enter m_pendingSteps, so the call below finds the list filled and leaves the
        // output to whichever ends last.
        startGetShareLinkInfo();
        startGetCollaboratorsOnlineCount();
    }
    finishIfNoPendingStep();
}

void WorkFlow::finishIfNoPendingStep()
{
    if (!m_pendingSteps.isEmpty())
        return;
    // Added only now, when no listed step can contribute to it any more.
    if (m_provideWebData)
        m_out["provideToWebData"] = m_webData;
    if (flagParam("shareByCopyLink"))
        startWithCopyLink(m_out);
    startCollaborationDelayIfNeeded();
    emit sig_dataChanged(m_isMetaDataOk, m_out);
}

bool WorkFlow::isStartingCollaboration() const
{
    return textParam("newShareMenuAction") == "StartCollaboration";
}

void WorkFlow::startCollaborationDelayIfNeeded()
{
    if (!isStartingCollaboration())
        return;
    timing()->recordStepBegin(timingName(ShareEnum::DelayOperation));
    // An output without a link counts as not collaborating and waits 700 ms; a link whose switch
    // is already open waits 0 ms.
    m_params["delayTime"] = isCollaborating(linkOf(m_out)) ? 0 : switchClickDelayMs;
    startStep(ShareEnum::DelayOperation, &WorkFlow::slot_delayOperation);
}

void WorkFlow::slot_delayOperation(bool, const QString &)
{
    // Sends m_out again, now with the request for the click. If it has no data the request is left
    // out, but the signal is still emitted.
    requestAction(m_out, ShareEnum::Action_SimulateSwitchClicked, {});
    emit sig_dataChanged(true, m_out);
}
