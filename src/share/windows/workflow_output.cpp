#include "share/windows/workflow_output.h"

#include "core/conversions.h"
#include "core/switches.h"
#include "share/common/share_source.h"
#include "share/common/type_tables.h"
#include "share/pages/page_base.h"
#include "share/windows/jobs/jobs.h"
#include "share/windows/window_core.h"
#include "share/windows/window_log.h"
#include "share/windows/window_notices.h"
#include "usagereport/open_pane_timing_collector.h"
#include "zephclient/service_call.h"

using namespace KNuvShare;

namespace {

bool isNewest(const ShareWindowCore &window)
{
    return window.generation() == ShareGeneration::Newest;
}

void reportShareError(ShareWindowCore &window, const QString &error)
{
    const ShareState &state = window.state();
    if (state.pageData["needNotifyAppPersonWebPageLoadStatus"].toBool()) {
        if (isNewest(window))
            window.changeModality(Qt::NonModal);
        KZephUtil::instance()->notifyPersonWebPageLoadStatus(
            {{"status", "false"},
             {"fileId", state.shareArgs["fileId"].toString()},
             {"filePath", state.shareArgs["filePath"].toString()},
             {"errorMsg", error}});
    }
    if (isNewest(window) && state.shareArgs["needSendCollaborationResult"].toBool()) {
        window.slot_dcInfoReport("collaborationResult", "", "",
                                 {{"result", "error"},
                                  {"errormessage", error},
                                  {"stage", "interface_error"},
                                  {"source", enumToString(currentShareSource())}});
    }
}

void mergeProvideToWebData(QJsonObject &webData, const QJsonObject &source)
{
    const QJsonObject provided = source["provideToWebData"].toObject();
    for (auto it = provided.begin(); it != provided.end(); ++it)
        webData.insert(it.key(), *it);
    if (source.contains("verified"))
        webData.insert("verified", source["verified"]);
}

void keepOutput(ShareState &state, const QJsonObject &out)
{
    static const QStringList forThisPageOnly = {"toast", "web", "page", "nextAction"};
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (forThisPageOnly.contains(it.key()))
            continue;
        state.pageData.insert(it.key(), *it);
        if (!isSharePageDataKey(it.key()))
            state.shareArgs.insert(it.key(), *it);
    }
}

void runNextAction(ShareWindowCore &window, bool ok, const QJsonObject &out)
{
    const auto action = stringToEnum<ShareEnum::PageAction>(out["nextAction"].toString());
    if (isNewest(window) && ok && action == ShareEnum::Action_StopCollaboration) {
        const QJsonObject &arguments = window.state().shareArgs;
        callService("simulateLinkCooperationNotify",
                    {{"fileId", arguments["fileId"].toString()},
                     {"groupId", arguments["groupId"].toString()},
                     {"fileName", arguments["fileName"].toString()},
                     {"cooperationSwtich", "close"}});
    }
    window.handleOtherPageAction(action, out);
}

void presentOutput(ShareWindowCore &window, ShareEnum::PageType type, const QJsonObject &out)
{
    KOpenPaneTimingCollector *timing = KOpenPaneTimingCollector::instance();
    if (type == ShareEnum::Page_RefreshOnly) {
        if (isNewest(window))
            timing->setPageType("refreshPage");
        return window.refreshPage(out);
    }
    if (!isNewest(window))
        return window.showPage(type, out);

    const QString key = enumToString(type);
    logForWindow(window, "slot_dataChanged", key);
    window.showPage(type, out);
    timing->recordProcessTime("showpage_" + key, window.dialog()->objectName());
    if (type == ShareEnum::Page_OpenShare)
        timing->reportStepError("showpage", key);
}

void showOutput(ShareWindowCore &window, const QJsonObject &output)
{
    const auto type = stringToEnum<ShareEnum::PageType>(output["page"].toString());
    // A window that cannot show the form leaves the certification to its caller.
    if (type == ShareEnum::Page_RealName
        && (window.isWidgetWillEmbed() || window.isOnlyExecuteCollaboration())) {
        window.storeCloseResult({{"clickType", "checkCertification"}});
        window.dialog()->close();
        return;
    }

    ShareState &state = window.state();
    const QJsonObject out = output["out"].toObject();
    presentOutput(window, type, out);
    keepOutput(state, out);
    if (output["cloudDocumentOpenShare"].toBool())
        state.shareArgs.insert("cloudDocumentOpenShare", true);

    if (type != ShareEnum::Page_RefreshOnly) {
        window.usage().pageShown(type);
        if (KNuvSharePageBase *page = window.pages().current())
            page->onPageShow();
    }

    if (const QString next = output["nextWorkFlow"].toString(); !next.isEmpty()) {
        window.startWorkFlow(stringToEnum<ShareEnum::PageWorkFlow>(next), state.shareArgs);
        state.shareArgs.remove("cloudDocumentOpenShare");
    }
}

// Only the workflow for whose answer the share button waits can end its wait, with any output
// that is not another waiting one, also one that leads to another page. Outputs of other
// workflows, such as a send started meanwhile, leave the wait its time-out.
void followShareButtonWait(ShareWindowCore &window, const QJsonObject &shareButton,
                           std::optional<ShareEnum::PageWorkFlow> from)
{
    std::optional<ShareEnum::PageWorkFlow> &awaited = window.state().awaitedWorkFlow;
    if (shareButton["weaknetState"].toBool()) {
        if (shareButton["showLoadingErrorToast"].toBool())
            awaited = from;
    } else if (from && from == awaited) {
        awaited.reset();
        window.pages().endWaitForAnswer();
    }
}

} // namespace

void handleWorkFlowOutput(ShareWindowCore &window, bool ok, const QJsonObject &output,
                          std::optional<ShareEnum::PageWorkFlow> from)
{
    // The workflow owns `output`, and may change it in a run that this one starts.
    const QJsonObject data = output;
    const QJsonObject out = data["out"].toObject();
    ShareState &state = window.state();

    state.lastOutput = data;
    logForWindow(window, "slot_dataChanged", data);
    // A download under way belongs to the send. Other steps may answer after Send was pressed, such
    // as the file details, and must neither close its page nor drop the task that it follows.
    const bool keepsDownload =
        from != ShareEnum::SendCollaRealFile && window.jobs().progress().showsDownload();
    if (keepsDownload) {
        logForWindow(
            window, __func__,
            QString("the download of task %1 and its progress stay through the output of %2")
                .arg(state.syncTaskId, data["action"].toString()));
    } else {
        window.jobs().progress().closeProgressPage();
    }
    followShareButtonWait(window, out["shareButton"].toObject(), from);

    if (data["isShareError2023"].toVariant().toBool())
        reportShareError(window, data["error"].toString());
    if (isNewest(window) && KCloudModuleUtil::isShareCoopV2())
        mergeProvideToWebData(state.webData, data.contains("provideToWebData") ? data : out);

    if (isNewest(window) && !ok && data["action"] == "ShareStopCollaboration") {
        if (const QString text = out["toast"]["text"].toString(); !text.isEmpty())
            showStopCollaborationFailure(window.dialog(), text);
        window.dialog()->close();
        return;
    }

    if (!keepsDownload)
        state.syncTaskId = out["syncTaskId"].toString();
    if (out["nextAction"].toString().isEmpty())
        showOutput(window, data);
    else
        runNextAction(window, ok, out);
    // Only a failed step's result is a failure: some outputs hand over a file, or stop a waiting
    // share button, with ok false.
    if (!ok && data["success"] == QJsonValue(false))
        window.makeFailureSeen(out);
}
