// What this machine holds of cloud files.

#include "syncservice/service.h"

#include <QDir>

namespace syncservice {
namespace {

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
Answer queryFileOnNUVCloudDisk(Service &service, const Arguments &arguments)
{
    const QString path = QDir::cleanPath(arguments["filePath"]);
    const std::optional<CloudFile> file = service.store().findByLocalPath(path);
    const bool isCached = file && CloudStore::cachePath(*file) == path;
    const bool isOnDisk = service.user().isInSyncFolder(path) && QFile::exists(path) && !isCached;
    return {{"fileOnNUVCloudDisk", isOnDisk ? "true" : "false"}};
}

const Methods methods = {
    {"queryFileState", queryFileState},
    {"queryFileOnNUVCloudDisk", queryFileOnNUVCloudDisk},
};

} // namespace
} // namespace syncservice
