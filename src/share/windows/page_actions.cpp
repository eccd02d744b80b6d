/*
 * Routes what pages ask for, and what arrives by action alone, to the window's workflows, jobs and
 * page stack. A page's message enters at `slot_pageAction`, which settles close and done through
 * the generation's exit tables and gives other actions to `dispatch`. That tries a workflow first,
 * then the actions that need the message, and leaves the remainder to `handleOtherPageAction`,
 * which callers may also enter directly. The actions share the window's state: `shareArgs` goes
 * into workflows, `pageData` into pages, and `lastOutput` holds results to read back. Some
 * branches write into `shareArgs`, so the order of actions matters to those that follow.
 */
#include "share/windows/page_actions.h"

#include "core/conversions.h"
#include "core/switches.h"
#include "share/pages/open_share_widget.h"
#include "share/webpages/preload_web_page.h"
#include "share/webpages/web_page.h"
#include "share/windows/jobs/jobs.h"
#include "share/windows/share_request.h"
#include "share/windows/window_core.h"
#include "share/windows/window_log.h"
#include "share/windows/window_notices.h"
#include "zephclient/zeph_util.h"

#include <ozmlite/widgets/lite_content_dlg.h>
#include <ozmlite/widgets/lite_style.h>

#include <QCoreApplication>
#include <QFileInfo>

using namespace KNuvShare;

namespace {

// Gives the texts here the translation context `KShareWindows` without a class of that name having
// to be a QObject.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(KShareWindows)
};

constexpr int downloadProgressDelayMs = 2000;

// Members of `overlay` win: {a:1, b:2} under {b:3} gives {a:1, b:3}. The merge is shallow, so a
// nested object is replaced whole. `base` is a copy, and the caller's object stays as it was.
QJsonObject overlaid(QJsonObject base, const QJsonObject &overlay)
{
    for (auto it = overlay.begin(); it != overlay.end(); ++it)
        base.insert(it.key(), *it);
    return base;
}

} // namespace

PageActions::PageActions(ShareWindowCore &window)
    : m_window(window)
{
}

// Expects "page" beside a "trigger" object that holds "action" and, if need be, "data". A missing
// member reads as an empty string.
void PageActions::slot_pageAction(const QJsonObject &message)
{
    const ShareGeneration generation = m_window.generation();
    if (generation != ShareGeneration::First)
        logForWindow(m_window, __func__, message);

    const auto page = stringToEnum<ShareEnum::PageType>(message["page"].toString());
    const auto action =
        stringToEnum<ShareEnum::PageAction>(message["trigger"]["action"].toString());
    // Close and done are decided by the exit tables alone, ahead of the `hasAction` check that the
    // other actions must pass.
    if (action == ShareEnum::Action_PageClose)
        leavePage(page, exitOnClose(generation, page), false);
    else if (action == ShareEnum::Action_PageDone)
        leavePage(page, exitOnDone(generation, page), true);
    else if (hasAction(generation, action))
        dispatch(action, message);
}

void PageActions::dispatch(ShareEnum::PageAction action, const QJsonObject &message)
{
    const QJsonObject data = message["trigger"]["data"].toObject();
    // A copy, so that the action and its data reach this one call without staying in `shareArgs`
    // for later workflows.
    QJsonObject input = m_window.state().shareArgs;
    input.insert("action", enumToString(action));
    // When the page sends no data, the input keeps any "data" that `shareArgs` already held.
    if (!data.isEmpty())
        input.insert("data", data);

    // An action that has a workflow in the table ends here and never reaches the switch.
    if (const ShareEnum::PageWorkFlow flow = workFlowOfAction(action); flow != ShareEnum::EmptyFlow)
        return m_window.startWorkFlow(flow, input);

    ShareJobs &jobs = m_window.jobs();
    switch (action) {
    case ShareEnum::Action_SendFile:
        m_window.startWorkFlow(ShareEnum::OperationTrigger, input);
        return jobs.progress().showProgressPage(Texts::tr("file is downloading..."),
                                                downloadProgressDelayMs);
    case ShareEnum::Action_Retry:
        // Asked for before the restart, so that the workflow does not begin ahead of the request
        // for the service. It is made even if `restartWorkFlow` then finds nothing to restart.
        if (isNewest() && !KZephUtil::instance()->isZephProcessRunning())
            KZephUtil::instance()->startZephdeskService();
        return restartWorkFlow();
    case ShareEnum::Action_openInnerUrl:
        return jobs.send().openInnerUrl(data);
    case ShareEnum::Action_OpenLogin:
        return m_window.doLogin(data);
    case ShareEnum::Action_SetWidgetResult:
        return jobs.send().setWidgetResult(data);
    // From a page, the data stays nested under "data". By way of `handleOtherPageAction`, its
    // members are laid over the arguments at the top level instead.
    case ShareEnum::Action_StartCollaboration:
        return startCollaboration(input);
    case ShareEnum::Action_openFilePath:
        return jobs.send().doOpenFilePath(input);
    case ShareEnum::Action_ShareWindowHide:
        return m_window.dialog()->hide();
    case ShareEnum::Action_SendFileToMyDevice:
        return jobs.send().doSendFileToMyDevice(input);
    case ShareEnum::Action_ShowErrorToast:
        return showErrorToast(errorToastText(message, m_window.generation()), 2000);
    case ShareEnum::Action_WebPageNotify:
        return notifyWebPageLoadFinished(m_window, message);
    case ShareEnum::Action_StopCollaboration:
        // The company's web page has stopped it already.
        if (message["page"] == "Page_CompanyShare")
            return stopCollaboration();
        return m_window.startWorkFlow(ShareEnum::StopCollaboration, input);
    case ShareEnum::Action_RetrySendFile:
        return jobs.syncTask().getSyncAssistantTaskInfo();
    case ShareEnum::Action_RetryUpload:
        return jobs.upload().startUpload();
    case ShareEnum::Action_ShareDocumentTemplate:
        return jobs.templateSharing().shareDocumentTemplate();
    default:
        // The page's data goes no further. A button status sent this way would arrive without
        // "status", which counts as usable.
        return handleOtherPageAction(action, {});
    }
}

// Checks `hasAction` itself, since a caller may come here without passing `slot_pageAction`.
void PageActions::handleOtherPageAction(ShareEnum::PageAction action, const QJsonObject &data)
{
    if (!hasAction(m_window.generation(), action))
        return;

    ShareJobs &jobs = m_window.jobs();
    switch (action) {
    case ShareEnum::Action_PageClose:
        // A page's own close message is settled in `leavePage`, so only a direct call gets here,
        // and a first-generation window ignores it.
        if (m_window.generation() != ShareGeneration::First)
            close();
        return;
    case ShareEnum::Action_Resize:
        return m_window.fitCurrentPage();
    case ShareEnum::Action_Upload:
        return jobs.upload().startUpload();
    case ShareEnum::Action_StartCollaboration:
        if (isNewest())
            startCollaboration(overlaid(m_window.state().shareArgs, data));
        return;
    case ShareEnum::Action_StartDownload:
        return jobs.progress().startDownloadProgress(data);
    case ShareEnum::Action_ToSendPhysicalFilePage:
        return jobs.send().doToSendPhysicalFilePage(data);
    case ShareEnum::Action_FinishRealNameAuth:
        return finishRealNameAuth();
    case ShareEnum::Action_ShowNetworkErrorDlg:
        // `finished` comes however the dialog is ended, so each way out reports the same click
        // type. With `this` as context, the connection ends with this object if the dialog
        // outlives it.
        connect(showNetworkErrorDialog(m_window.dialog()), &QDialog::finished, this, [this] {
            m_window.jobs().send().setWidgetResult({{"clickType", "realNameError"}});
        });
        return;
    case ShareEnum::Action_SwitchToOpenSharePage:
        return switchToOpenSharePage(data);
    case ShareEnum::Action_WebPageNotify:
        return notifyWebPageLoadFinished(m_window, data);
    case ShareEnum::Action_StopCollaboration:
        return stopCollaboration();
    case ShareEnum::Action_SetShareWindowModality:
        // Only a window shared from a document becomes modal, while the way back to non-modal
        // below has no condition.
        if (isSharedFromDocument())
            m_window.changeModality(Qt::WindowModal);
        return;
    case ShareEnum::Action_SetShareWindowNotModality:
        return m_window.changeModality(Qt::NonModal);
    case ShareEnum::Action_UpdateSendFileBtnStatus:
        // A missing "status" means usable; {"status": false} disables the button.
        return updateSendFileButton(!data.contains("status") || data["status"].toBool());
    case ShareEnum::Action_UpdateWindowStyle:
        return m_window.pages().clearAnalogPopupStyle();
    case ShareEnum::Action_openFilePathAndClose:
        jobs.send().doOpenFilePath(data);
        return close();
    case ShareEnum::Action_QueryFileOnNUVCloudDisk:
        // Older generations make no query, and free the button at once so that it does not stay
        // waiting for an answer.
        if (!isNewest())
            return updateSendFileButton(true);
        return jobs.fileState().queryFileOnNUVCloudDisk(data["cachePath"].toString());
    case ShareEnum::Action_SimulateSwitchClicked:
        if (auto *page = qobject_cast<KNuvShareOpenShareWidget *>(m_window.frontPage()))
            page->simulateSwitchClicked();
        return;
    case ShareEnum::Action_OpenSendFileWindow:
        if (!isNewest())
            return updateSendFileButton(true);
        m_window.dialog()->hide();
        return jobs.send().openSendFileWindow(data, m_window.usage().openCost(),
                                              !m_window.usage().linkExisted());
    case ShareEnum::Action_OpenSystemShare:
        return jobs.send().openSystemShare(data);
    default:
        return;
    }
}

// The closing exits fall through from the most work to the least: the first also does what the
// second does, and both end in `close()`. `done` tells a finished page from one merely closed.
void PageActions::leavePage(ShareEnum::PageType type, PageExit exit, bool done)
{
    switch (exit) {
    case PageExit::Nothing:
        return;
    case PageExit::SwitchOffAndClose:
        KZephUtil::instance()->notifyAppUpdateCollaborationSwitch(true);
        [[fallthrough]];
    case PageExit::UnmaskAndClose:
        hideToggleModeLoadingMask(m_window.dialog());
        [[fallthrough]];
    case PageExit::CloseWindow:
        return close();
    case PageExit::ReturnToPageBelow:
        // Here closing the sub-page closes the whole window. A page that is done still goes back
        // to the one below.
        if (!done && isNewest() && KCloudModuleUtil::isShareCoopV2() && isSharedFromDocument())
            return close();
        return returnFromSubPage(type, done);
    case PageExit::FinishRealNameAuth:
        return finishRealNameAuth();
    case PageExit::ResumeAfterVerification:
        // `pop` changes only the record of shown pages. What the user sees changes in
        // `restartWorkFlow`, which brings up the loading page.
        m_window.pages().pop(type);
        return restartWorkFlow();
    case PageExit::RefreshShare:
        // Shown before the workflow starts: if that answered at once, a loading page shown
        // afterwards would cover its answer.
        m_window.showPage(ShareEnum::Page_Loading, m_window.state().pageData);
        return m_window.startWorkFlow(ShareEnum::RefreshShare, m_window.state().shareArgs);
    }
}

// `pop` gives the page that is now in front, or null when there was none to go back to, and then
// nothing changes.
void PageActions::returnFromSubPage(ShareEnum::PageType type, bool refresh)
{
    KNuvSharePageBase *page = m_window.pages().pop(type);
    if (!page)
        return;

    // A preloaded page that serves both this type and the one below has to turn back itself.
    const ShareEnum::PageType below = m_window.pages().frontType();
    if (page->objectName() != enumToString(below))
        return m_window.showPage(below, {});

    m_window.showPageBelow(page);
    // A share state page is refreshed even when the sub-page was only closed, since `refresh` is
    // not asked here.
    if (isShareStatePage(below))
        return m_window.startWorkFlow(ShareEnum::RefreshShare, m_window.state().shareArgs);
    // Otherwise a reload needs a sub-page that was done, above a page that is itself left by
    // returning to the one below it.
    if (!refresh || exitOnDone(m_window.generation(), below) != PageExit::ReturnToPageBelow)
        return;

    if (auto *preloaded = qobject_cast<KNuvSharePreLoadWebPage *>(page))
        preloaded->refreshWebPage();
    else if (auto *webPage = qobject_cast<KNuvShareWebPage *>(page))
        webPage->reload();
}

void PageActions::restartWorkFlow()
{
    // Asked first, because a loading page with no workflow behind it would have nothing to replace
    // it.
    if (!m_window.workFlows().canRestart())
        return;
    m_window.showPage(ShareEnum::Page_Loading, m_window.state().pageData);
    m_window.workFlows().restart();
}

// Takes `data` by value, since members are added for the workflow. Callers copied it from
// `shareArgs` beforehand, so flags set on `shareArgs` here do not appear in it.
void PageActions::startCollaboration(QJsonObject data)
{
    ShareState &state = m_window.state();
    if (isNewest())
        state.shareArgs.insert("needSendCollaborationResult", true);

    // Verification comes instead of sharing, not before it in the same call: the return leaves
    // "directOpenShare" unset and `TriggerShare` unstarted. "skipAuthRealName" in the arguments
    // leads straight on.
    if (isSharedFromDocument() && !state.shareArgs.value("skipAuthRealName").toBool()) {
        m_window.prepareForVerification();
        state.shareArgs.insert("noStartTimer", true);
        return m_window.startWorkFlow(ShareEnum::RealNameAuthentication, data);
    }

    data.insert("directOpenShare", true);
    data.insert("opSource", state.argumentMap.value("opSource").toString());
    m_window.startWorkFlow(ShareEnum::TriggerShare, data);
    if (isNewest())
        showPdfWaitingPage(data);
}

// Shows the page only for a PDF with no cloud id yet: "notes.v2.pdf" without "fileId" qualifies,
// since the suffix is what follows the last dot.
void PageActions::showPdfWaitingPage(const QJsonObject &data)
{
    if (!data["fileId"].toString().isEmpty()
        || QFileInfo(data["fileName"].toString()).suffix() != "pdf") {
        return;
    }

    // A reference, so the text and the page size stay in `shareArgs` after the waiting page has
    // gone.
    QJsonObject &arguments = m_window.state().shareArgs;
    arguments.insert("text", waitingText());
    arguments.insert(
        "pageSize",
        QJsonObject{{"width", waitingPageSize.width()}, {"height", waitingPageSize.height()}});
    m_window.showPage(ShareEnum::Page_Loading, arguments);
    // "pageSize" above carries the unscaled measure; the window itself is sized in scaled pixels.
    m_window.setPageContentSize(KLiteStyle::dpiScaledSize(waitingPageSize));
}

// An error page in front is not replaced: the newest window refreshes it with `data`, and older
// ones leave it alone. `data` has no other use here.
void PageActions::switchToOpenSharePage(const QJsonObject &data)
{
    const KNuvSharePageBase *front = m_window.frontPage();
    if (front && front->pageType() == ShareEnum::Page_Error) {
        if (isNewest())
            m_window.refreshPage(data);
        return;
    }

    ShareState &state = m_window.state();
    if (isNewest() && !isSharedFromDocument())
        m_window.resetShareSwitchButton();
    state.shareArgs.insert("pageType", "Page_OpenShare");
    m_window.showPage(ShareEnum::Page_OpenShare, {});
    if (isNewest() && state.pageData.value("isDotSize").toBool()) {
        // Cleared before fitting, so that `fitCurrentPage` already finds the flag false and the
        // next switch does not fit for it again.
        state.pageData.insert("isDotSize", false);
        m_window.fitCurrentPage();
    }

    // Any missing level on the way reads as empty, and then no toast shows.
    const QString text = state.lastOutput.value("out")["toast"]["text"].toString();
    if (!text.isEmpty())
        showErrorToast(text == "user not auth perm" ? Texts::tr("user not auth perm") : text, 3000);
}

// The window closes in any case, but a result is stored only for sharing from a document and only
// when the last output has data. Storing comes first, so that the result is in place when the
// window closes.
void PageActions::finishRealNameAuth()
{
    const ShareState &state = m_window.state();
    QJsonObject result = state.lastOutput["out"]["data"].toObject();
    if (isSharedFromDocument() && !result.isEmpty()) {
        if (isNewest())
            result.insert("sharePermission", state.shareArgs["sharePermission"]);
        m_window.storeCloseResult(result);
    }
    close();
}

void PageActions::stopCollaboration()
{
    // Only in this mode does the caller get a result naming the file; otherwise the window just
    // closes.
    if (KCloudModuleUtil::isSyncAssistMode()) {
        const QJsonObject &arguments = m_window.state().shareArgs;
        const QJsonObject fileInfo{{"fileId", arguments["fileId"]},
                                   {"fileName", arguments["fileName"]}};
        m_window.storeCloseResult({{"callbackType", "stopCollaboration"}, {"fileInfo", fileInfo}});
    }
    close();
}

// Does nothing unless the open-share page is in front. A waiting button that becomes usable only
// stops waiting, without a call to enable it; disabling leaves the waiting mark alone.
void PageActions::updateSendFileButton(bool usable)
{
    auto *page = qobject_cast<KNuvShareOpenShareWidget *>(m_window.frontPage());
    if (!page)
        return;
    if (usable && page->isSendFileBtnWaiting())
        page->setSendFileBtnWaiting(false);
    else
        page->setSendFileBtnEnabled(usable);
}

void PageActions::showErrorToast(const QString &text, int durationMs)
{
    m_window.doShowToast(ToastType::Error, text, KLiteStyle::dpiScaledPoint(0, 14), durationMs);
}

bool PageActions::isNewest() const
{
    return m_window.generation() == ShareGeneration::Newest;
}

// Unlike `hide()`, this sends the dialog a close event.
void PageActions::close()
{
    m_window.dialog()->close();
}
