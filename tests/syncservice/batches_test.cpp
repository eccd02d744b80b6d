/*
 * Measures how promptly the sync service answers requests about thousands of files, where work
 * that grows with the square of their number would show. The tests send typed requests through
 * ask, which opens a connection for each and times the reply. Two tests write the server's store
 * to server/state.json while the service is stopped and start it afterwards; the others upload
 * files to a running one. Besides the time, they check the content of answers, since a quick
 * refusal would also stay within the bound. The last test measures nothing and follows one upload
 * to its end.
 */
#include "support/sync_service.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>

using namespace nuv::zeph;

namespace {

constexpr int limitMs = 30000;

// The answer of a typed request that a page's router makes, and how long it took.
struct Asked
{
    SyncService::Texts answer;
    // Kept undecoded, for requests whose reply is of another type than ZephIpcResult.
    std::string payload;
    qint64 ms = 0;
};

// The time includes encoding the request and decoding the reply, but not connecting. Without an
// answer the test fails and the result is empty, with a time of 0.
Asked ask(const char *method, const apache::thrift::TBase &request)
{
    QLocalSocket socket;
    socket.connectToServer(pelo::profile::runtimePath(socketName));
    EXPECT_TRUE(socket.waitForConnected(limitMs));
    QElapsedTimer answered;
    answered.start();
    socket.write(toFrame("1", method, encode(request)));
    FrameReader reader;
    while (socket.waitForReadyRead(limitMs)) {
        for (const Message &message : reader.feed(socket.readAll())) {
            // A message without an id is a push that the service sends on its own. The first one
            // with an id must be the answer, as this connection makes a single request.
            if (message.id.empty())
                continue;
            const auto result = decode<ZephIpcResult>(message.payload);
            return {result ? toQMap(result->answer) : SyncService::Texts(), message.payload,
                    answered.elapsed()};
        }
    }
    ADD_FAILURE() << "no answer to " << method;
    return {};
}

Asked askStates()
{
    StringList keys;
    // The single empty key brings the states of all uploads, as the count in the first test shows.
    keys.items.emplace_back();
    return ask("getBatchUploadFileListState", keys);
}

BatchUploadFilesToCloudArg uploadsOf(const QStringList &paths)
{
    BatchUploadFilesToCloudArg request;
    request.groupId = "0";
    request.parentId = "0";
    for (const QString &path : paths)
        request.fileList.push_back(path.toStdString());
    return request;
}

} // namespace

// A page that uploads a folder of thousands of files asks for them all at once, and then for their
// states again and again.
TEST(SyncBatches, ThousandsOfUploadsAreStartedAndToldOfPromptly)
{
    constexpr int files = 10000;
    // The sound cost is some tens of milliseconds; work that grows with the square of the files
    // takes seconds.
    constexpr qint64 boundMs = 2000;
    SyncService service;
    // Keeps the uploads waiting, so that the last one is still in the queue when its state is
    // checked.
    service.holdTransfers();
    QStringList paths;
    for (int index = 0; index < files; ++index)
        paths << writeFile(QString("Documents/%1.txt").arg(index));

    const Asked started = ask("batchUploadFileListToAnyExistedPath", uploadsOf(paths));
    const Asked states = askStates();
    std::printf("%d uploads started in %lld ms, their states told in %lld ms\n", files, started.ms,
                states.ms);
    EXPECT_LT(started.ms, boundMs);
    EXPECT_LT(states.ms, boundMs);
    // An upload has two texts, one under its path and one under the path with "_result" after it:
    // 10000 files give 20000.
    EXPECT_EQ(states.answer.size(), 2 * files);
    EXPECT_TRUE(states.answer[paths.last()].startsWith("queue/0/"));
}

// A window that follows the documents of a folder asks about them all in one request.
TEST(SyncBatches, StatesOfThousandsOfDocumentsAreToldPromptly)
{
    constexpr int files = 10000;
    constexpr qint64 boundMs = 2000;
    // The store has to be written before the service starts.
    SyncService service(SyncService::Stopped);
    QJsonArray records;
    QStringList paths;
    for (int index = 0; index < files; ++index) {
        paths << pelo::profile::path(QString("Documents/%1.docx").arg(index));
        records.append(QJsonObject{{"id", QString::number(2000 + index)},
                                   {"name", QString("%1.docx").arg(index)},
                                   {"ownerId", "100"},
                                   {"sourcePath", paths.last()}});
    }
    writeFile("server/state.json", QJsonDocument(QJsonObject{{"files", records}}).toJson());
    service.start();

    GetFileStateExArg roaming;
    GetFileStatusArg2022 statuses;
    for (const QString &path : paths) {
        roaming.fileParamList.emplace_back().filePath = path.toStdString();
        statuses.fileStatusParamItemList.emplace_back().filePath = path.toStdString();
    }
    // Holds references, as the requests have different types behind a common base; both outlive
    // the array.
    const struct
    {
        const char *method;
        const apache::thrift::TBase &request;
    } asks[] = {{"getRoamingFileStateEx", roaming},
                {"getFileStateEx", roaming},
                {"getFileStatus2022", statuses}};
    for (const auto &[method, request] : asks) {
        const Asked asked = ask(method, request);
        std::printf("%s of %d documents told in %lld ms\n", method, files, asked.ms);
        EXPECT_LT(asked.ms, boundMs) << method;
    }
    const std::string last = paths.last().toStdString();
    // The loop only measured, so two of the requests are made again to look into their answers.
    // The last document has the id 2000 + 10000 - 1 = 11999.
    const auto roamingStates = decode<GetFileStateExResult>(ask(asks[0].method, roaming).payload);
    ASSERT_TRUE(roamingStates);
    EXPECT_EQ(roamingStates->items.at(last).fileId, std::to_string(2000 + files - 1));
    const auto fileStatuses =
        decode<GetFileStatusResult2022>(ask(asks[2].method, statuses).payload);
    ASSERT_TRUE(fileStatuses);
    EXPECT_EQ(fileStatuses->items.at(last).localPath, last);
}

// A folder of folders: each folder looks for its entries among all the store's files.
TEST(SyncBatches, DownloadOfAFolderOfThousandsOfFoldersStartsPromptly)
{
    constexpr int folders = 4000;
    constexpr int filesInEach = 5;
    constexpr qint64 boundMs = 2000;
    SyncService service(SyncService::Stopped);
    // The tree has the folder 1 at the top, the folders 10 to 4009 in it and five files in each of
    // those, such as 10-0 to 10-4: 24001 records.
    QJsonArray records{QJsonObject{{"id", "1"}, {"name", "top"}, {"isFolder", true}}};
    for (int folder = 0; folder < folders; ++folder) {
        const QString folderId = QString::number(10 + folder);
        records.append(QJsonObject{
            {"id", folderId}, {"parentId", "1"}, {"name", folderId}, {"isFolder", true}});
        for (int file = 0; file < filesInEach; ++file) {
            records.append(QJsonObject{{"id", QString("%1-%2").arg(folderId).arg(file)},
                                       {"parentId", folderId},
                                       {"name", QString("%1.txt").arg(file)}});
        }
    }
    writeFile("server/state.json", QJsonDocument(QJsonObject{{"files", records}}).toJson());
    service.start();
    // Without this, downloads could finish before their states are asked for.
    service.holdTransfers();

    DownloadCloudFilesArg request;
    request.downloadPath = pelo::profile::path("Downloads").toStdString();
    request.fileIdList = {"1"};
    const Asked asked = ask("downloadCloudFiles", request);
    std::printf("download of %d folders started in %lld ms\n", folders, asked.ms);
    EXPECT_LT(asked.ms, boundMs);
    const Asked states = ask("getBatchDownloadCloudFilesState", StringList());
    const QString state = states.answer["jsonConten"];
    EXPECT_TRUE(state.startsWith("prestart|")) << qPrintable(state.left(100));
    // Takes everything after the first bar, even if the JSON has bars of its own. Only files
    // become tasks, not folders: 4000 times 5 is 20000.
    const QJsonDocument tasks = QJsonDocument::fromJson(state.section('|', 1).toUtf8());
    EXPECT_EQ(tasks["tasks"].toArray().size(), folders * filesInEach);
}

TEST(SyncBatches, FinishedUploadIsToldWithTheDigestOfWhatWasStored)
{
    SyncService service;
    const QByteArray content = "the plan";
    const QString path = writeFile("Documents/plan.docx", content);
    // The answer is not looked at, as an upload that was not taken would let the wait below run
    // out.
    ask("batchUploadFileListToAnyExistedPath", uploadsOf({path}));

    QStringList fields;
    ASSERT_TRUE(waitUntil([&] {
        // Both texts come from one answer, so the fields belong to the same moment as the "ok/"
        // that ends the wait.
        const SyncService::Texts answer = askStates().answer;
        fields = answer[path + "_result"].split('|');
        return answer[path].startsWith("ok/");
    }));
    // Has to stop the test when it fails, because the fields are read by index next. Field 4 is
    // the size, 8 for "the plan", field 5 the SHA-1 digest in hexadecimal and field 6 the id under
    // which the content is stored.
    ASSERT_EQ(fields.size(), 7);
    EXPECT_EQ(fields[4], QString::number(content.size()));
    EXPECT_EQ(fields[5], QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex());
    EXPECT_EQ(service.fileContent(fields[6]), content);
}
