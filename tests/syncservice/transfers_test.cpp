#include "support/full_disk.h"
#include "support/sync_service.h"

#include <QDir>

namespace {

enum { Running = 2, Failed = 5, Succeeded = 7 };

QString taskState(SyncService &service, const QString &taskId = "1")
{
    return service.call("getTaskState", {{"taskId", taskId}})["status"];
}

QStringList storedContents()
{
    return QDir(pelo::profile::path("server/content")).entryList(QDir::Files | QDir::Hidden);
}

// Uploads a file of zeros of that size, which takes no room until the service copies it.
QString startLargeUpload(SyncService &service, qint64 size)
{
    const QString path = writeFile("Documents/large.bin");
    EXPECT_TRUE(QFile(path).resize(size));
    EXPECT_EQ(service.call("uploadRoamingFile", {{"filePath", path}})["bLocalFileExists"], "true");
    return path;
}

} // namespace

TEST(SyncTransfers, SimpleRequestIsAnsweredWhileALargeFileIsRead)
{
    constexpr qint64 size = qint64(512) << 20;
    SyncService service;
    const QString path = startLargeUpload(service, size);

    // An answer between two looks at a read that is under way came in the middle of it.
    bool isAnsweredMidway = false;
    while (!isAnsweredMidway && taskState(service).toInt() < Failed) {
        const std::optional<qint64> before = service.readOffset(path);
        taskState(service);
        const std::optional<qint64> after = service.readOffset(path);
        isAnsweredMidway = before && after && *after < size;
    }
    EXPECT_TRUE(isAnsweredMidway);

    ASSERT_TRUE(waitUntil([&] { return taskState(service).toInt() >= Failed; }));
    EXPECT_EQ(taskState(service), QString::number(Succeeded));
    const QString id = service.call("getRoamingFileStateEx", {{"filePath", path}})["fileId"];
    EXPECT_EQ(QFileInfo(pelo::profile::path("server/content/" + id)).size(), size);
}

TEST(SyncTransfers, UploadOfAFileThatChangesWhileItIsReadFails)
{
    constexpr qint64 size = qint64(256) << 20;
    SyncService service;
    const QString path = startLargeUpload(service, size);
    ASSERT_TRUE(waitUntil([&] { return service.readOffset(path).value_or(0) > 0; }));
    // Held, the read waits where it is.
    service.holdTransfers();
    ASSERT_LT(service.readOffset(path).value_or(size), size);
    writeFile(path, "short");
    service.holdTransfers(false);

    ASSERT_TRUE(waitUntil([&] { return taskState(service).toInt() >= Failed; }));
    EXPECT_EQ(taskState(service), QString::number(Failed));
    EXPECT_EQ(service.call("getRoamingFileStateEx", {{"filePath", path}})["status"], "2");
}

TEST(SyncTransfers, UploadKeepsWhatTheFileHeldWhenItStartedThoughTheFileIsRewritten)
{
    configureHost("syncService/transferStepMs", 100);
    SyncService service;
    const QByteArray original(1000000, 'A');
    const QString path = writeFile("Documents/report.docx", original);

    ASSERT_EQ(service.call("uploadRoamingFile", {{"filePath", path}})["bLocalFileExists"], "true");
    ASSERT_TRUE(waitUntil([&] { return taskState(service) == QString::number(Running); }));
    writeFile(path, QByteArray(original.size(), 'B'));
    ASSERT_TRUE(waitUntil([&] { return taskState(service).toInt() >= Failed; }));

    EXPECT_EQ(taskState(service), QString::number(Succeeded));
    const QString id = service.call("getRoamingFileStateEx", {{"filePath", path}})["fileId"];
    const QByteArray stored = service.fileContent(id);
    EXPECT_EQ(stored.size(), original.size());
    EXPECT_EQ(stored.count('A'), original.size()) << "of which 'B': " << stored.count('B');
}

// The content fits on the disk, and the records that would name it do not.
TEST(SyncTransfers, UploadWhoseRecordCannotBeStoredLeavesTheCloudAsItWas)
{
    SyncService service;
    const QString known = writeFile("Documents/known.docx", "new words");
    const QString id = service.addFile({{"sourcePath", known}}, "old words");
    const QString fresh = writeFile("Documents/fresh.docx", "fresh words");
    const QByteArray state = readFile("server/state.json");
    const QStringList contents = storedContents();
    ASSERT_GT(state.size(), FullDisk::roomForALock);

    const FullDisk disk({service.processId()});
    int taskId = 0;
    for (const QString &path : {known, fresh}) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_EQ(service.call("uploadRoamingFile", {{"filePath", path}})["bLocalFileExists"],
                  "true");
        const QString task = QString::number(++taskId);
        ASSERT_TRUE(waitUntil([&] { return taskState(service, task).toInt() >= Failed; }));
        EXPECT_EQ(taskState(service, task), QString::number(Failed));
    }
    EXPECT_EQ(readFile("server/state.json"), state);
    EXPECT_EQ(storedContents(), contents);
    EXPECT_EQ(service.fileContent(id), "old words");
}
