/*
 * Looks for a usable copy of the cloud document through a chain of service queries and ends by
 * starting the send workflow. Each reply slot first passes through acceptReply, then either asks
 * the next question or finishes in sendFromSyncFolder or sendFromCloud. Paths and the cloud disk
 * answer travel between replies in the share arguments, so a later step depends on what an earlier
 * one stored there. m_followsDownload marks a search made after a download and is cleared at each
 * of these endings, so it can't leak into the next send.
 */
#include "share/windows/jobs/file_state.h"

#include "core/conversions.h"
#include "core/paths.h"
#include "core/switches.h"
#include "share/common/share_options.h"
#include "zephclient/service_reply.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace KCloudModuleUtil;

namespace {

// One file was asked about, so one item is expected.
nuv::zeph::FileStatusItem2022 statusOf(const GetFileStatusResult2022 &result)
{
    // An empty reply gives a default item, because rbegin() of an empty container must not be
    // dereferenced. Should there be several items, the one with the last key counts.
    return result.items.empty() ? nuv::zeph::FileStatusItem2022() : result.items.rbegin()->second;
}

bool isOutdated(const nuv::zeph::FileStatusItem2022 &status)
{
    // A new version counts only when the item's own code is 0. With hasNewVersion true and code 5,
    // the copy is treated as current.
    return status.hasNewVersion && status.code == 0;
}

} // namespace

bool ShareFileState::acceptReply(const QString &requestId, bool succeeded)
{
    // A stale reply leaves everything as it is: the flag and the send button now belong to the
    // newer request.
    if (!isAwaited(requestId))
        return false;
    // No further step follows a failed reply, so the search has to tidy up here. Otherwise the
    // send button would stay disabled and the flag would affect a later search.
    if (!succeeded) {
        m_followsDownload = false;
        releaseSendButton();
    }
    return succeeded;
}

void ShareFileState::getCloudFileTargetPath()
{
    // An earlier search after a download may still be waiting for its reply. Its flag must not
    // turn this ordinary search's request for a download into a failure.
    m_followsDownload = false;
    ask("getCloudFileTargetPath",
        {{"fileName", shareArg("fileName")}, {"fileId", shareArg("fileId")}},
        "slot_getCloudFileTargetPath");
}

void ShareFileState::findDownloadedFile()
{
    getCloudFileTargetPath();
    // Set after the call, since getCloudFileTargetPath() clears the flag.
    m_followsDownload = true;
}

void ShareFileState::slot_getCloudFileTargetPath(bool ok, const QString &requestId,
                                                 const ZephIpcResult &result)
{
    if (!acceptReply(requestId, ok))
        return;
    const ServiceReply reply(ok, result);
    const QString targetPath = reply.value("targetPath");
    const QString syncFilePath = reply.value("syncFilePath");
    const QString onDisk = reply.value("fileOnNUVCloudDisk");
    LOG_JOB("%1", requestId);
    LOG_JOB("fileOnNUVCloudDisk %1", onDisk);
    // Both paths are stored even when empty, which replaces those of a previous search. The slots
    // for the open state and the file status read them back.
    shareArgs()["cachePath"] = targetPath;
    shareArgs()["syncFilePath"] = syncFilePath;

    // The short cut needs all three: on the cloud disk, inside the local sync folder, and a sync
    // file that really exists. The service's flags are texts, so anything but exactly "true"
    // counts as no.
    if (onDisk == "true" && reply.value("isLocalSyncFolderSubPath") == "true"
        && QFileInfo::exists(syncFilePath)) {
        LOG_JOB("isLocalSyncFolderSubPath fileid %1", shareArg("fileId"));
        QJsonObject input;
        if (isSupportSendFileWindow())
            input["fileName"] = shareArg("fileName");
        return sendFromSyncFolder(targetPath, input);
    }

    // An empty text means that the service gave no answer. Only "true" or "false" is remembered;
    // after an empty one, useRememberedDiskAnswer() still returns false unless an earlier answer
    // was stored, and the question is asked separately.
    if (!onDisk.isEmpty()) {
        shareArgs()["fileOnNUVCloudDisk"] = onDisk;
        shareArgs()["hadQueryFileOnNUVCloudDisk"] = true;
    }
    // The order matters: without a local copy there is nothing to send or to ask about, so the
    // document is requested as not cached. Where the physical file page is supported, the copy is
    // sent without further queries. Otherwise the open state is asked for, preferably by the sync
    // path.
    if (!isFileLocallyAvailable(targetPath))
        sendFromCloud(ShareEnum::SendFromCloudNotCache);
    else if (KNuvShare::isSupportSendPhysicalFilePage())
        sendFromCloud(ShareEnum::SendFromCloudNUVCloudDisk, {{"cachePath", targetPath}});
    else
        queryCloudFileIsOpenInComponent(syncFilePath.isEmpty() ? targetPath : syncFilePath);
}

void ShareFileState::queryCloudFileIsOpenInComponent(const QString &filePath)
{
    ask("queryCloudFileIsOpenInComponent", {{"filePath", filePath}},
        "slot_queryCloudFileIsOpenInComponent");
}

void ShareFileState::slot_queryCloudFileIsOpenInComponent(bool ok, const QString &requestId,
                                                          const ZephIpcResult &result)
{
    LOG_JOB("%1", requestId);
    if (!acceptReply(requestId, ok))
        return;
    const ServiceReply reply(ok, result);
    // A file that isn't open goes through the version check. For an open one that check is skipped
    // and only its place on the cloud disk matters.
    if (reply.value("cloudFileIsOpenInComponent") != "true")
        return getFileStatus2022(RequestType::CloudFile, reply.value("filePath"));

    const QString cachePath = shareArg("cachePath");
    if (!useRememberedDiskAnswer(cachePath.isEmpty() ? shareArg("syncFilePath") : cachePath))
        queryFileOnNUVCloudDisk(reply.value("filePath"));
}

// Asks for the version state of one local file. The type is sent as its number, 1 or 2, and also
// picks the slot for the reply.
void ShareFileState::getFileStatus2022(RequestType type, const QString &filePath)
{
    nuv::zeph::GetFileStatusArg2022 request;
    request.processId = std::to_string(QCoreApplication::applicationPid());
    request.requestType = int(type);
    request.callFrom = "newShare2023";
    nuv::zeph::FileStatusParamItem2022 &item = request.fileStatusParamItemList.emplace_back();
    item.filePath = qStringToStdString(filePath);
    item.bUpdateNewversion = true;
    item.bIgnoreDown = true;
    item.requestKey = "sendCloudFile";
    item.requestFrom = "preview";

    // The slots take the path to send from different places: the cloud one from "cachePath" or
    // "syncFilePath", the roaming one from the reply or "targetPath". The caller must have stored
    // these arguments beforehand.
    const char *replySlot = type == RequestType::CloudFile ? "slot_getFileStateResult2022"
                                                           : "slot_getRoamingFileStateResult2022";
    // ask() takes named text arguments and can't carry this structure, so the request id is
    // registered by hand. Without that, acceptReply() would drop the reply as stale.
    awaitReply(sendRequestOrFail("getFileStatus2022", request, this, replySlot));
}

void ShareFileState::slot_getFileStateResult2022(bool ok, const QString &requestId,
                                                 const GetFileStatusResult2022 &result)
{
    if (!acceptReply(requestId, ServiceReply(ok, result).succeeded()))
        return;
    LOG_JOB("%1", requestId);
    const QString syncFilePath = shareArg("syncFilePath");
    // An outdated copy is ruled out first, whatever its location. Without a sync path the cached
    // copy goes out at once; with one, it must first be settled whether that file is on the cloud
    // disk.
    if (isOutdated(statusOf(result)))
        sendFromCloud(ShareEnum::SendFromCloudNotCache);
    else if (syncFilePath.isEmpty())
        sendFromCloud(ShareEnum::SendFromCloudNUVCloudDisk, {{"cachePath", shareArg("cachePath")}});
    else if (!useRememberedDiskAnswer(syncFilePath))
        queryFileOnNUVCloudDisk(syncFilePath);
}

void ShareFileState::slot_getRoamingFileStateResult2022(bool ok, const QString &requestId,
                                                        const GetFileStatusResult2022 &result)
{
    if (!acceptReply(requestId, ServiceReply(ok, result).succeeded()))
        return;
    const nuv::zeph::FileStatusItem2022 status = statusOf(result);
    if (isOutdated(status))
        return sendFromCloud(ShareEnum::SendFromCloudNotCache);
    // The path reported by the service wins. The fallback is the path the search began with, which
    // findAndSendCloudFile() stored.
    const QString path =
        status.localPath.empty() ? shareArg("targetPath") : stdStringToQString(status.localPath);
    sendFromCloud(ShareEnum::SendFromCloudNUVCloudDisk, {{"cachePath", path}});
}

void ShareFileState::queryFileOnNUVCloudDisk(const QString &filePath)
{
    ask("queryFileOnNUVCloudDisk", {{"filePath", filePath}}, "slot_queryFileOnNUVCloudDisk");
}

void ShareFileState::slot_queryFileOnNUVCloudDisk(bool ok, const QString &requestId,
                                                  const ZephIpcResult &result)
{
    LOG_JOB("%1", requestId);
    if (!acceptReply(requestId, ok))
        return;
    const ServiceReply reply(ok, result);
    const QString filePath = reply.value("filePath");
    if (reply.value("isLocalSyncFolderSubPath") != "true")
        return handelFileOnNUVCloudDisk(filePath, reply.value("fileOnNUVCloudDisk") == "true");
    LOG_JOB("isLocalSyncFolderSubPath filePath %1", filePath);
    sendFromSyncFolder(filePath);
}

bool ShareFileState::useRememberedDiskAnswer(const QString &filePath)
{
    // The flag tells "answered no" from "never answered"; "fileOnNUVCloudDisk" alone would read as
    // no in both cases.
    if (!shareArgs().value("hadQueryFileOnNUVCloudDisk").toBool())
        return false;
    handelFileOnNUVCloudDisk(filePath, shareArg("fileOnNUVCloudDisk") == "true");
    return true;
}

void ShareFileState::handelFileOnNUVCloudDisk(const QString &filePath, bool onCloudDisk)
{
    QJsonObject input{{"fileOnNUVCloudDisk", flagText(onCloudDisk)},
                      {"cachePath", shareArg("cachePath")},
                      {"hadQueryFileOnNUVCloudDisk", true}};
    // Without a path the cloud disk copy can't be named, so even a positive answer falls back to
    // the cached copy.
    if (!onCloudDisk || filePath.isEmpty()) {
        LOG_JOB("fileIdNotOnNUVCloudDisk fileid %1 ", shareArg("fileId"));
        return sendFromCloud(ShareEnum::SendFromCloudWithCache, input);
    }
    LOG_JOB("fileOnNUVCloudDisk filePath %1 ", filePath);
    input["syncFilePath"] = filePath;
    sendFromCloud(ShareEnum::SendFromCloudNUVCloudDisk, input);
}

void ShareFileState::sendFromSyncFolder(const QString &path, QJsonObject input)
{
    input["action"] = KNuvShare::enumToString(ShareEnum::SendFromLocal);
    input["localPath"] = path;
    input["isLocalSyncFolderSubPath"] = true;
    // This ending bypasses sendFromCloud(), which otherwise clears the flag.
    m_followsDownload = false;
    m_window.startWorkFlow(ShareEnum::SendCollaRealFile, input);
}

void ShareFileState::sendFromCloud(ShareEnum::SourceFileType source, const QJsonObject &input)
{
    // A cached send whose file is missing amounts to a download too. For example,
    // SendFromCloudWithCache with an empty "cachePath" counts as one, because no file exists under
    // an empty path.
    const bool isDownload = source == ShareEnum::SendFromCloudNotCache
        || (source == ShareEnum::SendFromCloudWithCache
            && !QFileInfo::exists(input["cachePath"].toString()));
    // Reads and clears the flag in one step, so it holds for a single ending. An ordinary search
    // may ask for a download and is passed on unchanged.
    if (!std::exchange(m_followsDownload, false))
        return sendCloudFile(source, input);
    if (isDownload) {
        LOG_JOB("no usable copy after the download, fileid %1", shareArg("fileId"));
        releaseSendButton();
        return emit downloadLeftNoFile();
    }
    // The workflow may still ask the service whether the copy holds the document.
    QJsonObject sent = input;
    sent["followsDownload"] = true;
    sendCloudFile(source, sent);
}
