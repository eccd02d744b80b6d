#include "support/sync_service.h"

namespace {

QString taskState(SyncService &service)
{
    return service.call("getTaskState", {{"taskId", "1"}})["status"];
}

} // namespace

TEST(SyncTransfers, UploadKeepsWhatTheFileHeldWhenItStartedThoughTheFileIsRewritten)
{
    enum { Running = 2, Failed = 5, Succeeded = 7 };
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
