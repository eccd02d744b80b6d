#include "support/sync_service.h"

#include <ozmlite/app/cloud_user_info.h>

#include <QDir>
#include <QLocalSocket>

using namespace nuv::zeph;

namespace {

constexpr int limitMs = 30000;

// As the module asks: a typed request of its own.
std::optional<DownloadCloudFileResult> download(const QString &fileId)
{
    DownloadCloudFileArg request;
    request.fileid = fileId.toStdString();
    QLocalSocket socket;
    socket.connectToServer(pelo::profile::runtimePath(socketName));
    if (!socket.waitForConnected(limitMs))
        return std::nullopt;
    socket.write(toFrame("1", "downloadFileFromCloud", encode(request)));
    FrameReader reader;
    while (socket.waitForReadyRead(limitMs)) {
        for (const Message &message : reader.feed(socket.readAll())) {
            if (!message.id.empty())
                return decode<DownloadCloudFileResult>(message.payload);
        }
    }
    return std::nullopt;
}

// The state in which the transfer ended: 5 failed, 6 cancelled, 7 succeeded.
int endOfTransfer(SyncService &service, const std::string &taskId)
{
    constexpr int failed = 5;
    int state = 0;
    const bool hasEnded = waitUntil([&] {
        const QString id = QString::fromStdString(taskId);
        state = service.call("getTaskState", {{"taskId", id}})["status"].toInt();
        return state >= failed;
    });
    return hasEnded ? state : 0;
}

} // namespace

TEST(SyncCache, CloudNameNeverLeadsOutOfTheFilesOwnFolder)
{
    SyncService service;
    const QDir cache(KCloudUserInfo::current().userDataPath + "/cache");
    const QString kept = writeFile(cache.filePath("kept/kept.docx"), "kept");
    const QString beside = writeFile(cache.filePath("../beside.docx"), "beside");

    const std::pair<QString, QString> cases[] = {
        {"..", "download"},
        {".", "download"},
        {"", "download"},
        {"folder/", "download"},
        {"a/..", "download"},
        {"a\\..", "download"},
        {QString("..") + QChar(0) + "x", "download"},
        {QString("x") + QChar(0) + "/..", "download"},
        {"a/../../beside.docx", "beside.docx"},
        {"..\\..\\beside.docx", "beside.docx"},
        {"/etc/plan.docx", "plan.docx"},
        {"plan.docx", "plan.docx"},
    };
    for (const auto &[name, cachedName] : cases) {
        SCOPED_TRACE(name.toUtf8().toPercentEncoding().toStdString());
        const QByteArray content = "content of " + name.toUtf8().toPercentEncoding();
        const QString id = service.addFile({{"name", name}}, content);
        const std::optional<DownloadCloudFileResult> result = download(id);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->state, 0);
        ASSERT_EQ(endOfTransfer(service, result->cacheItemId), 7);

        const QString path = cache.filePath(id + '/' + cachedName);
        EXPECT_EQ(QString::fromStdString(result->localPath), path);
        EXPECT_EQ(readFile(path), content);
        EXPECT_EQ(service.call("queryFileState", {{id, "{}"}})[id],
                  QJsonDocument(QJsonObject{{"cacheFilePath", path}, {"isDownloaded", "1"}})
                      .toJson(QJsonDocument::Compact));
        // Asked again, the service finds its copy.
        EXPECT_TRUE(download(id).value_or(DownloadCloudFileResult()).cached);
    }
    EXPECT_EQ(readFile(kept), "kept");
    EXPECT_EQ(readFile(beside), "beside");
}
