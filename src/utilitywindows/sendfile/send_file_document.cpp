#include "utilitywindows/sendfile/send_file_document.h"

#include "core/conversions.h"
#include "core/log.h"
#include "share/common/file_state_query.h"
#include "zephclient/service_call.h"

#include <ozmlite/app/platform.h>

#include <QFileInfo>

SendFileDocument::SendFileDocument(const SendFileDataInfo &info, QWidget *window)
    : m_info(info)
    , m_download(m_fileJson, window)
{
    connect(&m_download, &SendFileDownload::cached, this, &SendFileDocument::takeCachedFile);
    connect(&m_download, &SendFileDownload::transferred, this,
            &SendFileDocument::doCopyCacheFileToDownLoadDir);
    connect(&m_download, &SendFileDownload::failed, this, [this](const QString &text) {
        m_awaitingFile = false;
        emit downloadFailed(text);
    });
}

QJsonObject SendFileDocument::buildReportFileJson() const
{
    QJsonObject json = m_fileJson;
    json["fileId"] = m_info.fileId;
    json["groupId"] = m_info.groupId;
    for (const char *key : {"link", "fileInfo", "groupInfo"}) {
        const QJsonObject &source =
            m_info.pageData.contains(key) ? m_info.pageData : m_info.widgetArgs;
        json.insert(key, source[key]);
    }
    return json;
}

void SendFileDocument::refreshFileState()
{
    m_fileJson["fileId"] = m_info.fileId;
    m_fileJson["localPath"] = m_info.filePath;
    m_diskRequestId.clear();
    emit changed();
    // Downloads may itself lie in the sync folder; checking our copy would only lead to another.
    if (!holdsOwnCopy() && ozmlite::checkIsCloudFile(m_info.filePath))
        queryFileOnNUVDisk();
}

void SendFileDocument::useFile(const QString &path)
{
    m_awaitingFile = false;
    m_info.filePath = path;
    refreshFileState();
}

bool SendFileDocument::holdsOwnCopy() const
{
    return m_info.filePath == m_ownCopyPath && QFile::exists(m_ownCopyPath);
}

void SendFileDocument::queryFileState()
{
    m_awaitingFile = true;
    const QString requestId =
        KNuvShare::queryFileState({m_info.fileId}, this, "slot_queryFileState");
    LOG_PLAIN("requestId is %1", requestId);
}

void SendFileDocument::slot_queryFileState(bool ok, const QString &requestId,
                                           const ZephIpcResult &result)
{
    LOG_PLAIN("query file state bOk is %1, requestId is %2", ok, requestId);
    const QString file =
        KCloudModuleUtil::formatText("fileId is %1, groupId is %2, fileName is %3", m_info.fileId,
                                     m_info.groupId, m_info.fileName);
    const ServiceReply reply(ok, result);
    if (!reply.succeeded()) {
        LOG_PLAIN("query file state failed, start download file, %1", file);
        return m_download.start(m_info);
    }

    const auto cached = KNuvShare::cachedFile(reply, m_info.fileId);
    if (!cached) {
        m_awaitingFile = false;
        return;
    }
    LOG_PLAIN("cache file path is %1", cached->path);
    if (!cached->holdsContent()) {
        LOG_PLAIN("cachefile is empty, start download file, %1", file);
        downloadCopy();
    } else if (cached->path != m_info.filePath) {
        m_info.fileName = QFileInfo(cached->path).fileName();
        useFile(cached->path);
    } else {
        m_awaitingFile = false;
    }
}

void SendFileDocument::queryFileOnNUVDisk()
{
    m_diskRequestId = callServiceOrFail("queryFileOnNUVCloudDisk", {{"filePath", m_info.filePath}},
                                        this, "slot_queryFileOnNUVCloudDisk");
    LOG_PLAIN("requestId is %1", m_diskRequestId);
}

void SendFileDocument::slot_queryFileOnNUVCloudDisk(bool ok, const QString &requestId,
                                                    const ZephIpcResult &result)
{
    // The path may have changed while this reply was under way.
    if (requestId != m_diskRequestId)
        return;

    const ServiceReply reply(ok, result);
    if (!reply.succeeded()) {
        return LOG_PLAIN("Unable to call `queryFileOnNUVCloudDisk`, bOk: %1, result.state: %2", ok,
                         reply.state());
    }
    const bool exists = reply.value("fileOnNUVCloudDisk") == "true";
    LOG_PLAIN("requestId: %1, `%2` exists in cloud disk: %3", requestId, m_info.filePath, exists);
    if (!exists)
        downloadCopy();
}

void SendFileDocument::downloadCopy()
{
    m_awaitingFile = true;
    m_info.copyDownloadedFile = true;
    m_download.start(m_info);
}

void SendFileDocument::takeCachedFile(const QString &cachePath)
{
    if (m_info.copyDownloadedFile)
        doCopyCacheFileToDownLoadDir(cachePath);
    else
        useFile(cachePath);
}

void SendFileDocument::doCopyCacheFileToDownLoadDir(const QString &cachePath)
{
    if (KNuvShare::plainFileName(m_info.fileName).isEmpty()) {
        m_awaitingFile = false;
        return LOG_PLAIN("copy file failed, fileName is empty");
    }

    m_copying = true;
    emit changed();
    KNuvShare::copyToDownloadsInBackground(
        cachePath, m_info.fileName, this,
        [this, cachePath](const KNuvShare::DownloadsCopy &copy) { takeCopy(cachePath, copy); });
}

void SendFileDocument::takeCopy(const QString &cachePath, const KNuvShare::DownloadsCopy &copy)
{
    m_copying = false;
    m_awaitingFile = false;
    LOG_PLAIN("copy file result is %1, cachefile is %2, copyfile is %3, retry times is %4",
              copy.succeeded, cachePath, copy.path, copy.namesTried);
    if (!copy.succeeded)
        return emit changed();
    m_ownCopyPath = copy.path;
    useFile(copy.path);
}

void SendFileDocument::requestCloudFileInfo(const FileInfoCallback &callback)
{
    nuv::zeph::GetCloudFileInfoArg request;
    request.groudId = KCloudModuleUtil::qStringToStdString(m_info.groupId);
    request.fileId = KCloudModuleUtil::qStringToStdString(m_info.fileId);
    request.__set_cacheOnly(true);
    request.__set_subFileInfo(false);
    m_fileInfoCallbacks.insert(
        sendRequestOrFail("getCloudFileInfo", request, this, "slot_getCloudFileInfo"), callback);
}

void SendFileDocument::slot_getCloudFileInfo(bool ok, const QString &requestId,
                                             const GetCloudFileInfoResult &result)
{
    if (ServiceReply(ok, result).succeeded())
        takeCloudFileInfo(result);
    if (const FileInfoCallback callback = m_fileInfoCallbacks.take(requestId))
        callback(ok, result);
}

void SendFileDocument::takeCloudFileInfo(const GetCloudFileInfoResult &file)
{
    const bool lacksSize = m_info.fileSize == 0 && !m_info.fileId.isEmpty();
    // A size below 0 is nonsense, and stays "not known yet" rather than billions of gigabytes.
    if (lacksSize)
        m_info.fileSize = quint64(qMax<qint64>(file.size, 0));

    const QString path = KCloudModuleUtil::stdStringToQString(file.localPath);
    if (!path.isEmpty() && path != m_info.filePath && !holdsOwnCopy())
        useFile(path);
    else if (lacksSize)
        refreshFileState();
}
