#include "support/full_disk.h"
#include "support/sync_service.h"

#include <ozmlite/app/cloud_user_info.h>

#include <QDir>
#include <QElapsedTimer>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Accepted as a regular file, the path is something else by the time its transfer starts.
TEST(SyncTransfers, UploadOfAPathThatStoppedBeingARegularFileFailsWithoutHoldingUpTheService)
{
    constexpr qint64 answerBoundMs = 100;
    const struct
    {
        const char *kind;
        std::function<void(const QString &path)> make;
    } kinds[] = {
        {"fifo", [](const QString &path) { ASSERT_EQ(::mkfifo(qPrintable(path), 0600), 0); }},
        {"link to a fifo",
         [](const QString &path) {
             const QString fifo = path + ".fifo";
             ASSERT_EQ(::mkfifo(qPrintable(fifo), 0600), 0);
             ASSERT_TRUE(QFile::link(fifo, path));
         }},
        {"link to a device",
         [](const QString &path) { ASSERT_TRUE(QFile::link("/dev/zero", path)); }},
        {"folder", [](const QString &path) { ASSERT_TRUE(QDir().mkpath(path)); }},
    };
    SyncService service;
    int taskId = 0;
    for (const auto &[kind, make] : kinds) {
        SCOPED_TRACE(kind);
        const QString path = writeFile(QString("Documents/%1.docx").arg(++taskId));
        service.holdTransfers();
        ASSERT_EQ(service.call("uploadRoamingFile", {{"filePath", path}})["bLocalFileExists"],
                  "true");
        ASSERT_TRUE(QFile::remove(path));
        make(path);

        // A service that waits for a writer of the fifo is set free after a while, so that the
        // test sees the wait rather than hanging in it.
        std::atomic<bool> isDone = false;
        std::thread writer([&] {
            QElapsedTimer waited;
            waited.start();
            while (!isDone) {
                const int descriptor = waited.elapsed() < 10 * answerBoundMs
                    ? -1
                    : ::open(qPrintable(path), O_WRONLY | O_NONBLOCK);
                if (descriptor >= 0)
                    ::close(descriptor);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        service.holdTransfers(false);
        const QString task = QString::number(taskId);
        qint64 longestMs = 0;
        QString state;
        const bool hasEnded = waitUntil([&] {
            QElapsedTimer answered;
            answered.start();
            state = taskState(service, task);
            longestMs = std::max(longestMs, answered.elapsed());
            return state.toInt() >= Failed;
        });
        isDone = true;
        writer.join();

        EXPECT_TRUE(hasEnded);
        EXPECT_LT(longestMs, answerBoundMs);
        EXPECT_EQ(state, QString::number(Failed));
        EXPECT_EQ(storedContents(), QStringList());
        const SyncService::Texts upload =
            service.call("getRoamingFileStateEx", {{"filePath", path}});
        EXPECT_EQ(upload["status"], "2");
        EXPECT_EQ(upload["fileId"], "");
    }
}

// Another program appends to the file faster than the service reads it. The upload ends once it
// has read more than the file held when it was opened, not when the writer stops.
TEST(SyncTransfers, UploadOfAFileThatGrowsWithoutEndFailsOnceItPassesItsSizeAtOpen)
{
    constexpr qint64 answerBoundMs = 100;
    constexpr qint64 sizeAtOpen = qint64(256) << 20;
    constexpr qint64 piece = qint64(1) << 20;
    // The writer's bounds, far past the time and size at which the upload must end; the file
    // grows in holes, which take no room.
    constexpr qint64 writerLimitMs = 4000;
    constexpr qint64 largestSize = qint64(2) << 30;
    SyncService service;
    const QString path = startLargeUpload(service, sizeAtOpen);
    // Opened, and held before it has read all.
    ASSERT_TRUE(waitUntil([&] { return service.readOffset(path).value_or(0) > 0; }));
    service.holdTransfers();
    ASSERT_LT(service.readOffset(path).value_or(sizeAtOpen), sizeAtOpen);
    std::atomic<bool> isDone = false;
    std::thread writer([&] {
        QElapsedTimer writing;
        writing.start();
        for (qint64 size = sizeAtOpen;
             !isDone && writing.elapsed() < writerLimitMs && size < largestSize; size += piece) {
            ::truncate(qPrintable(path), size + piece);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    service.holdTransfers(false);
    // What is left of the file at open takes well under a second to read.
    QElapsedTimer sinceReleased;
    sinceReleased.start();

    qint64 longestMs = 0;
    QString state;
    const bool hasEnded = waitUntil([&] {
        QElapsedTimer answered;
        answered.start();
        state = taskState(service);
        longestMs = std::max(longestMs, answered.elapsed());
        return state.toInt() >= Failed;
    });
    const qint64 endedAfterMs = sinceReleased.elapsed();
    isDone = true;
    writer.join();

    EXPECT_TRUE(hasEnded);
    EXPECT_EQ(state, QString::number(Failed));
    RecordProperty("endedAfterMs", int(endedAfterMs));
    EXPECT_LT(endedAfterMs, 2000);
    EXPECT_LT(longestMs, answerBoundMs);
    EXPECT_EQ(storedContents(), QStringList());
}

// Saving to the cloud ends with a copy of the document beside the user's other cloud copies.
TEST(SyncTransfers, SaveToTheCloudOfALargeDocumentKeepsTheServiceAnswering)
{
    constexpr qint64 size = qint64(256) << 20;
    configureHost("syncService/saveDialog", "save");
    SyncService service;
    const QString path = writeFile("Documents/large.docx");
    ASSERT_TRUE(QFile(path).resize(size));
    service.call(
        "showSaveToCloudDlg",
        {{"filePath", path}, {"type", "1"}, {"extraParamStr", R"({"fileName": "large.docx"})"}});

    // Asks while the document is uploaded and then copied, until the copy is whole. The copy takes
    // far longer than an answer, so some answers come while it is under way: they give the cloud
    // document's id, which the copy follows, before the copy is whole. A service that copied where
    // it answers could give none. How long an answer took says nothing on a loaded machine.
    const QString cache = KCloudUserInfo::current().userDataPath + "/cache/%1/large.docx";
    int answersDuringTheCopy = 0;
    const bool isCopied = waitUntil(
        [&] {
            const QString id =
                service.call("getRoamingFileStateEx", {{"filePath", path}})["fileId"];
            const bool isWhole = !id.isEmpty() && QFileInfo(cache.arg(id)).size() == size;
            answersDuringTheCopy += !id.isEmpty() && !isWhole;
            return isWhole;
        },
        120000);
    std::printf("answers while a document of %lld bytes was copied: %d\n", size,
                answersDuringTheCopy);
    EXPECT_TRUE(isCopied);
    EXPECT_GT(answersDuringTheCopy, 0);
}
