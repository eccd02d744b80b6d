/*
 * Checks uploads, downloads and exports from the page's call to the file that results, with the
 * sync service holding, stalling or dying at chosen moments. Calls go over the widget's bridge;
 * the polls then ask the service for its state and send reports, which the page gathers in an
 * array that the tests read by script. Three tests use a poll directly, without a widget.
 * Transfers are held before they are started wherever a test needs to see them in progress, and
 * released or ended later, so the outcome does not hang on their speed.
 */
#include "router_fixture.h"

#include "jsrouter/transfer/download_poll.h"
#include "jsrouter/transfer/upload_poll.h"
#include "support/journals.h"
#include "zephclient/service_call.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>

using namespace nuv::zeph;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

class Transfers : public RouterFixture
{
protected:
    void SetUp() override { listenInNewWidget(); }

    // Points the fixture at a freshly opened widget and starts an empty array of reports. Uploads
    // and downloads share the callback, so their reports land in that array in the order of
    // arrival.
    void listenInNewWidget()
    {
        widget = openWidget();
        runScript(widget, "window.reports = [], window.note = report => reports.push(report), 0");
        call("fileUploadListener", {{"callback", "note"}});
        call("fileDownloadListener", {{"callback", "note"}});
    }

    QJsonObject call(const QString &method, const QJsonObject &arguments)
    {
        return callBridge(widget, "corvane.transfer." + method, arguments);
    }

    // Makes a call, and answers the file dialog that it opens.
    QJsonObject callChoosing(const QString &path, const QString &method,
                             const QJsonObject &arguments)
    {
        // The call does not return while the dialog is open, so the answer has to come from a
        // timer that runs in the dialog's own event loop. Ticks before the dialog appears find no
        // QFileDialog and do nothing.
        QTimer user;
        user.callOnTimeout([&] {
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                dialog->findChild<QLineEdit *>("fileNameEdit")->setText(path);
                // QFileDialog makes accept() protected while QDialog has it public. The function
                // is virtual, so the file dialog's own version still runs.
                static_cast<QDialog *>(dialog)->accept();
            }
        });
        user.start(5);
        return call(method, arguments);
    }

    // One member of the tasks in all reports' arrays of that name.
    QStringList reported(const QString &array, const QString &member)
    {
        // Reports differ in the arrays that they carry, and a missing one counts as empty. With
        // "success" and "src", a report of two tasks and one without the array give a list of two
        // paths; a task that is reported twice appears twice.
        const QString script = "reports.flatMap(r => r.%1 ?? []).map(task => task.%2)";
        return runScript(widget, script.arg(array, member)).toVariant().toStringList();
    }

    // Only the report that ends the upload poll lacks "queued".
    bool waitForEndOfUploads() { return waitForScript(widget, "reports.some(r => !r.queued)"); }

    // A poll that has ended stays silent, which only time can show.
    void expectNoMore(const QString &method)
    {
        // Takes the full 1.5 seconds whenever it passes. A request that was already on its way
        // when the count was taken would make it fail, so call it after the poll's last report.
        const int requests = service.count(method);
        EXPECT_FALSE(waitUntil([&] { return service.count(method) > requests; }, 1500));
    }

    WebWidget *widget = nullptr;
    const QString downloads = pelo::profile::path("Downloads");
};

TEST_F(Transfers, UploadsReportEachSuccessOnceAndAStoppedTaskUntilItResumes)
{
    const QString hidden = writeFile("folder/.hidden", "hush");
    const QString nested = writeFile("folder/sub/a|b.txt");
    const QString quoted = writeFile("a'b\".txt");
    const QString unwanted = writeFile("unwanted.txt", "after all");
    // Nothing may finish before the first report, which has to show all five tasks queued: two
    // files in the folder, the quoted one listed twice, and the unwanted one.
    service.holdTransfers();
    call("uploadLocalFile",
         {{"files", QJsonArray{pelo::profile::path("folder"), quoted, quoted, unwanted}}});
    ASSERT_TRUE(waitForScript(widget, "reports[0].queued.length === 5"));

    const QJsonValue taskId =
        runScript(widget, "reports[0].queued.find(t => t.src.endsWith('unwanted.txt')).taskId");
    EXPECT_EQ(call("cancelUploadTask", {{"taskId", taskId}})["status"], true);
    // The transfers are released only after the service has received the cancellation; otherwise
    // the unwanted file could be uploaded before it is stopped.
    ASSERT_TRUE(service.waitFor("cancelTask"));
    service.holdTransfers(false);

    // The others end, and the poll goes on with the stopped one in every report.
    const QString stopped = "reports.slice(%1).every(r => r.queued && r.failed.some("
                            "t => t.result === 'Stop' && t.msg === 'Stop to Uoload'))";
    ASSERT_TRUE(waitForScript(widget, "reports.flatMap(r => r.success).length === 4"));
    // Taken once the four other uploads have succeeded. Three further reports must follow, and in
    // each from here on the stopped task must be listed as failed while "queued" is still present.
    const int ended = runScript(widget, "reports.length").toInt();
    ASSERT_TRUE(waitForScript(widget, QString("reports.length >= %1").arg(ended + 3)));
    EXPECT_TRUE(runScript(widget, stopped.arg(ended)).toBool());
    EXPECT_THAT(reported("success", "src"), UnorderedElementsAre(hidden, nested, quoted, quoted));

    // Goes straight to the service and not through the widget, so the poll has to notice by itself
    // that the stopped task moves again.
    service.call("syncAssistantDoAction", {{"action", "4"}, {"taskIdList", taskId.toString()}});
    ASSERT_TRUE(waitForEndOfUploads());
    const QStringList sources = reported("success", "src");
    EXPECT_THAT(sources, UnorderedElementsAre(hidden, nested, quoted, quoted, unwanted));
    const QStringList fileIds = reported("success", "fileid");
    // Both lists come from the same tasks in the same order, so an index found among the sources
    // also fits the file ids.
    EXPECT_EQ(service.fileContent(fileIds[sources.indexOf(hidden)]), "hush");
    EXPECT_EQ(service.fileContent(fileIds[sources.indexOf(unwanted)]), "after all");
    const QString parentId = service.file(fileIds[sources.indexOf(nested)])["parentId"].toString();
    EXPECT_EQ(service.file(parentId)["name"], "sub");
    expectNoMore("getBatchUploadFileListState");
}

// The next widget is the closed one, kept for reuse.
TEST_F(Transfers, StoppedUploadOfAClosedWidgetKeepsNoPollOfTheNextOneGoing)
{
    service.holdTransfers();
    call("uploadLocalFile", {{"files", QJsonArray{writeFile("a.txt")}}});
    ASSERT_TRUE(waitForScript(widget, "reports.some(r => r.queued?.length === 1)"));
    const QJsonValue taskId =
        runScript(widget, "reports.find(r => r.queued?.length).queued[0].taskId");
    call("cancelUploadTask", {{"taskId", taskId}});
    ASSERT_TRUE(
        waitForScript(widget, "reports.some(r => r.failed.some(t => t.result === 'Stop'))"));
    // Kept to prove the reuse: if the next widget were another object, the rest of the test would
    // say nothing about a poll left over from the closed one.
    const WebWidget *first = widget;
    widget->close();
    EXPECT_EQ(loggedLines().filter("no longer followed, uploads in progress among them: 1").size(),
              1);

    listenInNewWidget();
    ASSERT_EQ(widget, first);
    service.holdTransfers(false);
    const QString next = writeFile("b.txt");
    call("uploadLocalFile", {{"files", QJsonArray{next}}});
    ASSERT_TRUE(waitForEndOfUploads());
    // The array was started anew for the second use, so a report about a.txt would show up here or
    // among the failed ones.
    EXPECT_THAT(reported("success", "src"), ElementsAre(next));
    EXPECT_THAT(reported("failed", "src"), ElementsAre());
    expectNoMore("getBatchUploadFileListState");
}

TEST_F(Transfers, UploadErrorsReachThePage)
{
    EXPECT_EQ(call("uploadLocalFile", {})["errormsg"], "groupid, parentid or files invalid");
    EXPECT_EQ(call("uploadFileDrag", {{"groupid", ""}, {"files", QJsonArray{"x"}}})["errormsg"],
              "groupId, parentId or pathArray invalid");
    EXPECT_EQ(call("cancelUploadFile", {})["status"], false);

    // A path that does not exist is reported as a failed task, in contrast to the missing
    // arguments above, which the call itself answers with an error.
    call("uploadFileDrag", {{"files", QJsonArray{"/missing.txt"}}});
    ASSERT_TRUE(waitForEndOfUploads());
    EXPECT_THAT(reported("failed", "msg"), ElementsAre("Failed to Upload"));
}

TEST_F(Transfers, UploadsUnderWayFailWhenTheServiceGoes)
{
    const QString path = writeFile("a.txt");
    service.holdTransfers();
    call("uploadLocalFile", {{"files", QJsonArray{path}}});
    // The task must have been seen in progress before the service is killed, since the test is
    // about uploads that are under way.
    ASSERT_TRUE(waitForScript(widget, "reports.some(r => r.queued?.length === 1)"));
    service.kill();

    ASSERT_TRUE(waitForEndOfUploads());
    EXPECT_THAT(reported("failed", "src"), ElementsAre(path));
    EXPECT_THAT(reported("failed", "msg"), ElementsAre("Failed to Upload"));
    EXPECT_THAT(reported("success", "src"), ElementsAre());
    // A dead service records no requests, but a poll that ran on would still report.
    const QJsonValue reports = runScript(widget, "reports.length");
    EXPECT_FALSE(waitUntil([&] { return runScript(widget, "reports.length") != reports; }, 1500));
}

TEST_F(Transfers, ProgressGoesToNoForeignPageThatTheWidgetMovesOnTo)
{
    service.holdTransfers();
    call("uploadLocalFile", {{"files", QJsonArray{writeFile("a.txt")}}});
    ASSERT_TRUE(waitForScript(widget, "reports.length > 0"));

    // The page defines the same two names as the first one did, so a report sent to it would be
    // recorded and not lost in a script error.
    server.serve("/foreign",
                 "<script>reports = [], note = report => reports.push(report)</script>");
    QUrl foreign(PageServer::url("/foreign"));
    foreign.setHost("127.0.0.1");
    runScript(widget, QString("location.href = '%1', 0").arg(foreign.toString()));
    ASSERT_TRUE(waitForScript(widget, "location.hostname === '127.0.0.1' && reports.length === 0"));

    // Two more requests show that the poll is still running after the move; without them an empty
    // array could just mean that it had stopped.
    ASSERT_TRUE(service.waitFor("getBatchUploadFileListState",
                                service.count("getBatchUploadFileListState") + 2));
    EXPECT_EQ(runScript(widget, "reports.length"), 0);
}

TEST(UploadPoll, UploadStartedWhileAPollIsUnderWayIsAskedFor)
{
    SyncService service;
    // Keeps the first request unanswered, so that the second upload is added in the middle of a
    // poll. If the reply were taken as the end, /b.txt would never be asked for.
    service.stall("getBatchUploadFileListState");
    JsEnvirionment::UploadPoll poll;
    poll.addUploadTaskKeys({"/a.txt"});
    poll.start();
    ASSERT_TRUE(service.waitFor("getBatchUploadFileListState"));
    poll.addUploadTaskKeys({"/b.txt"});
    // The service knows of neither upload, so nothing is in progress after the reply.
    service.restore("getBatchUploadFileListState");

    EXPECT_TRUE(waitUntil([&] {
        const auto polls = service.requests<StringList>("getBatchUploadFileListState");
        return std::any_of(polls.begin(), polls.end(), [](const StringList &poll) {
            // The first item holds the keys joined by "|": "/a.txt|/b.txt" splits into two keys,
            // and the comparison is with a whole key, not a part of one.
            return QString::fromStdString(poll.items.at(0)).split('|').contains("/b.txt");
        });
    }));
}

// Each poll waits for its answer as long as the deadline, and a run of them without one ends the
// uploads that nothing would tell of any more.
TEST(UploadPoll, UploadsUnderWayFailWhenTheServiceFallsSilent)
{
    // Set before anything is sent, and short, because the poll has to sit through several
    // unanswered requests before it gives up.
    configureHost("syncService/replyDeadlineMs", 1000);
    SyncService service;
    service.holdTransfers();
    const QString path = writeFile("a.txt");
    BatchUploadFilesToCloudArg request;
    request.groupId = "0";
    request.parentId = "0";
    request.fileList = {path.toStdString()};
    // The poll only asks for the state of uploads, so the upload itself is requested here. The
    // path is also the key under which the poll follows it.
    sendRequest("batchUploadFileListToAnyExistedPath", request);
    JsEnvirionment::UploadPoll poll;
    QList<QJsonObject> reports;
    QObject::connect(&poll, &JsEnvirionment::UploadPoll::reported,
                     [&](const QString &report) { reports << json(report.toUtf8()); });
    poll.addUploadTaskKeys({path});
    poll.start();
    ASSERT_TRUE(
        waitUntil([&] { return !reports.isEmpty() && reports.last()["queued"] != QJsonArray(); }));

    service.stall("getBatchUploadFileListState");
    // As in the widget's tests, a report without "queued" is the last one; it must name the upload
    // as failed although the service never said so.
    ASSERT_TRUE(waitUntil([&] { return !reports.last().contains("queued"); }));
    EXPECT_EQ(reports.last()["failed"].toArray().at(0)["src"], path);
    EXPECT_FALSE(poll.isRunning());
    EXPECT_EQ(loggedLines().filter("answers no poll, so 1 uploads in progress").size(), 1);
}

// The service reads a large file before anything of it moves, and says all the while that it
// downloads.
TEST(DownloadPoll, DownloadThatReadsItsFileIsNotIdle)
{
    constexpr qint64 size = qint64(256) << 20;
    SyncService service;
    const QString id = service.addFile({{"name", "large.bin"}, {"size", double(size)}}, {});
    const QString content = pelo::profile::path("server/content/" + id);
    // Gives the content its full 268,435,456 bytes without writing them, to match the size that
    // the file was registered with.
    ASSERT_TRUE(QFile(content).resize(size));
    JsEnvirionment::DownloadPoll poll;
    DownloadCloudFilesArg request;
    request.downloadPath = pelo::profile::path("Downloads").toStdString();
    request.fileIdList = {id.toStdString()};
    // The reply goes to the poll's slot by its name in a string, so a renamed slot would be
    // noticed at run time only.
    sendRequest("downloadCloudFiles", request, &poll, "slot_batchDownloadCloudFilesToPath");

    ASSERT_TRUE(waitUntil([&] { return service.readOffset(content).value_or(0) > 0; }));
    service.holdTransfers();
    // Past the idle replies after which the poll ends.
    const int polls = service.count("getBatchDownloadCloudFilesState");
    // Six idle replies end a poll, as the test of held downloads shows. Seven more requests can
    // therefore come only if the replies during the reading do not count as idle.
    EXPECT_TRUE(service.waitFor("getBatchDownloadCloudFilesState", polls + 7));
    service.holdTransfers(false);
    EXPECT_TRUE(waitUntil(
        [] { return QFileInfo(pelo::profile::path("Downloads/large.bin")).size() == size; }));
}

TEST_F(Transfers, ChosenFileReplacesOnlyOneOfItsType)
{
    const QString id = service.addFile({{"name", "plan.docx"}});
    const QJsonObject current{{"fileid", id}, {"filename", "plan.docx"}};
    EXPECT_EQ(callChoosing(writeFile("new.xlsx"), "callFileUploader", current)["result"],
              "FileSuffixConflict");
    // The upper-case suffix is accepted for a .docx file, so case does not matter in the
    // comparison. The size is the length of "newer", given as text.
    EXPECT_EQ(callChoosing(writeFile("new.DOCX", "newer"), "selectAndUploadFile", current),
              json(R"({"result": "ok", "tips": "successed",
                       "detail": {"files": [{"name": "new.DOCX", "size": "5"}]}})"));
    ASSERT_TRUE(waitForEndOfUploads());
    EXPECT_EQ(service.fileContent(id), "newer");
    // Two files were chosen but one upload was requested: the conflict is found before anything is
    // sent to the service.
    EXPECT_EQ(service.count("batchUploadFileListToAnyExistedPath"), 1);
}

TEST_F(Transfers, DownloadsWriteFilesAndFoldersAndEndAfterSixIdleReplies)
{
    const QString file = service.addFile({{"name", "a|b.txt"}}, "one");
    const QString folder = service.addFile({{"name", "Reports"}, {"isFolder", true}});
    service.addFile({{"name", "q1.txt"}, {"parentId", folder}}, "two");
    // Occupies the name that the first download would take, so that one must become "a|b (1).txt"
    // and leave this file alone.
    writeFile("Downloads/a|b.txt", "mine");
    // Held transfers are idle too, so the count does not depend on their pace.
    service.holdTransfers();
    // The file and the folder are both listed twice, and the last entry has no "idDir" at all. Two
    // tasks must come of the four entries, the folder's one being the file inside it.
    const QJsonArray entries{
        QJsonObject{{"id", file}, {"idDir", false}}, QJsonObject{{"id", folder}, {"idDir", true}},
        QJsonObject{{"id", folder}, {"idDir", true}}, QJsonObject{{"id", file}}};
    callChoosing(downloads, "downloadFile", {{"fileids", entries}});

    ASSERT_TRUE(waitForScript(widget, "reports.length >= 6"));
    expectNoMore("getBatchDownloadCloudFilesState");
    EXPECT_THAT(runScript(widget, "reports[5].tasks.map(t => t.path)").toVariant().toStringList(),
                ElementsAre(downloads + "/Reports/q1.txt", downloads + "/a|b (1).txt"));

    // The poll has ended by now, but the downloads have not: they finish in the service with
    // nobody asking about them.
    service.holdTransfers(false);
    EXPECT_TRUE(waitUntil([] {
        return readFile("Downloads/a|b (1).txt") + readFile("Downloads/Reports/q1.txt") == "onetwo";
    }));
    EXPECT_EQ(readFile("Downloads/a|b.txt"), "mine");
}

TEST_F(Transfers, ExportSendsFilesAndDirectoriesApart)
{
    service.addFile({{"id", "5"}}, "plan");
    callChoosing(downloads, "exportFiles", json(R"({"source": "menu", "fileArray": [
        {"fileId": 5, "fileName": "plan.docx"}, {"fileName": "no id"},
        {"isDir": true, "fileId": "6"}, {"isDir": true, "fileId": "7", "groupId": "30"}]})"));
    ASSERT_TRUE(service.waitFor("downloadDir"));

    const auto files = service.requests<DownloadCloudFilesExArg>("downloadCloudFilesEx").at(0);
    // Of the two entries that are no directories, the one without an id is left out. The other
    // gives its id as a number, while the directories give theirs as strings.
    ASSERT_EQ(files.fileInfo.size(), 1u);
    EXPECT_EQ(files.fileInfo[0].historyId, "0");
    const auto dirs = service.requests<DownloadDirArg>("downloadDir").at(0);
    EXPECT_THAT(dirs.fileIdList, ElementsAre("6", "7"));
    // Both directories go in one request, which takes its group from the second, the only entry
    // that names one.
    EXPECT_EQ(dirs.groupId, "30");
    EXPECT_EQ(dirs.extraParam, (StringMap{{"source", "menu"}, {"showProgressBubble", "true"}}));
    EXPECT_TRUE(waitUntil([] { return readFile("Downloads/plan.docx") == "plan"; }));
}

TEST_F(Transfers, WidgetMayBeDestroyedWhileItsFileDialogIsOpen)
{
    QPointer<QWidget> dialog;
    QTimer user;
    user.callOnTimeout([&] {
        // Runs inside the dialog's event loop, beneath the call that opened it. The member is set
        // to null before the deletion starts, so later ticks stop at the check and neither search
        // nor delete again.
        if (!dialog && widget && (dialog = widget->findChild<QFileDialog *>()))
            delete std::exchange(widget, nullptr);
    });
    user.start(5);
    call("selectAndUploadFile", {});
    // The dialog is a child of the widget and must go with it. Getting here at all shows that the
    // call returned after its widget was destroyed.
    EXPECT_TRUE(waitUntil([&] { return !widget && !dialog; }));
}

} // namespace
