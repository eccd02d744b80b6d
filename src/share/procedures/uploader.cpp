/*
 * Brings a document into the cloud and reports where it ended up. start() either uploads at once,
 * asks the user through the save dialog, or finishes without an upload. An upload is followed by
 * polling, with one pair of calls for files in the sync folders and another for the rest, until
 * the file has a cloud id, fails or falls silent. All routes meet in end(), which lets just one of
 * them report and then schedules the object's deletion. A finished signal is no proof of success:
 * after a failure it carries the file data as known so far.
 */
#include "share/procedures/uploader.h"

#include "core/conversions.h"
#include "core/file_types.h"
#include "core/log.h"
#include "core/switches.h"
#include "share/procedures/transfer_requests.h"
#include "widgetservice/modal/window_modal.h"
#include "zephclient/service_call.h"
#include "zephclient/service_reply.h"

#include <ozmlite/app/file_filter.h>
#include <pelo/settings.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

using namespace KCloudModuleUtil;

namespace {

// About 20 polls fit into overTimeMs, so a single lost answer does not end the wait.
constexpr int pollIntervalMs = 500;
// How long the service may go without saying that the upload goes on. An upload may take any
// time: only a service that has stopped telling of it is given up.
constexpr int overTimeMs = 10000;
constexpr int modalConnectTimeoutMs = 3000;

// Values of "status" in the answer to getRoamingFileStateEx. Any other value just leaves the
// polling on.
enum RoamingStatus { RoamingUploaded = 1, RoamingFailed = 2, RoamingUploading = 4 };

// What the application that shows the document wants the save dialog to know.
void addCallerParameters(QJsonObject &parameters, const QJsonObject &extData,
                         const QString &connectName)
{
    // The value may be an object or its JSON text; the dialog gets it as text in both cases.
    constexpr char sourceKey[] = "CommonUploadToCloudSource";
    if (extData.contains(sourceKey)) {
        const QJsonValue value = extData[sourceKey];
        QJsonObject source =
            value.isObject() ? value.toObject() : stringToJsonObject(value.toString());
        // A connection name that the caller has set itself is kept.
        if (!connectName.isEmpty() && !source.contains("connectName"))
            source["connectName"] = connectName;
        const QString entry = source.value("ozmBizEntSource").toVariant().toString();
        parameters[sourceKey] = jsonObjectToString(source);
        parameters["ozmBizEntSource"] = entry.isEmpty() ? "share.outside.0" : entry;
    }
    if (extData.contains("Action"))
        parameters["Action"] = extData["Action"].toVariant().toString();
}

} // namespace

KNuvShareUploader::KNuvShareUploader(QObject *parent, QWidget *owner, const QJsonObject &fileInfo,
                                     const QSize &size)
    : QObject(parent)
    , m_size(size)
    , m_file(ShareUploadFileInfo::fromJson(fileInfo))
    , m_owner(owner)
{
    // Both timers are only set up here. The upload routes start them, and the save dialog runs
    // without either.
    m_pollTimer.setInterval(pollIntervalMs);
    m_pollTimer.callOnTimeout(this, &KNuvShareUploader::slot_getFileStatusTimeout);
    m_overTimeTimer.setSingleShot(true);
    m_overTimeTimer.setInterval(overTimeMs);
    m_overTimeTimer.callOnTimeout(this, &KNuvShareUploader::slot_getFileStatusOverTimeout);
}

void KNuvShareUploader::start()
{
    if (m_hasEnded)
        return;
    // These files are uploaded without asking. A new file is left out even in automatic mode,
    // unless it is a PDF.
    if ((KZephUtil::instance()->isAutoUploadMode() && !m_file.newFile)
        || isPdfFile(m_file.filePath))
        return startUpload();
    // Nothing is uploaded here; the listeners still get the finished signal, with the data that
    // was passed in.
    if (!isManualUploadEnabled() || m_file.sharePageType == "sendPhone")
        return finish();

    // A missing file counts as a new document only for the known document applications. For others
    // the dialog is opened as for an existing file.
    const bool isNew = !QFile::exists(m_file.filePath) && isDocumentAppName(m_file.appName);
    showSaveToCloudDlg(isNew ? SaveDialogType::NewDocument : SaveDialogType::ExistingFile);
}

// Compares the part before the first colon, ignoring case: "NUV:2" is tested as "NUV" and matches
// "nuv".
bool KNuvShareUploader::isDocumentAppName(const QString &appName)
{
    static const QStringList documentApps = {"nuv", "qz", "vyp"};
    return documentApps.contains(appName.section(':', 0, 0), Qt::CaseInsensitive);
}

// The setting is read at the first call and kept for the life of the process, so a later change
// has no effect until a restart.
bool KNuvShareUploader::isManualUploadEnabled()
{
    static const bool isEnabled =
        pelo::KPluginsSettings().value("knewshare/enableManualUpload", true).toBool();
    return isEnabled;
}

void KNuvShareUploader::startUpload()
{
    if (KZephUtil::instance()->isRoamingFilePath(m_file.filePath)) {
        constexpr char slot[] = "slot_uploadCloudFile";
        const QString requestId = KZephUtil::instance()->callZephServiceAsyncWithList(
            "wakupUpload", {m_file.filePath, "true"}, this, slot);
        ensureReply(requestId, this, slot);
        // Each poll here may go unanswered for as long as the service's deadline, and only a
        // sixth failure would end the wait, so every window gives up on a silent service.
        m_overTimeTimer.start();
        return;
    }

    // The service is given the application type by suffix, with "nuv" for suffixes that have none.
    const QString appType = ozmlite::getAppNameBySuffix(QFileInfo(m_file.filePath).suffix());
    const ServiceArguments arguments = {
        {"filePath", m_file.filePath},
        {"operation", "open"},
        {"appType", appType.isEmpty() ? "nuv" : appType},
        {"hideOnRecent", "false"},
        {"transferSource", "share"},
        {"fileName", m_file.fileName},
        {"appName",
         m_file.appName.isEmpty() ? QCoreApplication::applicationName() : m_file.appName},
    };
    callServiceOrFail("uploadRoamingFile", arguments, this, "slot_uploadRoamingFile");
    // Without this mode the timer stays off and the wait has no time limit: it ends by a status or
    // by too many failures.
    if (isShareCoopV2())
        m_overTimeTimer.start();
}

void KNuvShareUploader::slot_uploadCloudFile(bool ok, const QString &, const KRpcResponse &result)
{
    pollOrFinish(ok && result.values["ResultCode"].toInt() == 0);
}

// If the service does not confirm that the local file exists, there is no upload to wait for, and
// the uploader finishes at once.
void KNuvShareUploader::slot_uploadRoamingFile(bool ok, const QString &,
                                               const ZephIpcResult &result)
{
    const ServiceReply reply(ok, result);
    pollOrFinish(reply.succeeded() && reply.value("bLocalFileExists") == "true");
}

// A reply may arrive after the end. It must not start the timer again, and finish() then does
// nothing.
void KNuvShareUploader::pollOrFinish(bool uploadStarted)
{
    if (uploadStarted && !m_hasEnded)
        m_pollTimer.start();
    else
        finish();
}

// Tests the path in the same way as startUpload(), so the state is asked with the call that
// belongs to the kind of upload started.
void KNuvShareUploader::slot_getFileStatusTimeout()
{
    if (KZephUtil::instance()->isRoamingFilePath(m_file.filePath))
        requestFileState();
    else
        requestRoamingFileState();
}

void KNuvShareUploader::slot_getFileStatusOverTimeout()
{
    LOG_SHARE("no word of the upload of %1 for %2 ms", m_file.filePath, overTimeMs);
    finish();
}

void KNuvShareUploader::requestFileState()
{
    sendRequestOrFail("getFileStateEx", KNuvShare::fileStateRequest(m_file.filePath), this,
                      "slot_getFileStateResult");
}

void KNuvShareUploader::slot_getFileStateResult(bool ok, const QString &,
                                                const GetFileStateExResult &result)
{
    // Polls overlap when the service is slow, so replies may follow the one that ended them.
    if (!m_pollTimer.isActive())
        return;
    // The result of takeFailure() does not matter here: either it has finished the uploader, or
    // the next tick of the timer is the retry.
    if (!ServiceReply(ok, result).succeeded()) {
        takeFailure();
        return;
    }
    if (result.items.empty())
        return;

    // The request names a single file, so the last entry is as good as any.
    const nuv::zeph::FileStateItem &item = result.items.rbegin()->second;
    // Word of progress starts the limit afresh: if it comes 9 s into the wait, the wait may last
    // until 19 s. Other states let the limit run on.
    if (item.uploadState == KNuvShare::Uploading && m_overTimeTimer.isActive())
        m_overTimeTimer.start();
    // The state can be Uploaded before the id is known, so without an id the polling goes on.
    if (item.uploadState == KNuvShare::Uploaded && !item.fileId.empty()) {
        m_file.fileId = stdStringToQString(item.fileId);
        m_file.groupId = stdStringToQString(item.groupId);
        finish();
    }
}

void KNuvShareUploader::requestRoamingFileState()
{
    // Despite its name, "processId" carries the thread's id here.
    const ServiceArguments arguments = {
        {"filePath", m_file.filePath},
        {"processId", QString::number(quintptr(QThread::currentThreadId()))},
        {"updateNewVersion", "false"},
        {"ignoreDown", "false"},
    };
    callServiceOrFail("getRoamingFileStateEx", arguments, this, "onGetRoamingFileStateEx");
}

void KNuvShareUploader::onGetRoamingFileStateEx(bool ok, const QString &,
                                                const ZephIpcResult &result)
{
    const ServiceReply reply(ok, result);
    if (!m_pollTimer.isActive())
        return;
    // A refusal may pass while the upload gets going; a service that cannot be reached any more
    // takes the upload with it.
    if (!reply.delivered()) {
        takeFailure();
        return;
    }
    if (!reply.succeeded())
        return;

    // Just as with getFileStateEx, only an upload that is under way extends the limit, and
    // "uploaded" without a file id means polling further.
    const int status = reply.value("status").toInt();
    // Every window ends here: the older ones have no time limit, and would poll for ever.
    if (status == RoamingFailed) {
        finish();
    } else if (status == RoamingUploading) {
        // QTimer counts on the monotonic clock, so a change of the wall clock cannot end the wait.
        if (m_overTimeTimer.isActive())
            m_overTimeTimer.start();
    } else if (status == RoamingUploaded && !reply.value("fileId").isEmpty()) {
        // Stopped before the next request, so that overlapping poll replies return at the check
        // above and the file's details are requested once. It also lifts the time limit from that
        // request.
        stopWaiting();
        requestCloudFileInfo(reply.value("fileId"), reply.value("groupId"));
    }
}

void KNuvShareUploader::requestCloudFileInfo(const QString &fileId, const QString &groupId)
{
    nuv::zeph::GetCloudFileInfoArg request;
    request.groudId = qStringToStdString(groupId);
    request.fileId = qStringToStdString(fileId);
    sendRequestOrFail("getCloudFileInfo", request, this, "onGetFileInfo");
}

// Last step for files outside the sync folders. If the details fail to come while failures are
// still allowed, or come without an id, the user gets the save dialog instead.
void KNuvShareUploader::onGetFileInfo(bool ok, const QString &,
                                      const GetCloudFileInfoResult &result)
{
    const bool succeeded = ServiceReply(ok, result).succeeded();
    // The order matters: takeFailure() must count only failed replies. When it returns false it
    // has already finished the uploader, so no dialog may follow.
    if (m_hasEnded || (!succeeded && !takeFailure()))
        return;
    if (!succeeded || result.id.empty())
        return showSaveToCloudDlg(SaveDialogType::ExistingFile);

    m_file.fileId = stdStringToQString(result.id);
    m_file.groupId = stdStringToQString(result.groupId);
    m_file.fileSize = result.size;
    if (!result.name.empty())
        m_file.fileName = stdStringToQString(result.name);
    // A document shared from a local path keeps that path; others take the one that the service
    // reports.
    if (!m_file.shareFromLocal)
        m_file.filePath = stdStringToQString(result.localPath);
    finish();
}

// Counts failures over the whole upload, from the polls and from the details request together;
// good replies in between do not reset the count. With one left, the first failure returns true
// and the next one finishes the uploader.
bool KNuvShareUploader::takeFailure()
{
    if (m_failuresLeft-- > 0)
        return true;
    LOG_SHARE("one failed reply too many about the upload of %1", m_file.filePath);
    finish();
    return false;
}

void KNuvShareUploader::showSaveToCloudDlg(SaveDialogType type)
{
    QString connectName;
    // The server has to start before the parameters are built, because they carry the connection
    // name. Without an owner the name stays empty and is left out of them.
    if (m_owner) {
        KWindowModal::instance()->startServer(m_owner, connectName, this,
                                              "onUploadLocalFileFinished", modalConnectTimeoutMs,
                                              true, true);
    }
    const ServiceArguments arguments = {
        {"userId", KZephUtil::instance()->getUserId()},
        {"fileId", m_file.fileId},
        {"groupId", m_file.groupId},
        {"filePath", m_file.filePath},
        {"type", QString::number(int(type))},
        {"version", "1"},
        {"base64Result", "true"},
        {"extraParamStr", jsonObjectToString(saveDialogParameters(type, connectName))},
    };
    // Sent without a receiver: the outcome comes through the modal server to
    // onUploadLocalFileFinished(), whenever the user is done.
    callService("showSaveToCloudDlg", arguments);
}

QJsonObject KNuvShareUploader::saveDialogParameters(SaveDialogType type,
                                                    const QString &connectName) const
{
    QJsonObject parameters = {
        {"title", tr("Please save the document to NUV Cloud Space")},
        {"subTitle",
         tr("Documents saved to the cloud can create document links, share them with others or "
            "edit them together.")},
        {"appName", m_file.appName},
        {"appTabId", m_file.tabId},
        {"fileName", QFileInfo(m_file.filePath).fileName()},
        {"uploadText",
         tr("After uploading, you can open the cloud document and share it with others or edit it "
            "together.")},
        {"autoRename", "false"},
        {"uploadSuccessAction", isSyncAssistMode() ? "OpenSyncDocument" : ""},
        {"report_function",
         type == SaveDialogType::NewDocument ? "newfile_share" : "noncloud_share"},
        {"report_click_source", m_file.appName.isEmpty() ? "share" : "share:" + m_file.appName},
    };
    // The dialog finds the name here and, if the caller passed a source without one, inside that
    // source too.
    if (!connectName.isEmpty())
        parameters["connectName"] = connectName;
    if (isSyncAssistMode())
        parameters["subVersion23"] = true;
    addCallerParameters(parameters, stringToJsonObject(m_file.extData), connectName);
    return parameters;
}

// Takes the dialog's outcome, a JSON object in Base64 as asked for with "base64Result". end()
// comes first, so a late second result is ignored.
void KNuvShareUploader::onUploadLocalFileFinished(const QString &result)
{
    if (!end())
        return;
    const QJsonObject answer =
        stringToJsonObject(QString::fromUtf8(QByteArray::fromBase64(result.toUtf8())));
    const QString fileId = answer["fileId"].toString();
    // Success needs a result of 0, a file id and a path. A missing "result" converts to 0, so the
    // other two decide then.
    if (answer["result"].toVariant().toInt() != 0 || fileId.isEmpty()
        || answer["filePath"].toString().isEmpty()) {
        emit sig_closedWithoutUploadSuccess(answer);
        return;
    }

    // The application is told to move to the cloud document only if it has a real local file open
    // to move from.
    if (!isSyncAssistMode() && QFile::exists(m_file.filePath)
        && isDocumentAppName(m_file.appName)) {
        // The window closes in answer to this, and may take us with it.
        const QPointer<QObject> self(this);
        notifyAppSwitchToCloudDoc(m_file.filePath, fileId, answer["cachePath"].toString());
        if (!self)
            return;
    }

    // m_file changes only now, because the notification above needs the old local path. Empty
    // names and paths in the answer leave the old values in place.
    m_file.fileId = fileId;
    m_file.groupId = answer["groupId"].toString();
    if (const QString fileName = answer["fileName"].toString(); !fileName.isEmpty())
        m_file.fileName = fileName;
    if (const QString cloudPath = answer["cloudPath"].toString(); !cloudPath.isEmpty())
        m_file.filePath = cloudPath;
    emit sigFileUploadFinished(m_file.toJson(), m_size);
}

void KNuvShareUploader::notifyAppSwitchToCloudDoc(const QString &filePath, const QString &fileId,
                                                  const QString &cachePath)
{
    emit sig_notifyAppSwitchToCloudDoc({{"tabId", m_file.tabId},
                                        {"filePath", filePath},
                                        {"cachePath", cachePath},
                                        {"fileId", fileId},
                                        {"appName", m_file.appName}});
}

void KNuvShareUploader::stopWaiting()
{
    // An inactive poll timer is also the sign by which the state slots recognise late replies and
    // drop them.
    m_pollTimer.stop();
    m_overTimeTimer.stop();
}

// Returns true to the first caller only. Deletion is deferred, so that caller can still read the
// members and emit its signal.
bool KNuvShareUploader::end()
{
    if (std::exchange(m_hasEnded, true))
        return false;
    stopWaiting();
    deleteLater();
    return true;
}

void KNuvShareUploader::finish()
{
    if (end())
        emit sigFileUploadFinished(m_file.toJson(), m_size);
}
