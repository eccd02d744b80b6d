#include "share/windows/jobs/upload.h"

#include "core/conversions.h"
#include "core/file_types.h"
#include "share/common/file_id.h"
#include "share/common/share_source.h"
#include "share/pages/open_share_widget.h"
#include "share/pages/progress_widget.h"
#include "share/procedures/uploader.h"
#include "share/windows/jobs/progress.h"
#include "usagereport/open_pane_timing_collector.h"
#include "widgetservice/modal/window_modal.h"
#include "zephclient/service_reply.h"

#include <QDateTime>
#include <QDialog>
#include <QDir>

using KNuvShare::isCloudFileId;

namespace {

enum UploadError { FileTooLarge = 19, NoSpace = 32, CloudFull = 36, CloudFullHandled = 10036 };

// Returns whether the service was asked to explain the error itself.
bool showZephBubble(const QString &filePath, int errorCode)
{
    const QFileInfo file(filePath);
    if (!file.exists()
        || (errorCode != FileTooLarge && errorCode != NoSpace && errorCode != CloudFull))
        return false;

    const QJsonObject parameters{
        {"FailedCount", 1},
        {"FileNoUpload", true},
        {"FilePath", filePath},
        {"FileSize", file.size()},
        {"IsFolder", false},
        {"guideAction", "ShareAndCooperation"},
        {"Action", "UploadFromHomePage"},
    };
    callService("showZephBubble",
                {{"params", KCloudModuleUtil::jsonObjectToString(parameters)},
                 {"type", errorCode == FileTooLarge ? "filesizelimit_disk" : "cloudfull_disk"}});
    return true;
}

} // namespace

ShareUpload::ShareUpload(ShareWindowContext &window, ShareProgress &progress)
    : ShareJob(window)
    , m_progress(progress)
{
    connect(KWindowModal::instance(), &KWindowModal::serverEnded, this,
            &ShareUpload::slot_saveDialogLinkEnded);
}

void ShareUpload::abandon()
{
    m_isUploading = false;
    endShowingUploading();
    if (m_uploader)
        m_uploader->disconnect(this);
    KZephUtil::instance()->disconnect(this);
    ShareJob::abandon();
}

void ShareUpload::startUpload()
{
    // An uploader that has ended is only waiting to be deleted.
    if (!m_uploader || !m_isUploading)
        createUploader();
    m_isUploading = true;
    if (isGeneration(ShareGeneration::Newest))
        m_window.state().interruptStart = QDateTime::currentMSecsSinceEpoch();

    const bool runsUnseen =
        (KZephUtil::instance()->isAutoUploadMode() && !shareArgs().value("newFile").toBool())
        || KCloudModuleUtil::isPdfFile(shareArg("filePath"));
    if (isGeneration(ShareGeneration::First) && runsUnseen)
        m_progress.showProgressPage({}, 0);
    else if (runsUnseen)
        showUploading();
    m_uploader->start();
}

void ShareUpload::showUploading()
{
    m_pageShowingUpload = openSharePage();
    if (!m_pageShowingUpload)
        return;
    m_pageShowingUpload->shareButtonChanged({{"weaknetState", true}});
    showToast(ToastType::General, QT_TRANSLATE_NOOP("KShareWindows", "file is uploading..."),
              longToast);
}

void ShareUpload::endShowingUploading()
{
    if (m_pageShowingUpload)
        m_pageShowingUpload->shareButtonChanged({{"weaknetState", false}});
    m_pageShowingUpload.clear();
}

void ShareUpload::createUploader()
{
    using Uploader = KNuvShareUploader;
    m_uploader = new Uploader(this, m_window.dialog(), shareArgs(), QSize());
    connect(m_uploader, &Uploader::sigFileUploadFinished, this,
            &ShareUpload::slot_fileUploadFinished);
    connect(m_uploader, &Uploader::sig_notifyAppSwitchToCloudDoc, this,
            &ShareUpload::slot_notifyAppSwitchToCloudDoc);
    connect(m_uploader, &Uploader::sig_closedWithoutUploadSuccess, this,
            &ShareUpload::slot_uploadDlgClosedForFailed);
    if (isGeneration(ShareGeneration::Newest)) {
        connect(KZephUtil::instance(), &KZephUtil::signal_notifyActionsMapForReadMessage, this,
                &ShareUpload::slot_notifyActionsMapForReadMessage, Qt::UniqueConnection);
    }
}

void ShareUpload::endInterruption()
{
    if (const qint64 start = std::exchange(m_window.state().interruptStart, 0))
        KOpenPaneTimingCollector::instance()->addInterruptTime(QDateTime::currentMSecsSinceEpoch()
                                                               - start);
}

void ShareUpload::slot_fileUploadFinished(const QJsonObject &result)
{
    constexpr ToastStyle style{20, 3000};
    const bool isNewest = isGeneration(ShareGeneration::Newest);
    m_isUploading = false;
    endShowingUploading();
    m_progress.closeProgressPage();
    if (isNewest)
        endInterruption();
    for (const char *key : {"fileId", "groupId"}) {
        if (isCloudFileId(result[key].toString()))
            shareArgs()[key] = result[key];
    }

    if (isCloudFileId(result["fileId"].toString())) {
        shareUploadedFile();
        showToast(ToastType::Success, QT_TRANSLATE_NOOP("KShareWindows", "file upload successful"),
                  style);
    } else if (isNewest && isLoadingPageShown()) {
        m_window.showPage(ShareEnum::Page_Error, {});
    } else {
        // The switch went on for this upload, and nothing has been shared.
        if (KNuvShareOpenShareWidget *page = openSharePage())
            page->setShareSwitchChecked(false);
        showError(QT_TRANSLATE_NOOP("KShareWindows", "file upload failed"), style);
    }

    if (isGeneration(ShareGeneration::First))
        m_window.showPage(ShareEnum::Page_Loading, m_window.state().pageData);
    if (!isNewest)
        m_window.startWorkFlow(ShareEnum::RefreshShare, shareArgs());
}

void ShareUpload::shareUploadedFile()
{
    shareArgs()["newFile"] = false;
    shareArgs()["localPath"] = "";
    QJsonObject input = shareArgs();
    input["action"] = KNuvShare::enumToString(ShareEnum::Action_OpenShare);
    m_window.startWorkFlow(ShareEnum::PageSwitchRefresh, input);
}

// The uploader hears nothing of a save dialog that never came up, crashed or was left by Escape.
void ShareUpload::slot_saveDialogLinkEnded(const QWidget *window)
{
    if (!m_isUploading || !m_uploader || window != m_window.dialog()->window())
        return;
    m_uploader->disconnect(this);
    m_uploader->deleteLater();
    slot_uploadDlgClosedForFailed({{"errorMsg", "save dialog ended without a result"}});
}

void ShareUpload::slot_uploadDlgClosedForFailed(const QJsonObject &info)
{
    m_isUploading = false;
    endShowingUploading();
    if (KNuvShareOpenShareWidget *page = openSharePage())
        page->setShareSwitchChecked(false);
    if (!isGeneration(ShareGeneration::Newest))
        return m_progress.closeProgressPage();

    m_window.slot_dcInfoReport(
        "collaborationResult", {}, {},
        {{"result", "error"},
         {"errormessage", info["errorMsg"].toString()},
         {"stage", "upload_flow_stop"},
         {"source", KNuvShare::enumToString(KNuvShare::currentShareSource())}});

    // Nothing else would ever end an invisible window or the loading page.
    const bool isInvisible = m_window.dialog()->size() == QSize(1, 1);
    if (shareArgs().value("shareByCopyLink").toBool() || isInvisible)
        closeWindow();
    else if (isLoadingPageShown())
        m_window.showPage(ShareEnum::Page_Error, {});
}

void ShareUpload::slot_notifyAppSwitchToCloudDoc(const QVariantMap &request)
{
    if (request.isEmpty())
        return;
    KZephUtil::instance()->notifySwitchToCloudDoc(request);
    closeWindow();
}

void ShareUpload::slot_notifyActionsMapForReadMessage(const QMap<QString, QString> &notice)
{
    if (notice["type"] != "notifyFileStateChanged")
        return;
    const QJsonObject item = actionMapData(notice).value("fileStateItemInfo").toObject();
    const int errorCode = item["errorCode"].toInt();
    const QString filePath = item["filePath"].toString();
    const bool isOurDocument =
        !filePath.isEmpty() && QDir::cleanPath(filePath) == QDir::cleanPath(shareArg("filePath"));
    if (errorCode == 0 || !isOurDocument)
        return;

    if (showZephBubble(filePath, errorCode) || errorCode == CloudFull
        || errorCode == CloudFullHandled) {
        m_progress.closeProgressPage();
        closeWindow();
    } else {
        m_progress.showProgressPage({}, 0);
        m_progress.page()->showFailureContent();
    }
}
