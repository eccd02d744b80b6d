/*
 * Fills in the service's request structures from Qt texts, so that the callers agree on the fixed
 * fields; sending them is left to the callers.
 */
#include "share/procedures/transfer_requests.h"

#include <QCoreApplication>

namespace KNuvShare {

nuv::zeph::GetFileStateExArg fileStateRequest(const QString &localPath)
{
    nuv::zeph::GetFileStateExArg request;
    request.processId = std::to_string(QCoreApplication::applicationPid());
    // The reference points into the request's own list, so adding a second item could invalidate
    // it.
    nuv::zeph::FileStateParamItem &item = request.fileParamList.emplace_back();
    item.filePath = localPath.toStdString();
    item.bUpdateNewversion = false;
    item.bIgnoreDown = true;
    item.requestKey = "cloudFileState";
    item.requestFrom = "preview";
    return request;
}

nuv::zeph::DownloadCloudFileArg downloadRequest(const QString &fileId, const QString &groupId,
                                                const char *callFrom)
{
    nuv::zeph::DownloadCloudFileArg request;
    request.fileid = fileId.toStdString();
    request.groupid = groupId.toStdString();
    // Here callFrom becomes a std::string, so it must not be null.
    request.extraParam["callFrom"] = callFrom;
    return request;
}

} // namespace KNuvShare
