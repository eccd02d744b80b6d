// What this machine holds of cloud files.

#include "syncservice/service.h"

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

const Methods methods = {{"queryFileState", queryFileState}};

} // namespace
} // namespace syncservice
