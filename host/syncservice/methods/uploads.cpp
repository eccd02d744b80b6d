// Turning a local document into a cloud file.

#include "syncservice/save_session.h"
#include "syncservice/service.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

namespace syncservice {
namespace {

using namespace nuv::zeph;

enum UploadState { NotInCloud = 0, Uploaded = 1, UploadFailed = 2, Uploading = 4 };

bool startUpload(Service &service, const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    service.transfers().upload(path, service.cloud().fileForUpload(path));
    return true;
}

FileStateItem stateOf(Service &service, const QString &path, const std::optional<CloudFile> &file)
{
    FileStateItem item;
    if (file) {
        item.uploadState = Uploaded;
        item.fileId = file->id.toStdString();
        item.groupId = file->groupId.toStdString();
    }
    const auto upload = service.transfers().latest(Transfer::Upload, path);
    if (upload && upload->state != Transfer::Succeeded) {
        item.uploadState = upload->isActive() ? Uploading : UploadFailed;
        item.taskId = upload->id.toStdString();
    }
    return item;
}

Answer uploadRoamingFile(Service &service, const Arguments &arguments)
{
    return {{"bLocalFileExists", startUpload(service, arguments["filePath"]) ? "true" : "false"}};
}

Answer wakeUpUpload(Service &service, const QStringList &arguments)
{
    if (!startUpload(service, arguments.value(0)))
        throw Refusal{"fileNotExists", "The file does not exist."};
    return {{"ResultCode", "0"}};
}

Answer getRoamingFileState(Service &service, const Arguments &arguments)
{
    const QString path = arguments["filePath"];
    const FileStateItem item = stateOf(service, path, service.cloud().findByLocalPath(path));
    return {{"status", QString::number(item.uploadState)},
            {"fileId", text(item.fileId)},
            {"groupId", text(item.groupId)}};
}

GetFileStateExResult getRoamingFileStates(Service &service, const GetFileStateExArg &request)
{
    GetFileStateExResult result;
    if (request.fileParamList.empty())
        return result;
    const QHash<QString, CloudFile> files = service.cloud().filesByLocalPath();
    for (const FileStateParamItem &asked : request.fileParamList) {
        const QString path = text(asked.filePath);
        const auto file = files.constFind(QDir::cleanPath(path));
        result.items[asked.filePath] =
            stateOf(service, path, file == files.cend() ? std::nullopt : std::optional(*file));
    }
    return result;
}

// Those who ask about a file in a sync folder learn of a failure only from the reply's state.
GetFileStateExResult getFileStates(Service &service, const GetFileStateExArg &request)
{
    const GetFileStateExResult result = getRoamingFileStates(service, request);
    for (const auto &[path, item] : result.items) {
        if (item.uploadState == UploadFailed)
            throw Refusal{"uploadFailed", "The file could not be uploaded."};
    }
    return result;
}

Answer showSaveToCloudDialog(Service &service, const Arguments &arguments)
{
    const QJsonObject parameters =
        QJsonDocument::fromJson(arguments["extraParamStr"].toUtf8()).object();
    new SaveSession(service, {arguments["filePath"], arguments["type"] == "3", parameters});
    return {};
}

const Methods methods = {
    {"showSaveToCloudDlg", showSaveToCloudDialog},
    {"uploadRoamingFile", uploadRoamingFile},
    {"wakupUpload", wakeUpUpload},
    {"getRoamingFileStateEx", getRoamingFileState},
    {"getRoamingFileStateEx", getRoamingFileStates},
    {"getFileStateEx", getFileStates},
};

} // namespace
} // namespace syncservice
