#include "share/procedures/make_share_upload.h"

#include "share/procedures/transfer_requests.h"
#include "zephclient/service_call.h"

KNuvShareMakeShareUpload::KNuvShareMakeShareUpload(QObject *parent)
    : KNuvShareProcedureBase("MakeShareUpload", parent)
{
}

bool KNuvShareMakeShareUpload::checkParam()
{
    m_fileId = textParam("fileId");
    m_localPath = textParam("localPath");
    m_autoUpload = KZephUtil::instance()->isAutoUploadMode();
    const bool hasCloudIds = !m_fileId.isEmpty() && !textParam("groupId").isEmpty();
    return require(!m_localPath.isEmpty() || hasCloudIds, "param error");
}

void KNuvShareMakeShareUpload::doProcedure()
{
    if (!m_autoUpload && !KZephUtil::instance()->isRoamingFilePath(m_localPath))
        return finishWithoutCloudFile();
    sendRequestOrFail(m_autoUpload ? "getRoamingFileStateEx" : "getFileStateEx",
                      KNuvShare::fileStateRequest(m_localPath), this, "slot_getFileStateResult");
}

void KNuvShareMakeShareUpload::slot_getFileStateResult(bool ok, const QString &,
                                                       const GetFileStateExResult &result)
{
    if (!ServiceReply(ok, result).succeeded()) {
        setError("getFileStateResult fail");
        setErrorToast(tr("Failed to upload file"));
        return finishProcedure(false, m_out);
    }

    if (!result.items.empty()) {
        const nuv::zeph::FileStateItem &item = result.items.rbegin()->second;
        m_fileId = QString::fromStdString(item.fileId);
        if (item.uploadState == KNuvShare::Uploading && m_fileId.isEmpty()) {
            setErrorToast(
                tr("The file is being uploaded, please wait for the transfer to complete"));
            m_out["taskId"] = QString::fromStdString(item.taskId);
            return finishProcedure(true, m_out);
        }
    }
    if (m_fileId.isEmpty())
        finishWithoutCloudFile();
    else
        sendOperationShareLinkRequest();
}

void KNuvShareMakeShareUpload::sendOperationShareLinkRequest()
{
    const ServiceArguments arguments = {
        {"fileId", m_fileId},
        {"range", "anyone"},
        {"permission", isEditableFile() ? "write" : "read"},
        {"reset", "false"},
        {"clink", "true"},
    };
    callServiceOrFail("operationShareLinkV5", arguments, this, "slot_operationShareLinkV5");
}

void KNuvShareMakeShareUpload::slot_operationShareLinkV5(bool ok, const QString &,
                                                         const ZephIpcResult &result)
{
    const ServiceReply reply(ok, result);
    // The answer is the new link itself: without one there is nothing to show.
    if (!requireContent(reply, "operationShareLinkV5"))
        return;
    buildProvideToWebData(reply.response());
    finishProcedure(true, m_out);
}

void KNuvShareMakeShareUpload::slot_fileUploadFinished(const QJsonObject &fileInfo, const QSize &)
{
    if (!fileInfo["fileId"].toString().isEmpty()) {
        m_out["fileId"] = fileInfo["fileId"];
        m_out["groupId"] = fileInfo["groupId"];
    }
    finishProcedure(true, m_out);
}

void KNuvShareMakeShareUpload::finishWithoutCloudFile()
{
    const KCloudUserInfo user = KZephUtil::instance()->userInfo();
    if (ozmlite::isBelowFolder(m_localPath, user.userDataPath))
        setErrorToast(tr("The file is waiting to be uploaded, please share it after uploading"));
    else if (ozmlite::isBelowFolder(m_localPath, user.secondDataPath))
        setErrorToast(tr("The file is being uploaded, and sharing cannot be enabled at the moment, "
                         "please try again later"));
    else
        m_out["nextAction"] = KNuvShare::enumToString(ShareEnum::Action_Upload);
    finishProcedure(true, m_out);
}
