// What this machine holds of cloud files.

#include "syncservice/service.h"

#include <pelo/profile.h>

#include <QDateTime>
#include <QDir>

namespace syncservice {
namespace {

using namespace nuv::zeph;

// The arguments' keys are file ids. Those that name no file get no entry.
Answer queryFileState(Service &service, const Arguments &arguments)
{
    service.user();
    Answer answer;
    for (const QString &id : arguments.keys()) {
        const std::optional<CloudFile> file = service.store().find(id);
        if (!file)
            continue;
        const QString path = CloudStore::cachePath(*file);
        const bool isDownloaded = QFile::exists(path);
        answer[id] = jsonText({{"cacheFilePath", isDownloaded ? path : QString()},
                               {"isDownloaded", isDownloaded ? "1" : "0"}});
    }
    return answer;
}

// The cloud disk is the part of the sync folders that the user sees, so not the service's cache.
bool isOnCloudDisk(Service &service, const QString &localPath)
{
    const QString path = QDir::cleanPath(localPath);
    const std::optional<CloudFile> file = service.store().findByLocalPath(path);
    const bool isCached = file && CloudStore::cachePath(*file) == path;
    return service.user().isInSyncFolder(path) && QFileInfo::exists(path) && !isCached;
}

Answer describeLocation(bool isOnDisk)
{
    const QString flag = isOnDisk ? "true" : "false";
    return {{"fileOnNUVCloudDisk", flag}, {"isLocalSyncFolderSubPath", flag}};
}

Answer queryFileOnNUVCloudDisk(Service &service, const Arguments &arguments)
{
    Answer answer = describeLocation(isOnCloudDisk(service, arguments["filePath"]));
    answer["filePath"] = arguments["filePath"];
    return answer;
}

// "targetPath" is empty when this machine has no copy.
Answer getCloudFileTargetPath(Service &service, const Arguments &arguments)
{
    const CloudFile file = service.store().file(arguments["fileId"]);
    const bool isOnDisk = isOnCloudDisk(service, file.sourcePath);
    const QString path = isOnDisk ? file.sourcePath : CloudStore::cachePath(file);
    Answer answer = describeLocation(isOnDisk);
    answer["targetPath"] = QFileInfo::exists(path) ? path : QString();
    answer["syncFilePath"] = isOnDisk ? path : QString();
    return answer;
}

Answer queryCloudFileIsOpenInComponent(Service &, const Arguments &arguments)
{
    const QString path = arguments["filePath"];
    const bool isOpen =
        pelo::profile::value("syncService/openDocuments").toVariant().toStringList().contains(path);
    return {{"cloudFileIsOpenInComponent", isOpen ? "true" : "false"}, {"filePath", path}};
}

GetFileStatusResult2022 getFileStatus(Service &service, const GetFileStatusArg2022 &request)
{
    constexpr int notACloudFile = 1;
    service.user();
    GetFileStatusResult2022 result;
    const QHash<QString, CloudFile> files = service.store().filesByLocalPath();
    for (const FileStatusParamItem2022 &asked : request.fileStatusParamItemList) {
        FileStatusItem2022 &item = result.items[asked.filePath];
        const QFileInfo copy(text(asked.filePath));
        const auto file = files.constFind(QDir::cleanPath(copy.filePath()));
        if (file == files.cend()) {
            item.code = notACloudFile;
            continue;
        }
        item.localPath = asked.filePath;
        // An upload also dates the cloud's version later than the copy it came from.
        item.hasNewVersion = !copy.exists()
            || (file->modifyTime > copy.lastModified().toSecsSinceEpoch()
                && file->size != copy.size());
    }
    return result;
}

const Methods methods = {
    {"queryFileState", queryFileState},
    {"queryFileOnNUVCloudDisk", queryFileOnNUVCloudDisk},
    {"getCloudFileTargetPath", getCloudFileTargetPath},
    {"queryCloudFileIsOpenInComponent", queryCloudFileIsOpenInComponent},
    {"getFileStatus2022", getFileStatus},
};

} // namespace
} // namespace syncservice
