// Downloading files and folders into a folder of the user's choice. Nothing there is overwritten.

#include "syncservice/service.h"

#include <pelo/profile.h>

#include <QDir>
#include <QJsonArray>

namespace syncservice {
namespace {

using namespace nuv::zeph;

constexpr int refusedError = 2;

// A cloud name must not lead out of the folder, nor be cut short by the system at a null character
// and so replace another file.
QString targetPath(Service &service, const QString &folder, const QString &cloudName)
{
    QString name = QString(cloudName).replace('/', '_').replace(QChar::Null, '_');
    if (name.isEmpty() || name == "." || name == "..")
        name.prepend('_');
    const QDir parent(folder);
    return parent.filePath(freeName(name, [&](const QString &candidate) {
        const QString path = parent.filePath(candidate);
        const auto underWay = service.transfers().latest(Transfer::Download, path);
        return QFileInfo::exists(path) || (underWay && underWay->isActive());
    }));
}

// The entries of each folder, in the store's order, looked up once for a request that may take a
// tree of thousands of folders.
using Entries = QHash<QString, QList<CloudFile>>;

Entries entriesOfFolders(const CloudStore &cloud)
{
    Entries entries;
    for (const CloudFile &file : cloud.files())
        entries[file.parentId] << file;
    return entries;
}

// Returns the transfer's id; a folder has none of its own.
QString download(Service &service, const Entries &entries, const CloudFile &file,
                 const QString &folder)
{
    const QString path = targetPath(service, folder, file.name);
    if (file.isFolder) {
        pelo::profile::makeFolder(path);
        for (const CloudFile &entry : entries.value(file.id))
            download(service, entries, entry, path);
        return {};
    }

    const QString id = service.transfers().download(file, path).id;
    service.batches().downloadIds << id;
    if (!file.canDownload)
        service.transfers().fail(id, refusedError, "The author does not allow downloads.");
    return id;
}

// Ids that name nothing are passed over.
std::vector<std::string> downloadAll(Service &service, const std::vector<std::string> &ids,
                                     const std::string &folder)
{
    if (!QDir::isAbsolutePath(text(folder)) || text(folder).contains(QChar::Null))
        throw Refusal{"invalidArgument", "The target folder is not an absolute path."};
    const Entries entries = entriesOfFolders(service.cloud());
    std::vector<std::string> taskIds;
    for (const std::string &id : ids) {
        const std::optional<CloudFile> file = service.cloud().find(text(id));
        const QString taskId = file ? download(service, entries, *file, text(folder)) : QString();
        if (!taskId.isEmpty())
            taskIds.push_back(taskId.toStdString());
    }
    return taskIds;
}

DownloadCloudFilesResult downloadFiles(Service &service, const DownloadCloudFilesArg &request)
{
    DownloadCloudFilesResult result;
    result.taskIds = downloadAll(service, request.fileIdList, request.downloadPath);
    return result;
}

void exportFiles(Service &service, const DownloadCloudFilesExArg &request)
{
    for (const DownloadFileInfo &file : request.fileInfo)
        downloadAll(service, {file.fileId}, file.downloadPath);
}

void downloadDirs(Service &service, const DownloadDirArg &request)
{
    downloadAll(service, request.fileIdList, request.downloadPath);
}

Answer getDownloadState(Service &service, const QStringList &)
{
    QJsonArray tasks;
    bool anyQueued = false;
    bool anyRunning = false;
    for (const QString &id : qAsConst(service.batches().downloadIds)) {
        const Transfer transfer = service.transfers().find(id).value();
        // A download that reads its file is under way, though it has nothing to show yet.
        const bool isTaking = service.transfers().isTakingFile(id);
        anyQueued |= transfer.state == Transfer::Queued && !isTaking;
        anyRunning |= transfer.state == Transfer::Running || isTaking;
        tasks.append(
            QJsonObject{{"taskId", id},
                        {"path", transfer.localPath},
                        {"percent", transfer.percent},
                        {"failed", !transfer.isActive() && transfer.state != Transfer::Succeeded}});
    }

    QString state = tasks.isEmpty() ? "notask" : "finished";
    if (anyRunning)
        state = "downloading";
    else if (anyQueued)
        state = "prestart";
    return {{"jsonConten", state + '|' + jsonText({{"tasks", tasks}})}};
}

const Methods methods = {
    {"downloadCloudFiles", downloadFiles},
    {"downloadCloudFilesEx", exportFiles},
    {"downloadDir", downloadDirs},
    {"getBatchDownloadCloudFilesState", getDownloadState},
};

} // namespace
} // namespace syncservice
