/*
 * Checks where downloads end up on the disk when names in the cloud contain "..", slashes or null
 * characters, or when the cloud's file is a link. Files are put into the cloud with addFile, asked
 * for with typed requests and followed with endOfTransfer before anything is read from the disk.
 * Neighbouring files are written beforehand and compared at the end, to show that no download has
 * overwritten them.
 */
#include "support/sync_service.h"

#include <ozmlite/app/cloud_user_info.h>

#include <QDir>
#include <QLocalSocket>

using namespace nuv::zeph;

namespace {

constexpr int limitMs = 30000;

// As the module asks: a typed request of its own.
template<typename Reply>
std::optional<Reply> ask(const char *method, const apache::thrift::TBase &request)
{
    // A failed connection, a missing answer and a reply that does not decode all give nullopt, so
    // callers assert the result before they use it.
    QLocalSocket socket;
    socket.connectToServer(pelo::profile::runtimePath(socketName));
    if (!socket.waitForConnected(limitMs))
        return std::nullopt;
    socket.write(toFrame("1", method, encode(request)));
    FrameReader reader;
    while (socket.waitForReadyRead(limitMs)) {
        for (const Message &message : reader.feed(socket.readAll())) {
            // Pushes have no id and are passed over.
            if (!message.id.empty())
                return decode<Reply>(message.payload);
        }
    }
    return std::nullopt;
}

// Returns as soon as the download is accepted or refused. The transfer goes on after that, and
// cacheItemId names its task for endOfTransfer.
std::optional<DownloadCloudFileResult> download(const QString &fileId)
{
    DownloadCloudFileArg request;
    request.fileid = fileId.toStdString();
    return ask<DownloadCloudFileResult>("downloadFileFromCloud", request);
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
    // 0 is none of the end states, so a transfer that never ends fails whatever comparison the
    // caller makes with 5, 6 or 7.
    return hasEnded ? state : 0;
}

} // namespace

TEST(SyncCache, CloudNameNeverLeadsOutOfTheFilesOwnFolder)
{
    SyncService service;
    const QDir cache(KCloudUserInfo::current().userDataPath + "/cache");
    const QString kept = writeFile(cache.filePath("kept/kept.docx"), "kept");
    // Seen from the folder of one file, cache/<id>, this is ../../beside.docx, which one of the
    // names below would reach if backslashes separated folders.
    const QString beside = writeFile(cache.filePath("../beside.docx"), "beside");

    // Each name with the one its copy gets: the part after the last slash, or "download" where
    // that part is empty, a dot, two dots or has a null character in it. "a/.." ends in ".." and
    // becomes "download", while a backslash is an ordinary character and stays. The null character
    // matters because a system call would read the name only up to it, here as "..".
    const std::pair<QString, QString> cases[] = {
        {"..", "download"},
        {".", "download"},
        {"", "download"},
        {"folder/", "download"},
        {"a/..", "download"},
        {"a\\..", "a\\.."},
        {QString("..") + QChar(0) + "x", "download"},
        {QString("x") + QChar(0) + "/..", "download"},
        {"a/../../beside.docx", "beside.docx"},
        {"..\\..\\beside.docx", "..\\..\\beside.docx"},
        {"/etc/plan.docx", "plan.docx"},
        {"plan.docx", "plan.docx"},
    };
    for (const auto &[name, cachedName] : cases) {
        // Percent encoding keeps empty names and null characters readable in a failure.
        SCOPED_TRACE(name.toUtf8().toPercentEncoding().toStdString());
        // Differs from case to case, so that a copy of another case's file would be noticed.
        const QByteArray content = "content of " + name.toUtf8().toPercentEncoding();
        const QString id = service.addFile({{"name", name}}, content);
        const std::optional<DownloadCloudFileResult> result = download(id);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->state, 0);
        ASSERT_EQ(endOfTransfer(service, result->cacheItemId), 7);

        // The folder named by the id keeps the many copies called "download" apart.
        const QString path = cache.filePath(id + '/' + cachedName);
        EXPECT_EQ(QString::fromStdString(result->localPath), path);
        EXPECT_EQ(readFile(path), content);
        // Compared as text, so the spacing and the order of the keys count too; QJsonObject writes
        // its keys sorted.
        EXPECT_EQ(service.call("queryFileState", {{id, "{}"}})[id],
                  QJsonDocument(QJsonObject{{"cacheFilePath", path}, {"isDownloaded", "1"}})
                      .toJson(QJsonDocument::Compact));
        // Asked again, the service finds its copy.
        EXPECT_TRUE(download(id).value_or(DownloadCloudFileResult()).cached);
    }
    EXPECT_EQ(readFile(kept), "kept");
    EXPECT_EQ(readFile(beside), "beside");
}

// The cloud's own files are read as the user's, never through a link that leads elsewhere.
TEST(SyncCache, CloudFileThatIsALinkIsNeverDownloadedThroughIt)
{
    SyncService service;
    const QString secret = writeFile("elsewhere/secret.txt", "not the cloud file");
    const QString id = service.addFile({{"name", "plan.docx"}}, "cloud words");
    const QString content = pelo::profile::path("server/content/" + id);
    // A link cannot be created where a file already exists.
    ASSERT_TRUE(QFile::remove(content));
    ASSERT_TRUE(QFile::link(secret, content));

    const std::optional<DownloadCloudFileResult> result = download(id);
    ASSERT_TRUE(result);
    // The service may refuse the request at once or accept it and let the transfer fail; both will
    // do.
    if (result->state == 0) {
        EXPECT_EQ(endOfTransfer(service, result->cacheItemId), 5);
    }
    const QString cached = KCloudUserInfo::current().userDataPath + "/cache/" + id + "/plan.docx";
    EXPECT_NE(readFile(cached), "not the cloud file");
}

TEST(SyncCache, BatchDownloadKeepsEveryCloudNameInsideTheChosenFolder)
{
    SyncService service;
    const QString beside = writeFile("beside.docx", "beside");
    // Writing this file also creates the chosen folder, and its content is compared at the end.
    const QDir chosen(QFileInfo(writeFile("chosen/older.docx", "older")).path());
    const QString folder = service.addFile({{"name", ".."}, {"isFolder", true}});
    service.addFile({{"name", ".."}, {"parentId", folder}}, "inner");

    // Here slashes and null characters become underscores, and a name that is empty, a dot or two
    // dots gets an underscore in front. So "x", a null character and "/.." give "x__..".
    const std::pair<QString, QString> cases[] = {
        {"", "_"},
        {".", "_."},
        {"a/../../beside.docx", "a_.._.._beside.docx"},
        {"..\\beside.docx", "..\\beside.docx"},
        {QString("x") + QChar(0) + "/..", "x__.."},
    };
    DownloadCloudFilesArg request;
    request.downloadPath = chosen.path().toStdString();
    request.fileIdList = {folder.toStdString()};
    // The content of each file is the name expected for its copy, which ties the copy to its case.
    for (const auto &[name, copy] : cases)
        request.fileIdList.push_back(
            service.addFile({{"name", name}}, copy.toUtf8()).toStdString());
    const auto result = ask<DownloadCloudFilesResult>("downloadCloudFiles", request);
    ASSERT_TRUE(result);
    // Six ids were asked for, but only the five files have a task in the answer. The file inside
    // the folder has one as well, so six are awaited below.
    ASSERT_EQ(result->taskIds.size(), std::size(cases));
    // The transfers of the files, and the one of the file in the folder.
    for (size_t taskId = 1; taskId <= std::size(cases) + 1; ++taskId)
        EXPECT_EQ(endOfTransfer(service, std::to_string(taskId)), 7) << taskId;

    for (const auto &[name, copy] : cases)
        EXPECT_EQ(readFile(chosen.filePath(copy)), copy.toUtf8());
    // The folder and the file in it are both called "..", and both are renamed.
    EXPECT_EQ(readFile(chosen.filePath("_../_..")), "inner");
    EXPECT_EQ(readFile(chosen.filePath("older.docx")), "older");
    EXPECT_EQ(readFile(beside), "beside");
    // Five copies, the folder and older.docx make seven; another entry would be a file that went
    // astray.
    EXPECT_EQ(chosen.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
              std::size(cases) + 2);

    // The system would take a folder only up to a null character.
    request.downloadPath = (chosen.path() + QChar::Null + "/x").toStdString();
    const auto refused = ask<DownloadCloudFilesResult>("downloadCloudFiles", request);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->state, 0);
    // Six tasks exist by now, so a seventh would mean that the refused request had started a
    // transfer after all.
    EXPECT_EQ(
        service.call("getTaskState", {{"taskId", QString::number(std::size(cases) + 2)}})["result"],
        "taskNotExists");
}
