// Uploading files and folders into a cloud folder. Nothing there is overwritten unless the request
// names the file to replace.

#include "syncservice/service.h"

#include <QDir>
#include <QSet>

namespace syncservice {
namespace {

using namespace nuv::zeph;

// The error code of an upload that was refused before it began; describe() reports it as the first
// field of "_result".
constexpr int refusedError = 2;

// "0" stands for the user's own space.
QString groupOf(const QString &requestedId)
{
    return requestedId == "0" ? personalGroupId : requestedId;
}

// The names that the store's files and the uploads under way take in each folder, kept up to date
// while one request adds thousands of entries.
class TakenNames
{
public:
    // Reads the store and the transfers once. A transfer that is no longer active does not reserve
    // its name here.
    explicit TakenNames(Service &service)
        : m_service(service)
    {
        for (const CloudFile &file : service.store().files())
            take(file);
        for (const Transfer &transfer : service.transfers().all()) {
            if (transfer.isActive())
                take(transfer.file);
        }
    }

    CloudFile newEntry(const QString &name, const QString &groupId, const QString &parentId)
    {
        const QSet<QString> &taken = m_names[{groupId, parentId}];
        // The entry is only built here, not put in the store; uploadTree() does that for folders.
        CloudFile entry = m_service.store().newFile(
            freeName(name, [&](const QString &candidate) { return taken.contains(candidate); }));
        entry.groupId = groupId;
        entry.parentId = parentId;
        // Recorded at once, so that two files called a.txt from different local folders get
        // different names within one request.
        take(entry);
        return entry;
    }

private:
    void take(const CloudFile &file) { m_names[{file.groupId, file.parentId}].insert(file.name); }

    Service &m_service;
    QHash<QPair<QString, QString>, QSet<QString>> m_names;
};

// Empty when the folder takes uploads.
QString obstacle(Service &service, const QString &groupId, const QString &parentId)
{
    if (service.isOffline())
        return "The server cannot be reached.";
    const QString role = service.store().group(groupId).role;
    // An empty role is refused just as the read-only one is.
    if (role.isEmpty() || role == "read_member")
        return "You may not add files to this team.";
    const std::optional<CloudFile> parent = service.store().find(parentId);
    // The root folder is accepted without a lookup. Any other parent must exist, be a folder and
    // belong to the group that receives the upload.
    if (parentId != rootFolderId && !(parent && parent->isFolder && parent->groupId == groupId))
        return "The folder does not exist.";
    return {};
}

// Nobody reads the reply to an upload request, so one that cannot start is listed as failed.
void startUpload(Service &service, const QString &path, const CloudFile &file,
                 const QString &requestedGroupId, const QString &problem)
{
    // The transfer is created even when there is a problem, because its id is what the batch list
    // and the client's state queries refer to. It is marked as failed only after it has been
    // listed.
    const QString id = service.transfers().upload(path, file).id;
    // Keeps the group id as the client sent it, so "0" is reported back as "0" and not as the
    // personal group's id.
    service.batches().uploads.append({path, requestedGroupId, file.parentId, id});
    if (!problem.isEmpty())
        service.transfers().fail(id, refusedError, problem);
}

void uploadFiles(Service &service, const BatchUploadFilesToCloudArg &request)
{
    service.user();
    const QString groupId = groupOf(text(request.groupId));
    const QString parentId = text(request.parentId);
    const std::optional<CloudFile> current = service.store().find(text(request.fileId));
    // A file can be replaced only by a single upload. With two paths in the list, or an id that
    // names a folder or nothing, each path becomes a new entry.
    const bool replaces = current && !current->isFolder && request.fileList.size() == 1;
    TakenNames names(service);
    for (const std::string &entry : request.fileList) {
        const QString path = text(entry);
        const CloudFile file =
            replaces ? *current : names.newEntry(QFileInfo(path).fileName(), groupId, parentId);
        // Checks the group and folder of the entry itself: for a replacement these are the current
        // file's, which may differ from those in the request.
        startUpload(service, path, file, text(request.groupId),
                    obstacle(service, file.groupId, file.parentId));
    }
}

// Creates the cloud folder, then handles its entries, calling itself for subfolders. The problem
// found for the top folder holds for the whole tree, so a refused tree still lists each of its
// files as failed.
void uploadTree(Service &service, TakenNames &names, const QDir &source,
                const QString &requestedGroupId, const QString &parentId, const QString &problem)
{
    const QString groupId = groupOf(requestedGroupId);
    CloudFile folder = names.newEntry(source.dirName(), groupId, parentId);
    folder.isFolder = true;
    // Skipped when the upload is refused, so no empty folders are left in the store. The folder's
    // id still serves as parent in the failed entries.
    if (problem.isEmpty())
        service.store().put(folder);

    // Links are left out, so one that points back up the tree cannot make the recursion endless;
    // "." and ".." would do the same. Hidden files are uploaded too.
    const auto filters =
        QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot;
    for (const QFileInfo &entry : source.entryInfoList(filters)) {
        const QString path = entry.absoluteFilePath();
        if (entry.isDir()) {
            uploadTree(service, names, path, requestedGroupId, folder.id, problem);
        } else {
            startUpload(service, path, names.newEntry(entry.fileName(), groupId, folder.id),
                        requestedGroupId, problem);
        }
    }
}

void uploadFolder(Service &service, const UploadFolderToCloudArg &request)
{
    service.user();
    // Without a folder there is nothing to list as failed, so this is refused outright, before any
    // entry is made.
    if (!QFileInfo(text(request.folderPath)).isDir())
        throw Refusal{"fileNotExists", "The folder does not exist."};
    const QString groupId = text(request.groupId);
    const QString parentId = text(request.parentId);
    TakenNames names(service);
    // The path is made absolute because the cloud folder is named after its last part: for "."
    // that would be "." and not the folder's real name.
    uploadTree(service, names, QDir(text(request.folderPath)).absolutePath(), groupId, parentId,
               obstacle(service, groupOf(groupId), parentId));
}

Answer cancelTask(Service &service, const QStringList &ids)
{
    for (const QString &id : ids)
        service.transfers().cancel(id);
    return {};
}

// Adds two entries for one upload. One that runs at 40 percent with the id t1 gives
// "uploading/40/t1" under the key, and seven fields joined by "|" under the key with "_result".
void describe(Service &service, const Batches::Upload &upload, const QString &key, Answer &answer)
{
    static const QMap<Transfer::State, QString> words = {
        {Transfer::Queued, "queue"}, {Transfer::Running, "uploading"}, {Transfer::Succeeded, "ok"},
        {Transfer::Failed, "fail"},  {Transfer::Cancelled, "stop"},
    };
    // The result is used without a check, so transfers must still know each upload that the batch
    // list holds.
    const Transfer transfer = service.transfers().find(upload.transferId).value();
    const bool done = transfer.state == Transfer::Succeeded;
    // Until the upload succeeds, the size is that of the local file at this moment, which is 0 if
    // the file is gone.
    const qint64 size = done ? transfer.file.size : QFileInfo(upload.path).size();

    answer[key] =
        words[transfer.state] + '/' + QString::number(transfer.percent) + '/' + transfer.id;
    answer[key + "_result"] = QStringList{QString::number(transfer.errorCode),
                                          upload.groupId,
                                          upload.parentId,
                                          upload.path,
                                          QString::number(size),
                                          transfer.sha1,
                                          done ? transfer.file.id : QString()}
                                  .join('|');
}

// The request's keys are joined by "|", which a path may hold too, so it cannot be split. It only
// tells how many uploads of a path the client follows: PATH, PATH&1... are the newest so many.
Answer getUploadStates(Service &service, const QStringList &arguments)
{
    // Holds pointers into the batch list, which must therefore not grow or shrink before the
    // answer is complete. Each path's uploads stay in the order they were started, newest last.
    QHash<QString, QList<Batches::Upload *>> byPath;
    for (Batches::Upload &upload : service.batches().uploads)
        byPath[upload.path] << &upload;

    // The outer bars let a key be matched whole, at the start and end of the text as well.
    const QString asked = '|' + arguments.value(0) + '|';
    Answer answer;
    for (auto it = byPath.cbegin(); it != byPath.cend(); ++it) {
        const auto keyOf = [&](int number) {
            return number == 0 ? it.key() : it.key() + '&' + QString::number(number);
        };
        // Starts at 1, so the newest upload of each path is reported even if the request does not
        // name it.
        int followed = 1;
        while (followed < it->size() && asked.contains('|' + keyOf(followed) + '|'))
            ++followed;
        // Of three uploads of /a.txt, a request for "/a.txt|/a.txt&1" follows two: /a.txt is the
        // one at index 3 - 2 + 0 = 1, and /a.txt&1 the newest, at index 2. As followed never
        // exceeds the size, the index is never negative.
        for (int number = 0; number < followed; ++number)
            describe(service, *it->at(it->size() - followed + number), keyOf(number), answer);
    }
    return answer;
}

const Methods methods = {
    {"batchUploadFileListToAnyExistedPath", uploadFiles},
    {"folderUpload", uploadFolder},
    {"cancelTask", cancelTask},
    {"getBatchUploadFileListState", getUploadStates},
};

} // namespace
} // namespace syncservice
