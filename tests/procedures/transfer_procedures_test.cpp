/*
 * Covers the procedures that prepare a checkout, offer or share an upload, send a local file and
 * fetch a cloud file. Each test sets up the service and the files it needs, runs a procedure by
 * name and reads the out object, error or toast of its result. Replies set by refuse, fail or
 * garble stay in force for the rest of a test, so the order of the steps decides which failure a
 * later run meets first.
 */
#include "procedures/run_procedure.h"
#include "share/procedures/send_colla_real_file_logic.h"
#include "zephclient/zeph_util.h"

#include <desktop/file_lock.h>
#include <pelo/profile.h>

namespace {

constexpr char missingFile[] = "The file (folder) does not exist or has been deleted.";

} // namespace

TEST(TransferProcedures, RefusedParametersEndInAFailure)
{
    const QJsonObject idOnly = {{"fileId", "1"}};
    EXPECT_EQ(runProcedure("PrepareShareCheckout", {{"fileId", 1}})["error"],
              "param error, fileId or localPath empty");
    EXPECT_EQ(runProcedure("MakeShareUpload", idOnly)["error"], "param error");
    EXPECT_EQ(runProcedure("SendFile", idOnly)["error"], "param error");
    EXPECT_EQ(runProcedure("SendCollaRealFileLogic", idOnly)["error"], "param error");
    // A negative delay is refused, while a missing one is accepted, which flushWorkerThread relies
    // on.
    EXPECT_EQ(runProcedure("DelayOperation", {{"delayTime", -1}})["success"], false);
    EXPECT_EQ(runProcedure("DelayOperation", {})["success"], true);
}

TEST(TransferProcedures, CheckoutStartsAServiceThatIsDownOrSaysItCannot)
{
    SyncService service(SyncService::Stopped);
    const QJsonObject local = {{"localPath", "/docs/a.docx"}};
    // The flag comes in as the text "true" and goes out as a JSON boolean; the runs below, which
    // leave it out, get false.
    EXPECT_EQ(
        runProcedure("PrepareShareCheckout", {{"fileId", "7"}, {"resetPageSize", "true"}})["out"]
            .toObject(),
        json(R"({"fileId": "7", "resetPageSize": true})"));
    {
        // Whoever holds the election keeps every new service from running.
        desktop::FileLock election(pelo::profile::runtimePath("sync.election"));
        // The lock lasts to the end of this block. While it is held no service can be started and
        // the checkout fails; once it is released the same parameters succeed, and the service is
        // found running at the end.
        ASSERT_TRUE(election.tryLock(desktop::FileLock::Exclusive));
        const QJsonValue failed = runProcedure("PrepareShareCheckout", local);
        EXPECT_EQ(failed["error"], "Zephdesk service is not running.");
        EXPECT_EQ(toastOf(failed), networkError);
    }
    EXPECT_EQ(runProcedure("PrepareShareCheckout", local)["out"].toObject(),
              json(R"({"localPath": "/docs/a.docx", "resetPageSize": false})"));
    EXPECT_TRUE(KZephUtil::instance()->isZephProcessRunning());
}

TEST(TransferProcedures, CheckoutFindsTheCloudIdentity)
{
    SyncService service;
    const QJsonObject local = {{"localPath", "/docs/a.docx"}};
    // A path that the cloud does not know is no failure: it comes back as it was given. Once the
    // file exists in the cloud, its fileId and groupId take the place of the path.
    EXPECT_EQ(runProcedure("PrepareShareCheckout", local)["out"].toObject(),
              json(R"({"localPath": "/docs/a.docx", "resetPageSize": false})"));
    service.addFile({{"id", "8"}, {"sourcePath", "/docs/a.docx"}});
    EXPECT_EQ(
        runProcedure("PrepareShareCheckout", local)["out"].toObject(),
        json(R"({"fileId": "8", "groupId": "20", "newFile": false, "resetPageSize": false})"));
    service.refuse("getMetaDataInfoByFilePath");
    EXPECT_EQ(toastOf(runProcedure("PrepareShareCheckout", local)), networkError);
}

TEST(TransferProcedures, DocumentOutsideTheCloudIsOfferedForUploadOrAskedToWait)
{
    configureHost("account/userDataPath", "/cloud");
    SyncService service;
    const QString path = writeFile("plan.docx");
    EXPECT_EQ(runProcedure("MakeShareUpload", {{"localPath", path}})["out"]["nextAction"],
              "Action_Upload");
    EXPECT_TRUE(
        toastOf(runProcedure("MakeShareUpload", {{"localPath", "/cloud/a"}})).contains("waiting"));

    // Held transfers keep this upload under way, so the procedure finds the existing task and
    // returns its id instead of offering another upload.
    service.holdTransfers();
    service.call("uploadRoamingFile", {{"filePath", path}});
    const QJsonValue uploading = runProcedure("MakeShareUpload", {{"localPath", path}});
    EXPECT_EQ(uploading["success"], true);
    EXPECT_EQ(uploading["out"]["taskId"], "1");

    configureHost("account/uploadMode", "manual");
    configureHost("account/secondDataPath", "/second");
    EXPECT_TRUE(toastOf(runProcedure("MakeShareUpload", {{"localPath", "/second/a"}}))
                    .contains("again later"));
    service.clearRequests();
    EXPECT_EQ(runProcedure("MakeShareUpload", {{"localPath", path}})["out"]["nextAction"],
              "Action_Upload");
    // In manual mode the offer is made without asking the service anything, although the upload of
    // this same path is still held there.
    EXPECT_EQ(service.methods(), QStringList());
}

TEST(TransferProcedures, UploadedDocumentGetsItsLinkOrAFailure)
{
    SyncService service;
    const QString id = service.addFile({{"sourcePath", "/docs/plan"}});
    const auto share = [](const char *fileName) {
        return runProcedure("MakeShareUpload",
                            {{"localPath", "/docs/plan"}, {"fileName", fileName}});
    };
    // The case of the name counts: a.docx gives a link with write permission, A.DOCX one with
    // read. The first element is spelled out as a pair so that the type of the list can be
    // deduced.
    for (const auto &[name, permission] : {std::pair("a.docx", "write"), {"A.DOCX", "read"}}) {
        EXPECT_EQ(share(name)["success"], true);
        EXPECT_EQ(service.file(id).value("link")["permission"], permission);
    }

    // The reason given with the refusal selects the toast about the missing file, whereas a
    // request that fails outright is reported as an IPC error.
    service.refuse("operationShareLinkV5", "fileNotExists");
    EXPECT_EQ(toastOf(share("a")), missingFile);
    service.fail("operationShareLinkV5");
    EXPECT_EQ(share("a")["error"], "operationShareLinkV5 fail ipc");
    // The link request still fails at this point, so the upload toast shows that the state of the
    // upload is asked for first.
    service.garble("getRoamingFileStateEx");
    EXPECT_EQ(toastOf(share("a")), "Failed to upload file");
}

TEST(TransferProcedures, SendFileAcceptsOnlyAFileThatIsThere)
{
    // Makes the folder of the second file the sync folder, while the first file lies outside it.
    configureHost("account/userDataPath", pelo::profile::path("synced"));
    const QString plain = writeFile("a.docx");
    const QString synced = writeFile("synced/a.docx");
    const auto send = [](const QJsonObject &params) { return runProcedure("SendFile", params); };

    EXPECT_EQ(
        send({{"localPath", plain}, {"nextAction", "A"}, {"position", "p"}})["out"].toObject(),
        (QJsonObject{{"localPath", plain}, {"nextAction", "A"}, {"position", "p"}}));
    // A file inside the sync folder is accepted when the caller declares it as such; the same path
    // without the flag is refused below.
    EXPECT_EQ(send({{"localPath", synced}, {"isLocalSyncFolderSubPath", true}})["success"], true);
    EXPECT_EQ(send({{"localPath", plain}, {"newFile", true}})["out"]["nextAction"],
              "Action_Upload");
    EXPECT_EQ(toastOf(send({{"localPath", synced}})), "Failed to open file location");
    EXPECT_EQ(toastOf(send({{"fileId", "1"}, {"groupId", "2"}})), missingFile);
    // The file exists, but the extension of the given fileName decides, so this is refused for its
    // format.
    EXPECT_EQ(toastOf(send({{"localPath", plain}, {"fileName", "a.otl"}})),
              "This format does not support sending as a file");
}

TEST(TransferProcedures, CloudFileIsDownloadedOnceAndThenFoundInTheCache)
{
    SyncService service;
    const QJsonObject file = {{"fileId", service.addFile({}, "bytes")}, {"groupId", "20"}};
    const QJsonValue started = runProcedure("SendCollaRealFileLogic", file)["out"];
    EXPECT_EQ(started["nextAction"], "Action_StartDownload");
    EXPECT_NE(started["cacheItemId"], "");
    // The last subscription request is one that unsubscribes, so the procedure leaves no
    // subscription behind when it has reported the start.
    EXPECT_EQ(service.calls("subscribeTransNotify").last()["subscribe"], "false");

    // Each attempt runs the whole procedure again. cachePath is empty until the download has
    // arrived, so the content is read only when there is a path.
    EXPECT_TRUE(waitUntil([&] {
        const QString path =
            runProcedure("SendCollaRealFileLogic", file)["out"]["cachePath"].toString();
        return !path.isEmpty() && readFile(path) == "bytes";
    }));
}

TEST(TransferProcedures, FailedDownloadSaysWhyAndRestoresTheButton)
{
    SyncService service;
    service.addGroup({{"id", "30"}, {"role", ""}});
    // Returns the toast after checking what these failures share: no success, and a request to
    // restore the button that began the download.
    const auto failure = [](const QString &fileId, const char *fileName = "a.docx") {
        const QJsonValue result =
            runProcedure("SendCollaRealFileLogic",
                         {{"fileId", fileId}, {"groupId", "20"}, {"fileName", fileName}});
        EXPECT_EQ(result["success"], false);
        EXPECT_EQ(result["out"]["restoreButton"]["status"], true);
        return toastOf(result);
    };

    EXPECT_EQ(failure("404"), missingFile);
    EXPECT_TRUE(failure(service.addFile({{"canDownload", false}})).startsWith("The author"));
    // The parameters still say group 20, but the file is stored in group 30, and the toast follows
    // from that.
    EXPECT_TRUE(failure(service.addFile({{"groupId", "30"}})).contains("team member"));
    // The name matters here: with plan.docx a garbled answer to this request still counts as a
    // success in the table of service answers, while setup.exe is rejected for its format.
    service.garble("downloadFileFromCloud");
    EXPECT_EQ(failure("1", "setup.exe"), "This format file does not support downloading");
    service.refuse("subscribeTransNotify");
    EXPECT_EQ(failure("1"), networkError);
}
