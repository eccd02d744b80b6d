/*
 * Decides from the parameters and the local disk whether a document can be sent as a file.
 * doProcedure tests the cases in a fixed order, online format, new file, then unusable path, and
 * the first that applies ends the procedure. What remains goes to sendLocalFile, which has the
 * last word on whether the file exists.
 */
#include "share/procedures/send_file.h"

#include "core/file_types.h"
#include "core/switches.h"
#include "zephclient/zeph_util.h"

#include <QFile>

using KCloudModuleUtil::isSyncAssistMode;

KNuvShareSendFile::KNuvShareSendFile(QObject *parent)
    : KNuvShareProcedureBase("SendFile", parent)
{
}

bool KNuvShareSendFile::checkParam()
{
    m_localPath = textParam("localPath");
    // Only the pair counts: a fileId without a groupId is treated as no cloud ids.
    m_hasCloudIds = !textParam("fileId").isEmpty() && !textParam("groupId").isEmpty();
    return require(!m_localPath.isEmpty() || m_hasCloudIds, "param error");
}

void KNuvShareSendFile::doProcedure()
{
    if (KCloudModuleUtil::isOnlineFile(textParam("fileName"))) {
        setErrorToast(tr("This format does not support sending as a file"));
        return finishProcedure(false, m_out);
    }
    // A success that carries no path: the caller is told to upload first.
    if (m_params.value("newFile").toBool()) {
        m_out["nextAction"] = KNuvShare::enumToString(ShareEnum::Action_Upload);
        return finishProcedure(true, m_out);
    }

    const bool isPlainLocalFile =
        QFile::exists(m_localPath) && !KZephUtil::instance()->isRoamingFilePath(m_localPath);
    // The flag makes a path usable without a look at the disk; a missing file is then caught in
    // sendLocalFile.
    const bool isUsable = isPlainLocalFile || m_params.value("isLocalSyncFolderSubPath").toBool();
    // An existing roaming path is not usable by itself, yet with both cloud ids it passes and is
    // sent.
    if (!isUsable && !m_hasCloudIds) {
        setError("send file unknow Error");
        setErrorToast(tr("Failed to open file location"));
        return finishProcedure(false, m_out);
    }
    if (isUsable && isSyncAssistMode() && !textParam("nextAction").isEmpty()) {
        m_out["nextAction"] = textParam("nextAction");
        m_out["position"] = textParam("position");
    }
    sendLocalFile();
}

void KNuvShareSendFile::sendLocalFile()
{
    if (!QFile::exists(m_localPath)) {
        setErrorToast(tr("The file (folder) does not exist or has been deleted."));
        return finishProcedure(false, m_out);
    }
    if (isSyncAssistMode())
        m_out["localPath"] = m_localPath;
    finishProcedure(true, m_out);
}
