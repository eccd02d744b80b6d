/*
 * Follows uploads of local files and new documents from start to the uploader's end, through
 * automatic polling or the service's save dialog. The fixture connects the uploader's signals to
 * lists and holds it by a guarded pointer; the uploader deletes itself when done, so a null
 * pointer is the sign that it has ended. Tests shape the run by holding, failing or stalling what
 * the service does, then check the lists, the stored content and the requests made. Host settings
 * are read during the upload, so they are set before start.
 */
#include "share/procedures/uploader.h"
#include "support/full_disk.h"
#include "support/journals.h"
#include "support/sync_service.h"

#include <ozmlite/app/cloud_user_info.h>

#include <QDir>
#include <QJsonDocument>

namespace {

// Uses this test's own pointer and keyboard.
QByteArray xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start("xdotool", arguments);
    // A tool that cannot be started also ends in NotRunning, and the returned output is then
    // empty.
    EXPECT_TRUE(waitUntil([&] { return process.state() == QProcess::NotRunning; }));
    return process.readAllStandardOutput().trimmed();
}

class Uploader : public testing::Test
{
protected:
    void start(const QJsonObject &file)
    {
        uploader = new KNuvShareUploader(&window, &window, file, QSize(3, 4));
        QObject::connect(uploader, &KNuvShareUploader::sigFileUploadFinished,
                         [this](const QJsonObject &info) { finished << info; });
        QObject::connect(uploader, &KNuvShareUploader::sig_closedWithoutUploadSuccess,
                         [this](const QJsonObject &answer) { abandoned << answer; });
        QObject::connect(uploader, &KNuvShareUploader::sig_notifyAppSwitchToCloudDoc,
                         [this](const QVariantMap &request) { switches << request; });
        // Started after the connections are made, so that a signal emitted from within start is
        // not lost.
        uploader->start();
    }

    // The id that the uploader ended with.
    QString finishedId()
    {
        EXPECT_TRUE(waitUntil([&] { return !uploader; }));
        EXPECT_EQ(finished.size(), 1);
        // Empties the list, so that a test can start another uploader and again expect exactly one
        // result. Taking value(0) gives an empty object rather than a crash when nothing has
        // finished.
        return std::exchange(finished, {}).value(0)["fileId"].toString();
    }

    QJsonObject dialogParameters()
    {
        // The parameters travel as JSON text inside one field of the dialog request, so they are
        // parsed a second time here.
        return json(
            service.calls("showSaveToCloudDlg").value(0)["extraParamStr"].toString().toUtf8());
    }

    // Declared first and therefore destroyed last, so the service outlives the window.
    SyncService service;
    const QString path = writeFile("docs/plan.docx", "the plan");
    QWidget window;
    QPointer<KNuvShareUploader> uploader;
    QList<QJsonObject> finished;
    QList<QJsonObject> abandoned;
    QList<QVariantMap> switches;
};

class UploaderOnDesktop : public Uploader
{
protected:
    // Returns once the service's dialog is the active window, since typed keys go to whichever
    // window has the focus. A failed ASSERT leaves this function but not the test, so callers wrap
    // the call in ASSERT_NO_FATAL_FAILURE.
    void openDialog()
    {
        configureHost("account/uploadMode", "manual");
        window.show();
        start({{"filePath", path}});
        ASSERT_TRUE(waitUntil([] {
            return xdotool({"getactivewindow", "getwindowname"}).startsWith("Please save");
        }));
    }
};

// True for the newest generation.
class UploaderInEitherGeneration : public Uploader, public testing::WithParamInterface<bool>
{
};

} // namespace

TEST_F(Uploader, AutomaticUploadEndsOnceAlthoughPollsOverlap)
{
    service.stall("getRoamingFileStateEx");
    start({{"filePath", path}, {"source", "menu"}, {"tabId", 12345678}});
    // Two polls are now waiting for a reply. The upload is then seen to be complete through a
    // direct call, so that both polls are answered with a finished state when the stall is lifted.
    ASSERT_TRUE(service.waitFor("getRoamingFileStateEx", 2));
    ASSERT_TRUE(waitUntil([&] {
        return service.call("getRoamingFileStateEx", {{"filePath", path}})["status"] == "1";
    }));
    service.restore("getRoamingFileStateEx");
    ASSERT_TRUE(waitUntil([&] { return !uploader; }));

    ASSERT_EQ(finished.size(), 1);
    // Both polls report the end, but the file is described once, so the second answer is ignored.
    EXPECT_EQ(service.count("getCloudFileInfo"), 1);
    const QJsonObject file = finished[0];
    EXPECT_EQ(service.fileContent(file["fileId"].toString()), "the plan");
    // The text "the plan" has eight bytes. The numeric tabId given at the start comes back as
    // text.
    EXPECT_EQ(file["fileSize"], 8);
    EXPECT_EQ(file["filePath"], path);
    EXPECT_EQ(file["shareSource"], "menu");
    EXPECT_EQ(file["tabId"], "12345678");
}

TEST_F(Uploader, FileInASyncFolderToleratesFiveFailedPolls)
{
    const QString synced = writeFile(KCloudUserInfo::current().userDataPath + "/a.docx", "synced");
    // Five failed polls in a row are survived and the sixth ends the uploader, which then logs the
    // reason once.
    service.fail("getFileStateEx", 5);
    start({{"filePath", synced}});
    EXPECT_EQ(service.fileContent(finishedId()), "synced");
    // For a file in the sync folder the uploader waits for the state to change and requests no
    // upload of its own.
    EXPECT_EQ(service.count("uploadRoamingFile"), 0);

    service.fail("getFileStateEx", 6);
    start({{"filePath", synced}});
    EXPECT_EQ(finishedId(), "");
    EXPECT_EQ(
        loggedLines().filter("one failed reply too many about the upload of " + synced).size(), 1);
}

TEST_F(Uploader, EndsWithoutAnIdWhenTheUploadCannotBeMade)
{
    start({{"filePath", path + ".missing"}});
    EXPECT_EQ(finishedId(), "");
    start({{"filePath", KCloudUserInfo::current().userDataPath + "/missing.docx"}});
    EXPECT_EQ(finishedId(), "");

    service.holdTransfers();
    start({{"filePath", path}});
    // Waits for the first poll, so that the transfer fails while the uploader is following it and
    // not before.
    ASSERT_TRUE(service.waitFor("getRoamingFileStateEx"));
    service.failTransfers();
    EXPECT_EQ(finishedId(), "");

    configureHost("account/uploadMode", "manual");
    // With this page type manual mode does not open the dialog; the uploader ends without an id
    // instead.
    start({{"filePath", path}, {"sharePageType", "sendPhone"}});
    EXPECT_EQ(finishedId(), "");
    EXPECT_EQ(service.count("showSaveToCloudDlg"), 0);
}

// However long the upload takes, the uploader waits while the service says that it goes on.
TEST_F(Uploader, WaitsForAnUploadUnderWayAndGivesUpWhenTheServiceFallsSilent)
{
    constexpr int pastTheStallLimitMs = 12000;
    configureHost("account/uploadMode", "manual");
    service.holdTransfers();
    start({{"filePath", writeFile("scan.PDF")}});
    // The wait is expected to run out: after 12 seconds, two more than the limit for a silent
    // service, the uploader must still be there because its polls are answered.
    EXPECT_FALSE(waitUntil([&] { return !uploader; }, pastTheStallLimitMs));

    service.stall("getRoamingFileStateEx");
    EXPECT_EQ(finishedId(), "");
    EXPECT_EQ(service.count("uploadRoamingFile"), 1);
}

// In a sync folder the service is asked in another way, which a silent service leaves as long
// unanswered.
TEST_P(UploaderInEitherGeneration, FileInASyncFolderWaitsWhileItUploadsAndNotOnASilentService)
{
    constexpr int pastTheStallLimitMs = 12000;
    constexpr qint64 stallLimitMs = 10000;
    if (!GetParam())
        configureHost("productSwitches/isSupportShareAndCooperationV2", false);
    const QString synced = writeFile(KCloudUserInfo::current().userDataPath + "/a.docx", "synced");
    service.holdTransfers();
    start({{"filePath", synced}});
    EXPECT_FALSE(waitUntil([&] { return !uploader; }, pastTheStallLimitMs));

    service.stall("getFileStateEx");
    QElapsedTimer silence;
    silence.start();
    EXPECT_EQ(finishedId(), "");
    // The uploader's limit may count from an answer received shortly before the stall, so one
    // second less is allowed: the end must come between 9 and 20 seconds after the stall.
    EXPECT_GE(silence.elapsed(), stallLimitMs - 1000);
    EXPECT_LT(silence.elapsed(), 2 * stallLimitMs);
    EXPECT_EQ(loggedLines().filter("no word of the upload of " + synced).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(NewestAndOlder, UploaderInEitherGeneration, testing::Bool());

TEST_F(Uploader, GivesUpOnAnUploadThatTheServiceNoLongerKnows)
{
    service.holdTransfers();
    // The transfer is held, so the upload cannot finish; the replaced status alone makes the
    // uploader give up.
    service.answer("getRoamingFileStateEx", {{"status", "0"}});
    start({{"filePath", path}});
    EXPECT_EQ(finishedId(), "");
}

// The older windows arm no time limit, so only the polls can end the wait.
TEST_F(Uploader, OlderWindowsUploadEndsWithoutAnIdWhenItFailsOrTheServiceGoes)
{
    configureHost("productSwitches/isSupportShareAndCooperationV2", false);
    service.holdTransfers();
    start({{"filePath", path}});
    ASSERT_TRUE(service.waitFor("getRoamingFileStateEx"));
    service.failTransfers();
    EXPECT_EQ(finishedId(), "");

    start({{"filePath", path}});
    // The polls of the first upload are still counted, so one more than the present count is
    // awaited; a plain wait would return at once, before the second uploader had polled.
    ASSERT_TRUE(
        service.waitFor("getRoamingFileStateEx", service.count("getRoamingFileStateEx") + 1));
    service.kill();
    EXPECT_EQ(finishedId(), "");
}

TEST_F(Uploader, FallsBackToTheDialogWhenTheUploadedFileCannotBeDescribed)
{
    configureHost("syncService/saveDialog", "save");
    service.refuse("getCloudFileInfo");
    window.show();
    start({{"filePath", path}});

    const QString fileId = finishedId();
    // The upload itself worked, and the id that the dialog leads to is the one the service keeps
    // for this path.
    EXPECT_EQ(fileId, service.call("getMetaDataInfoByFilePath", {{"filePath", path}})["fileId"]);
    EXPECT_EQ(service.count("showSaveToCloudDlg"), 1);
}

TEST_F(Uploader, NewDocumentIsSavedThroughTheDialogWithTheCallersParameters)
{
    configureHost("syncService/saveDialog", "save");
    window.show();
    // The extData value is JSON text, and one of its members is JSON text again. The uploader must
    // merge its own keys into both levels and keep the caller's.
    start({{"newFile", true},
           {"appName", "QZ:2"},
           {"extData", R"({"CommonUploadToCloudSource": "{\"a\": 1}", "Action": "x"})"}});
    EXPECT_EQ(service.file(finishedId())["name"], "Untitled.xlsx");

    const QJsonObject parameters = dialogParameters();
    EXPECT_EQ(service.calls("showSaveToCloudDlg").value(0)["type"], "3");
    EXPECT_EQ(parameters["report_function"], "newfile_share");
    EXPECT_EQ(parameters["report_click_source"], "share:QZ:2");
    EXPECT_EQ(parameters["ozmBizEntSource"], "share.outside.0");
    EXPECT_EQ(parameters["Action"], "x");
    // The connectName is added to the caller's inner object. Its value is taken from the outer
    // parameters, so the check is that both levels carry the same one.
    EXPECT_EQ(json(parameters["CommonUploadToCloudSource"].toString().toUtf8()),
              (QJsonObject{{"a", 1}, {"connectName", parameters["connectName"]}}));
}

TEST_F(Uploader, NewDocumentThatTheCloudCannotStoreLeavesNoContentBehind)
{
    service.addFile();
    const QByteArray state = readFile("server/state.json");
    const QDir content(pelo::profile::path("server/content"));
    const QStringList contents = content.entryList(QDir::Files);
    configureHost("syncService/saveDialog", "save");
    window.show();

    // The disk is full for the service's process alone, so the test and the uploader can still
    // write. This lasts to the end of the test, including the comparison with the state read
    // before.
    const FullDisk disk({service.processId()}, FullDisk::OnlyThoseNamed);
    start({{"newFile", true}, {"appName", "nuv"}});
    ASSERT_TRUE(waitUntil([&] { return !uploader; }));
    // A save that fails is reported as abandoned and not as finished with an empty id.
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_EQ(abandoned.size(), 1);
    EXPECT_EQ(readFile("server/state.json"), state);
    EXPECT_EQ(content.entryList(QDir::Files), contents);
}

TEST_F(Uploader, OutsideSyncAssistModeTheApplicationSwitchesToTheCloudCopy)
{
    configureHost("productSwitches/isSupportShareAndCooperation", false);
    configureHost("account/uploadMode", "manual");
    configureHost("syncService/saveDialog", "save");
    window.show();
    start({{"filePath", path}, {"appName", "nuv"}});

    const QString fileId = finishedId();
    ASSERT_EQ(switches.size(), 1);
    EXPECT_EQ(switches[0]["fileId"], fileId);
    EXPECT_EQ(switches[0]["filePath"], path);
    // The application is to go on with the cached copy, so this must already hold the content of
    // the local file.
    EXPECT_EQ(readFile(switches[0]["cachePath"].toString()), "the plan");
}

TEST_F(UploaderOnDesktop, NameTypedIntoTheServicesDialogArrivesOverTheModalLink)
{
    ASSERT_NO_FATAL_FAILURE(openDialog());
    // The characters = and & separate fields in query strings, so this name arrives whole only if
    // it is escaped on its way back. The dialog keeps the extension, giving a=b&c.docx.
    xdotool({"type", "a=b&c"});
    xdotool({"key", "Return"});

    const QString fileId = finishedId();
    EXPECT_EQ(service.file(fileId)["name"], "a=b&c.docx");
    EXPECT_EQ(service.fileContent(fileId), "the plan");
}

TEST_F(UploaderOnDesktop, CancellingTheServicesDialogUploadsNothing)
{
    ASSERT_NO_FATAL_FAILURE(openDialog());
    xdotool({"key", "Escape"});
    ASSERT_TRUE(waitUntil([&] { return !uploader; }));

    EXPECT_TRUE(finished.isEmpty());
    ASSERT_EQ(abandoned.size(), 1);
    EXPECT_EQ(abandoned[0]["errorMsg"], "cancel");
    // The service answers with the id 0 for a path that has no cloud file, so cancelling left
    // nothing stored.
    EXPECT_EQ(service.call("getMetaDataInfoByFilePath", {{"filePath", path}})["fileId"], "0");
}
