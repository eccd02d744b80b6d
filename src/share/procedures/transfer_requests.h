#pragma once

#include <zeph/types.h>

// Requests about uploads and downloads that several classes send.
namespace KNuvShare {

// FileStateItem::uploadState
enum UploadState { Uploaded = 1, Uploading = 4 };

// For "getFileStateEx" and "getRoamingFileStateEx".
nuv::zeph::GetFileStateExArg fileStateRequest(const QString &localPath);

// For "downloadFileFromCloud".
nuv::zeph::DownloadCloudFileArg downloadRequest(const QString &fileId, const QString &groupId,
                                                const char *callFrom);

} // namespace KNuvShare
