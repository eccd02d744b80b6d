#pragma once

#include <zeph/zeph_types.h>

#include <QMap>
#include <QMetaType>
#include <QString>

// The structures that are the argument of a method.
#define ZEPH_REQUEST_TYPES(X) \
    X(BatchUploadFilesToCloudArg) \
    X(CancelFileShareArg) \
    X(DownloadCloudFileArg) \
    X(DownloadCloudFilesArg) \
    X(DownloadCloudFilesExArg) \
    X(DownloadDirArg) \
    X(GetCloudFileInfoArg) \
    X(GetFileStateExArg) \
    X(GetFileStatusArg2022) \
    X(GetGroupInfoArg) \
    X(GetLinkInfoListArg) \
    X(GetTransferTaskStateArg) \
    X(GetUserThumbnailArg) \
    X(NotifyActionsMapArg) \
    X(ShowFileShareDlgArg) \
    X(UploadFolderToCloudArg) \
    X(ZephIpcArg)

// The structures that a reply slot may take.
#define ZEPH_REPLY_TYPES(X) \
    X(CancelFileShareResult) \
    X(DownloadCloudFileResult) \
    X(DownloadCloudFilesResult) \
    X(GetCloudFileInfoResult) \
    X(GetFileStateExResult) \
    X(GetFileStatusResult2022) \
    X(GetGroupInfoResult) \
    X(GetLinkInfoListResult) \
    X(GetTransferTaskStateResult) \
    X(ZephIpcResult)

// The reply of the methods that take a list of texts. It travels as a ZephIpcResult.
struct KRpcResponse
{
    QMap<QString, QString> values;
};

namespace nuv::zeph {

constexpr int stateSuccess = 0;
constexpr int stateServerUnreachable = 3;

// The name, without namespace, under which an argument is handed to the proxy.
template<typename Argument>
inline constexpr const char *argumentTypeName = nullptr;
template<>
inline constexpr const char *argumentTypeName<QStringList> = "QStringList";
#define ZEPH_NAME_ARGUMENT(Type) \
    template<> \
    inline constexpr const char *argumentTypeName<Type> = #Type;
ZEPH_REQUEST_TYPES(ZEPH_NAME_ARGUMENT)
#undef ZEPH_NAME_ARGUMENT

QMap<QString, QString> toQMap(const StringMap &map);
StringMap toStringMap(const QMap<QString, QString> &map);

} // namespace nuv::zeph

// Slots spell these types with or without their namespace.
#define ZEPH_DECLARE_TYPE(Type) \
    using nuv::zeph::Type; \
    Q_DECLARE_METATYPE(nuv::zeph::Type)
ZEPH_REPLY_TYPES(ZEPH_DECLARE_TYPE)
ZEPH_DECLARE_TYPE(CloudItem)
ZEPH_DECLARE_TYPE(NotifyUserThumbnailArg)
#undef ZEPH_DECLARE_TYPE
Q_DECLARE_METATYPE(KRpcResponse)
