#include "share/workflows/send_colla_real_file_workflow.h"

#include "core/conversions.h"
#include "core/log.h"
#include "core/paths.h"
#include "core/switches.h"
#include "share/common/downloads_copy.h"
#include "share/common/file_state_query.h"
#include "share/common/share_options.h"
#include "share/common/toast_data.h"
#include "share/workflows/workflow_output.h"

#include <ozmlite/app/access_manager.h>
#include <ozmlite/app/platform.h>
#include <pelo/process.h>
#include <pelo/product.h>

#include <QFileInfo>

using namespace WorkFlowOutput;
using KCloudModuleUtil::isSupportSendFileWindow;
using KNuvShare::enumToString;
using WorkFlow = KNuvShareSendCollaRealFileWorkFlow;

namespace {

QJsonObject sendFileWindowAction(const QString &fileName, const QString &filePath)
{
    return nextAction(ShareEnum::Action_OpenSendFileWindow,
                      {{"fileName", fileName}, {"filePath", filePath}});
}

// Holds write access to Downloads for as long as a copy may still be told of.
class DownloadsAccess
{
public:
    DownloadsAccess()
        : m_granted(GetAccessManager()->requestAccess(m_folder, true, KAccessManager::Write, true))
    {
    }
    ~DownloadsAccess() { GetAccessManager()->releaseAccess(m_folder); }
    DownloadsAccess(const DownloadsAccess &) = delete;
    DownloadsAccess &operator=(const DownloadsAccess &) = delete;

    bool isGranted() const { return m_granted; }

private:
    const QString m_folder = KNuvShare::downloadsFolder();
    const bool m_granted;
};

} // namespace

WorkFlow::KNuvShareSendCollaRealFileWorkFlow(QObject *parent)
    : KNuvShareWorkFlowBase(ShareEnum::SendCollaRealFile, parent)
{
}

void WorkFlow::doWorkFlow()
{
    const auto source = KNuvShare::stringToEnum<ShareEnum::SourceFileType>(textParam("action"));
    switch (source) {
    case ShareEnum::SendFromLocal:
        return doOpenLocalFileLocation(textParam("fileName"), textParam("localPath"),
                                       "local_file_directory");
    case ShareEnum::SendFromCloudNotCache:
    case ShareEnum::SendFromCloudWithCache:
        // In drive mode a file that exists may be a mere placeholder.
        if (isSupportSendFileWindow() && pelo::product::isWin10NuvDriveModeOn())
            return queryFileState({textParam("fileId")});
        if (source == ShareEnum::SendFromCloudWithCache && QFile::exists(textParam("cachePath")))
            return doCopyCacheFileToDownLoadDir();
        return doDownloadCloudFile();
    case ShareEnum::SendFromCloudNUVCloudDisk:
        return doOpenCloudFileFromNUVCloudDisk();
    case ShareEnum::UnKnowFileType:
        break;
    }
}

void WorkFlow::doOpenLocalFileLocation(const QString &fileName, const QString &filePath,
                                       const QString &position)
{
    insertAll(m_params,
              {{"action", enumToString(ShareEnum::SendFile)},
               {"localPath", filePath},
               {"fileName", fileName},
               {"newFile", false},
               {"position", position}});
    if (isSupportSendFileWindow())
        return openSendFileWindow(fileName, filePath);

    m_params["nextAction"] = enumToString(KNuvShare::isSupportSendPhysicalFilePage()
                                              ? ShareEnum::Action_ToSendPhysicalFilePage
                                              : ShareEnum::Action_openFilePathAndClose);
    startStep(ShareEnum::SendFile, &WorkFlow::slot_sendFileFinished);
    LOG_SHARE("%1", fileName);
}

void WorkFlow::openSendFileWindow(const QString &fileName, const QString &filePath)
{
    m_params["out"] = sendFileWindowAction(fileName, filePath);
    emit sig_dataChanged(false, m_params);
}

void WorkFlow::doDownloadCloudFile()
{
    // The window has just had the document downloaded. A service that still finds no usable copy
    // would have it downloaded again after every download.
    if (m_params["followsDownload"].toBool()) {
        LOG_SHARE("no usable copy after the download, fileid %1", textParam("fileId"));
        return failSend(tr("File download failed"));
    }
    m_params["newFile"] = false;
    startStep(ShareEnum::SendCollaRealFileLogic, &WorkFlow::slot_sendFileFinished);
    LOG_SHARE("%1", textParam("fileName"));
}

void KNuvShareSendCollaRealFileWorkFlow::doCopyCacheFileToDownLoadDir()
{
    const QString name = KNuvShare::plainFileName(textParam("fileName"));
    auto access = std::make_shared<DownloadsAccess>();
    if (!access->isGranted() || name.isEmpty())
        return takeCopy(name, {});
    KNuvShare::copyToDownloadsInBackground(
        textParam("cachePath"), name, this,
        [this, name, access](const KNuvShare::DownloadsCopy &copy) { takeCopy(name, copy); });
}

void WorkFlow::takeCopy(const QString &name, const KNuvShare::DownloadsCopy &copy)
{
    if (copy.succeeded) {
        doOpenLocalFileLocation(name, copy.path, "download_directory");
        return LOG_SHARE("%1", QFileInfo(name).completeBaseName());
    }

    failSend(tr("Download directory failed to save the file. Please check the permissions of the "
                "download directory folder"));
}

void WorkFlow::failSend(const QString &text)
{
    emit sig_dataChanged(
        false, onlyData(nextAction(ShareEnum::Action_UpdateSendFileBtnStatus, {{"status", true}})));
    QJsonObject toast = KNuvShare::toastData(ToastType::Error, text);
    toast["toastPosInParent"] = true;
    emit sig_dataChanged(false, onlyData({{"toast", toast}}));
}

void WorkFlow::doOpenCloudFileFromNUVCloudDisk()
{
    const QString path = textParam("syncFilePath");
    if (!QFileInfo(path).isFile())
        return doCopyCacheFileToDownLoadDir();
    if (isSupportSendFileWindow()) {
        emit sig_dataChanged(false, onlyData(sendFileWindowAction(textParam("fileName"), path)));
        return;
    }

    emit sig_dcInfoReport({}, "show", {}, {{"position", "cloud_node"}});
    const bool isShown = pelo::ksafe::exploreTo(ozmlite::toNativeSeparators(path),
                                                KCloudModuleUtil::isSupportBrowseFileDlgTop());
    LOG_SHARE("explore to %1, ret is %2", path, isShown);
    emit sig_dataChanged(false, onlyData(nextAction(ShareEnum::Action_PageClose)));
}

void WorkFlow::queryFileState(const QStringList &fileIds)
{
    const QString requestId = KNuvShare::queryFileState(fileIds, this, "slot_queryFileState");
    LOG_SHARE("requestId is %1", requestId);
}

void WorkFlow::slot_queryFileState(bool ok, const QString &requestId, const ZephIpcResult &result)
{
    const ServiceReply reply(ok, result);
    LOG_SHARE("result bOk is %1, requestId is %2, resultState is %3", ok, requestId, reply.state());
    if (!reply.succeeded())
        return doDownloadCloudFile();

    // A reply that does not mention the file says nothing about a local copy either; stopping
    // here would leave the send button waiting for ever.
    const auto cached = KNuvShare::cachedFile(reply, textParam("fileId"));
    if (cached && cached->holdsContent())
        openSendFileWindow(QFileInfo(cached->path).fileName(), cached->path);
    else
        doDownloadCloudFile();
}

void WorkFlow::slot_sendFileFinished(bool ok, const QString &result)
{
    m_out = KCloudModuleUtil::stringToJsonObject(result);
    QString cachePath = dataOf(m_out).value("cachePath").toString();
    // The cached copy must stand in neither for a refused download nor for the copy in Downloads.
    const bool isAcceptedDownload =
        ok && m_out.value("action") == enumToString(ShareEnum::SendCollaRealFileLogic);
    if (cachePath.isEmpty() && isAcceptedDownload) {
        if (KCloudModuleUtil::isFileLocallyAvailable(textParam("cachePath")))
            cachePath = textParam("cachePath");
        LOG_SHARE("%1", textParam("fileId"));
    }

    if (cachePath.isEmpty()) {
        recordLastContext(m_out);
        LOG_SHARE("cachePath.isEmpty()");
        const QJsonObject restoreButton = dataOf(m_out).value("restoreButton").toObject();
        emit sig_dataChanged(ok, m_out);
        if (!ok)
            emit sig_dataChanged(false, onlyData(restoreButton));
    } else if (m_params.contains("fileOnNUVCloudDisk")) {
        LOG_SHARE("fileOnNUVCloudDisk");
        m_params["syncFilePath"] = cachePath;
        doOpenCloudFileFromNUVCloudDisk();
    } else {
        addData(m_out,
                nextAction(ShareEnum::Action_QueryFileOnNUVCloudDisk, {{"cachePath", cachePath}}));
        emit sig_dataChanged(true, m_out);
        LOG_SHARE("fileNotOnNUVCloudDisk");
    }
}
