/*
 * Carries out the actions the user picks on the share page: sending the document as a file,
 * passing it to a device, revealing it in its folder or opening a page. setWidgetResult() sorts
 * the clicks into exports, sends and plain results that close the window. Sends of a cloud
 * document go through ShareFileState in the newest window, while older ones decide from the cached
 * path alone. Paths that end without a send release the send button, so that the user can try
 * again.
 */
#include "share/windows/jobs/send_actions.h"

#include "core/page_browser.h"
#include "core/paths.h"
#include "core/switches.h"
#include "share/common/toast_data.h"
#include "share/windows/jobs/exports.h"
#include "share/windows/jobs/file_state.h"
#include "utilitywindows/sendfile/send_file_window.h"

#include <ozmlite/app/platform.h>
#include <ozmlite/widgets/draw_helper.h>
#include <pelo/process.h>

#include <QFileInfo>

using namespace KCloudModuleUtil;

namespace {

// Leaves the host time to show its save dialog.
constexpr int closeAfterSaveRequestMs = 250;
constexpr char deviceTransferSource[] = "new_share_panel";

// Some callers put the whole path into "fileName". A bare name would find a namesake in the
// working directory.
QFileInfo documentFile(const QJsonObject &data)
{
    // For example, an existing "C:/docs/a.docx" in "fileName" is used as it stands, while a bare
    // "a.docx" leads to "localPath".
    const QFileInfo named(data["fileName"].toString());
    return named.isAbsolute() && named.exists() ? named : QFileInfo(data["localPath"].toString());
}

ServiceArguments devicePanelArguments(const QVariantMap &transfer)
{
    ServiceArguments arguments;
    for (auto it = transfer.begin(); it != transfer.end(); ++it)
        arguments[it.key()] = it.value().toString();
    // A JSON number can arrive as a double, whose text may take an exponent form such as 1e+07 for
    // 10000000. The size is therefore written out as an integer.
    if (transfer.contains("fileSize"))
        arguments["fileSize"] = QString::number(transfer["fileSize"].toLongLong());
    // Replaces the "true" or "false" that the loop has put there.
    arguments["component"] = transfer["component"].toBool() ? "1" : "0";
    arguments["src"] = deviceTransferSource;
    return arguments;
}

bool reveal(const QString &path)
{
    return pelo::ksafe::exploreTo(ozmlite::toNativeSeparators(path), true);
}

} // namespace

// The two jobs are kept by reference and must live as long as this one; ShareJobs creates and
// abandons them together.
ShareSendActions::ShareSendActions(ShareWindowContext &window, ShareExports &exports,
                                   ShareFileState &fileState)
    : ShareJob(window)
    , m_exports(exports)
    , m_fileState(fileState)
{
    m_closeTimer.setSingleShot(true);
    m_closeTimer.callOnTimeout(this, &ShareSendActions::closeWindow);
}

void ShareSendActions::abandon()
{
    // A pending close must not hit the window once it shows the next document.
    m_closeTimer.stop();
    closeSendFileWindow();
    // Closing covers only a visible window. A hidden one is kept for reuse and has to be deleted
    // here as well.
    if (m_sendFileWindow)
        m_sendFileWindow->deleteLater();
    ShareJob::abandon();
}

void ShareSendActions::setWidgetResult(const QJsonObject &data)
{
    const QString clickType = data["clickType"].toString();
    const bool isNewest = isGeneration(ShareGeneration::Newest);
    // Exports are taken out first, because the test below would treat them as an ordinary result
    // and close the window.
    if (isNewest && ShareExports::isExportClick(clickType))
        return m_exports.startExport(data, clickType);

    // An application that shows the document sends it itself, unless it asks for our window.
    const bool wantsOurWindow =
        isNewest && m_window.state().argumentMap.value("showSendFileWindow").toBool();
    // A "sendFileClick" from a component goes on only in the newest window and with
    // "showSendFileWindow" set. Otherwise the click is stored as the result, before the close, for
    // the caller to act on.
    if (clickType != "sendFileClick" || (isSharedFromComponent() && !wantsOurWindow)) {
        m_window.storeCloseResult(data);
        return closeWindow();
    }

    if (isNewest)
        shareArgs()["sendLocalFileFlow"] = true;
    // Without a file id there is no cloud document to look for, so the local path is all that can
    // be sent.
    if (shareArg("fileId").isEmpty())
        sendLocalFile(shareArg("localPath"));
    else if (isNewest)
        findAndSendCloudFile();
    else
        sendCloudFileFromCache();
}

void ShareSendActions::sendLocalFile(const QString &path)
{
    // With nothing to send, no workflow will start that could give the button back.
    if (path.isEmpty())
        return releaseSendButton();
    m_window.startWorkFlow(ShareEnum::SendCollaRealFile,
                           {{"fileName", shareArg("fileName")},
                            {"action", KNuvShare::enumToString(ShareEnum::SendFromLocal)},
                            {"localPath", path}});
}

void ShareSendActions::findAndSendCloudFile()
{
    if (!canDownload()) {
        showError(QT_TRANSLATE_NOOP("KShareWindows", "Creator close download"), briefToast);
        return releaseSendButton();
    }

    const QString roamingPath = shareArg("roamingFileLocalPath");
    // In this mode an existing local file is sent without asking for its version. The document's
    // own path is tried before the roaming one: if only the roaming file exists, that one is sent.
    if (KZephUtil::instance()->isAutoUploadMode()) {
        for (const QString &path : {shareArg("localPath"), roamingPath}) {
            if (QFileInfo::exists(path))
                return sendLocalFile(path);
        }
    }
    if (!QFileInfo::exists(roamingPath))
        return m_fileState.getCloudFileTargetPath();
    // Stored before the request, because the reply slot falls back to it when the service names no
    // local path.
    shareArgs()["targetPath"] = roamingPath;
    m_fileState.getFileStatus2022(ShareFileState::RequestType::RoamingFile, roamingPath);
}

void ShareSendActions::sendCloudFileFromCache()
{
    const QString cachePath = shareArg("cachePath");
    if (isFileLocallyAvailable(cachePath))
        sendCloudFile(ShareEnum::SendFromCloudWithCache, {{"cachePath", cachePath}});
    else
        sendCloudFile(ShareEnum::SendFromCloudNotCache);
}

void ShareSendActions::doSendFileToMyDevice(const QJsonObject &data)
{
    // Signing in closes the window, so nothing of this window may be used afterwards.
    if (leaveForSignIn("share_sendToMyDevice"))
        return;
    writeHostLog(formatText("<%1#%2> data:%3", logName(__func__), __LINE__, data));

    QVariantMap transfer = deviceTransfer(data);
    // Unsaved changes count in all generations, a newly created file only in the newest.
    const bool needsSaving = data["isDocumentDirty"].toBool()
        || (isGeneration(ShareGeneration::Newest) && data["isNewCreateFile"].toBool());
    QObject *receiver = m_window.receiverObject();
    // Without a receiver nobody can show the save dialog, so the panel opens with the document as
    // it is.
    if (!needsSaving || !receiver) {
        callService("showSendMyDevicePanel", devicePanelArguments(transfer));
        return closeWindow();
    }

    transfer["source"] = deviceTransferSource;
    // The receiver may run a dialog, during which the window can be closed and deleted.
    const QPointer<QObject> self(this);
    // The slot is looked up by its name and argument type, so a mismatch shows up only at run
    // time. The close timer starts in that case too.
    QMetaObject::invokeMethod(receiver, "onShowSaveDlgBySendMyDevice",
                              Q_ARG(const QVariantMap &, transfer));
    // The delay counts from the return of the call, not from its start.
    if (self)
        m_closeTimer.start(closeAfterSaveRequestMs);
}

QVariantMap ShareSendActions::deviceTransfer(const QJsonObject &data) const
{
    const QDialog *dialog = m_window.dialog();
    const bool isNewest = isGeneration(ShareGeneration::Newest);
    // The newest window gives its right corner as the position, older ones the dialog's top left.
    const QPoint position = isNewest ? m_window.rightCornerPos() : dialog->pos();
    QVariantMap transfer{{"posX", position.x()},
                         {"posY", position.y()},
                         {"posWidth", dialog->width()},
                         {"posHeight", dialog->height()},
                         {"component", data["analogPopupStyle"].toBool()}};

    // The newest window names the document in one way, the older one in both.
    const QString fileId = data["fileId"].toString();
    // In the newest window a file id of "12" yields id, name and size but no path, and an empty id
    // yields the path alone. An older window fills in all four.
    if (!isNewest || !fileId.isEmpty()) {
        transfer["fileId"] = fileId;
        transfer["fileName"] = data["fileName"].toString();
        transfer["fileSize"] = data["fileSize"].toVariant();
    }
    if (!isNewest || fileId.isEmpty())
        transfer["filePath"] = documentFile(data).filePath();
    return transfer;
}

void ShareSendActions::openSendFileWindow(const QJsonObject &data, qint64 openCostMs,
                                          bool isFirstCreate)
{
    SendFileDataInfo info;
    info.mergePageData(m_window.state().pageData);
    info.mergeWidgetArgs(shareArgs());
    info.mergeWidgetArgs(data);
    // The assignments from here on override what the merges have set. A missing size converts to
    // 0, and a negative one is raised to 0.
    info.fileSize = std::max<qint64>(shareArgs().value("fileSize").toVariant().toLongLong(), 0);
    info.fileName = data["fileName"].toString();
    if (info.fileName.isEmpty())
        info.fileName = shareArg("fileName");
    info.filePath = data["filePath"].toString();
    info.fileId = shareArg("fileId");
    info.groupId = shareArg("groupId");
    info.fileIcon = KDrawHelper::loadFileIconBySuffix(QFileInfo(info.fileName).suffix());
    // An unknown or missing suffix may have no icon of its own, so the general one stands in.
    if (info.fileIcon.isNull())
        info.fileIcon = KDrawHelper::loadFileIconByType("other");
    info.isFirstCreate = isFirstCreate;
    info.shareAllTime = int(openCostMs);
    info.copyDownloadedFile = true;

    // One window is reused for later sends. The guarded pointer is null again once that window has
    // been deleted, and a new one is then created.
    if (!m_sendFileWindow)
        m_sendFileWindow = new KSendFileWindow(m_window.dialog(), {});
    m_sendFileWindow->updateFileInfo(info);
    m_sendFileWindow->show();
}

bool ShareSendActions::isSendFileWindowVisible() const
{
    return m_sendFileWindow && m_sendFileWindow->isVisible();
}

void ShareSendActions::closeSendFileWindow()
{
    if (isSendFileWindowVisible())
        m_sendFileWindow->close();
}

void ShareSendActions::doToSendPhysicalFilePage(const QJsonObject &data)
{
    const QString path = data["localPath"].toString();
    // A path already stored is kept when the message has no such key, but a key with an empty
    // value overwrites it.
    if (data.contains("localPath"))
        shareArgs()["localPath"] = path;
    m_window.showPage(ShareEnum::Page_SendPhysicalFile,
                      {{"fileInfo", QJsonObject{{"fname", path}}}});
    if (isGeneration(ShareGeneration::Newest)) {
        reveal(path);
        LOG_JOB("%1", path);
    }
}

void ShareSendActions::doOpenFilePath(const QJsonObject &data)
{
    const QFileInfo file = documentFile(data);
    if (!file.exists())
        return showMissingFileToast();
    // Older windows reveal only files: for an existing folder they do nothing and show no message.
    if (!isGeneration(ShareGeneration::Newest)) {
        if (file.isFile())
            reveal(file.filePath());
        return;
    }

    if (file.isFile())
        m_window.slot_dcInfoReport({}, "show", {}, {{"position", data["position"].toString()}});
    const QString target = file.isFile() ? file.filePath() : file.absolutePath();
    const bool isShown = reveal(target);
    if (isSupportBrowseFileDlgTop()) {
        writeHostLog(formatText("<%1#%2>ShareAndCooperation: ShellExecuteW ret:%3",
                                logName(__func__), __LINE__, isShown));
    }
    LOG_JOB("%1", target);
}

void ShareSendActions::openSystemShare(const QJsonObject &data)
{
    if (QFileInfo::exists(data["localPath"].toString()))
        closeWindow();
    else
        showMissingFileToast();
}

void ShareSendActions::showMissingFileToast()
{
    constexpr const char *text =
        QT_TRANSLATE_NOOP("KShareWindows", "The file (folder) does not exist or has been deleted.");
    QJsonObject toast = KNuvShare::toastData(ToastType::Error, windowText(text));
    toast["toastPosInParent"] = true;
    // Sent as page data, not through showToast(), so that the toast can carry its position within
    // the parent.
    m_window.slot_dataChanged(false, {{"out", QJsonObject{{"toast", toast}}}});
}

void ShareSendActions::openInnerUrl(const QJsonObject &data)
{
    const QString text = data["url"].toString();
    // Anything not recognised as a browser address is dropped without a message, and the window
    // stays open.
    if (!isBrowserAddress(text))
        return;
    launchPageBrowser(text.toUtf8());
    closeWindow();
}
