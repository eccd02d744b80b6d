// Fetching a cloud file into the user's cache.

#include "syncservice/service.h"

namespace syncservice {
namespace {

using namespace nuv::zeph;

// Sent to the client as the result's state, so the numbers are part of the protocol.
enum DownloadRefusal {
    FileMissing = 1,
    DownloadForbidden = 2,
    NotATeamMember = 3,
    Unreachable = 4
};

// Gives an ordinary result and throws no Refusal, so the client still receives the structure it
// expects, with the text in both fields.
DownloadCloudFileResult refuse(DownloadRefusal state, const char *message)
{
    DownloadCloudFileResult result;
    result.state = state;
    result.errorText = message;
    result.message = message;
    return result;
}

DownloadCloudFileResult downloadFileFromCloud(Service &service, const DownloadCloudFileArg &request)
{
    service.user();
    const CloudStore &store = service.store();
    const std::optional<CloudFile> file = store.find(text(request.fileid));
    if (!file || file->isFolder)
        return refuse(FileMissing, "The file does not exist.");
    if (!file->canDownload)
        return refuse(DownloadForbidden, "The author does not allow downloads.");
    // A file that came through a link needs no membership.
    if (!file->link && store.group(file->groupId).role.isEmpty())
        return refuse(NotATeamMember, "You are not a member of this team.");

    const QString path = CloudStore::cachePath(*file);
    DownloadCloudFileResult result;
    result.fileId = request.fileid;
    result.localPath = path.toStdString();
    // Looked up only after the checks above, so a copy in the cache does not get round a refusal.
    // It does serve the user offline.
    result.cached = QFile::exists(path);
    if (result.cached) {
        service.notices().announceDownloaded(*file, path);
    } else if (service.isOffline()) {
        return refuse(Unreachable, "The server cannot be reached.");
    } else {
        // The transfer's id is given in two places, for the client to follow. Both stay unset when
        // the file was cached, since no transfer runs then.
        result.cacheItemId = service.transfers().download(*file, path).id.toStdString();
        result.answer["syncTaskId"] = result.cacheItemId;
    }
    return result;
}

const Methods methods = {{"downloadFileFromCloud", downloadFileFromCloud}};

} // namespace
} // namespace syncservice
