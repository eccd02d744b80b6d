/*
 * Turns on the share switch for a local document, which has to be uploaded before it can have a
 * link. A success ends on the collaboration page with the link of the uploaded file; a failure has
 * to turn the switch off again or show an error page, in most cases with a toast. Transfers and
 * requests are held, failed or stalled in the service to reach each outcome. The upload mode
 * decides whether the service's save dialog comes in between.
 */
#include "core/widgets/toast_manager.h"
#include "sharewindows/job_fixture.h"
#include "support/full_disk.h"
#include "support/web_page.h"

#include <desktop/file_lock.h>
#include <ozmlite/widgets/lite_button.h>
#include <ozmlite/widgets/lite_style.h>
#include <ozmlite/widgets/lite_switch.h>

#include <QProcess>

namespace {

constexpr char shareSwitch[] = "share_switch";

class ShareUploadOnDesktop : public ShareJobTest
{
protected:
    // Leaves the document's path in the member, where the tests that push notices find it. The
    // mode is set before the window opens, and the switch has been clicked on return.
    void startSharing(const QString &uploadMode, const QString &name = "plan.docx")
    {
        configureHost("account/uploadMode", uploadMode);
        path = writeFile("documents/" + name, "the plan");
        shareLocalFile(path);
        click(shareSwitch);
    }

    // Follows the document from the link request to the page: the id in the request must lead to
    // the uploaded content, and the link stored for that id must be the one on show.
    void expectLinkToUploadedFile()
    {
        ASSERT_TRUE(service.waitFor("operationShareLinkV5"));
        const QString id = service.calls("operationShareLinkV5")[0]["fileId"].toString();
        EXPECT_EQ(service.fileContent(id), "the plan");
        // The request is recorded before the link is stored, so the sid is waited for and not read
        // at once.
        ASSERT_TRUE(
            waitUntil([&] { return !service.file(id).value("link")["sid"].toString().isEmpty(); }));
        const QString sid = service.file(id).value("link")["sid"].toString();
        ASSERT_TRUE(waitForPage("Page_PersonalCollaborationWeb"));
        // The link may stand in the text or in an input field. innerText leaves out the values of
        // inputs, so both are joined before the search.
        EXPECT_TRUE(waitForScript(window,
                                  QString("[document.body.innerText, ...[...document."
                                          "querySelectorAll('input')].map(i => i.value)]"
                                          ".join().includes('%1')")
                                      .arg(sid)));
        // The click must have led to a single link request, even when the upload took long or was
        // retried.
        EXPECT_EQ(service.count("operationShareLinkV5"), 1);
    }

    [[nodiscard]] bool waitForSwitchOff() const
    {
        // A button that cannot be found counts as not yet off, because the waiting row may stand
        // in for the switch.
        return waitUntil(
            [this] { return button(shareSwitch) && !button(shareSwitch)->isChecked(); });
    }

    // The share row turns while the window waits.
    bool showsWaiting() const
    {
        const auto buttons = window->findChildren<KLiteButton *>();
        return std::any_of(buttons.begin(), buttons.end(), [](const KLiteButton *button) {
            return button->isVisible() && button->hasWaitingStyle();
        });
    }

    // Also while the waiting row hides it.
    bool switchIsOn() const
    {
        const auto switches = window->findChildren<KLiteSwitch *>();
        // Looks through all switches of the window without asking whether they are visible, and
        // compares the end of the spy name alone.
        return std::any_of(switches.begin(), switches.end(), [](const KLiteSwitch *candidate) {
            return candidate->property(KLiteUi::Prop_QtSpyName).toString().endsWith(shareSwitch)
                && candidate->isChecked();
        });
    }

    void pushFailure(const QString &filePath, int errorCode)
    {
        const QJsonObject item{{"filePath", filePath}, {"errorCode", errorCode}};
        service.pushAction("notifyFileStateChanged", {{"fileStateItemInfo", item}});
    }

    QString path;
};

// The window of the service's save dialog, once it has the keyboard; empty until then.
QString activeSaveDialog()
{
    // What is returned is the process id of the active window, and only if its executable is the
    // save dialog. If xdotool prints nothing, the link under /proc does not resolve and the result
    // is empty.
    QProcess xdotool;
    xdotool.start("xdotool", {"getactivewindow", "getwindowpid"});
    xdotool.waitForFinished();
    const QString pid = xdotool.readAllStandardOutput().trimmed();
    return QFile::symLinkTarget("/proc/" + pid + "/exe").endsWith("nuvsavedialog") ? pid
                                                                                   : QString();
}

void pressInSaveDialog(const QString &key)
{
    // xdotool sends the key to whichever window is active, so the dialog must have the focus
    // first; otherwise the key would go to the share window.
    ASSERT_TRUE(waitUntil([] { return !activeSaveDialog().isEmpty(); }));
    ASSERT_EQ(QProcess::execute("xdotool", {"key", key}), 0);
}

} // namespace

TEST_F(ShareUploadOnDesktop, AutomaticModeUploadsAndShowsTheLink)
{
    startSharing("auto");
    expectLinkToUploadedFile();
    EXPECT_EQ(service.count("showSaveToCloudDlg"), 0);
}

// Far past any time limit that counts from the start of the upload.
TEST_F(ShareUploadOnDesktop, LongUploadIsWaitedForAndThenShared)
{
    constexpr int heldMs = 14000;
    service.holdTransfers();
    startSharing("auto");
    ASSERT_TRUE(waitUntil([&] { return showsWaiting(); }));
    EXPECT_TRUE(waitForToast("Uploading the file..."));
    // This wait is meant to run out: the row has to keep turning for the whole 14000 ms, which is
    // also the least time that the test takes.
    EXPECT_FALSE(waitUntil([&] { return !showsWaiting(); }, heldMs));
    EXPECT_TRUE(switchIsOn());

    service.holdTransfers(false);
    expectLinkToUploadedFile();
    EXPECT_FALSE(showsWaiting());
    EXPECT_TRUE(switchIsOn());
}

TEST_F(ShareUploadOnDesktop, UploadThatTheServiceFailsTurnsTheSwitchOffAndSaysSo)
{
    service.holdTransfers();
    startSharing("auto");
    // The upload must have begun before the transfers fail, so that a running upload is what
    // breaks off.
    ASSERT_TRUE(service.waitFor("uploadRoamingFile"));
    ASSERT_TRUE(waitUntil([&] { return showsWaiting(); }));
    service.failTransfers();
    ASSERT_TRUE(waitForSwitchOff());
    EXPECT_TRUE(waitForToast("File upload failed"));
    EXPECT_FALSE(showsWaiting());
    EXPECT_EQ(service.count("operationShareLinkV5"), 0);
}

TEST_F(ShareUploadOnDesktop, ManualModeTurnsTheSwitchOffOnCancelAndSharesOnSave)
{
    startSharing("manual");
    pressInSaveDialog("Escape");
    ASSERT_TRUE(waitForSwitchOff());
    EXPECT_EQ(service.count("operationShareLinkV5"), 0);
    // The first dialog has to be gone before the switch is clicked again. Otherwise
    // pressInSaveDialog() could take it for the new one and lose the key.
    ASSERT_TRUE(waitUntil([] { return activeSaveDialog().isEmpty(); }));

    click(shareSwitch);
    pressInSaveDialog("Return");
    expectLinkToUploadedFile();
}

// A folder that the service keeps in the cloud, other than the user's own.
TEST_F(ShareUploadOnDesktop, UploadInASyncFolderGivesUpOnASilentServiceAndSaysSo)
{
    configureHost("productSwitches/isSupportShareAndCooperationV2", false);
    configureHost("account/uploadMode", "auto");
    // The document lies in a folder listed in roamingPaths. Here the window wakes the service's
    // own upload with wakupUpload and then asks for the file's state.
    const QString folder = pelo::profile::path("roaming");
    configureHost("account/roamingPaths", QJsonArray{folder});
    path = writeFile(folder + "/plan.docx", "the plan");
    service.holdTransfers();
    shareLocalFile(path);
    click(shareSwitch);
    ASSERT_TRUE(service.waitFor("wakupUpload"));
    ASSERT_TRUE(waitUntil([&] { return showsWaiting(); }));
    constexpr qint64 stallLimitMs = 10000;
    // The service falls silent only after the window has been seen waiting, and the time is taken
    // from that moment. The switch has to be off before 20000 ms, twice the limit, have passed.
    service.stall("getFileStateEx");
    QElapsedTimer silence;
    silence.start();
    ASSERT_TRUE(waitForSwitchOff());
    EXPECT_LT(silence.elapsed(), 2 * stallLimitMs);
    EXPECT_TRUE(waitForToast("File upload failed"));
    EXPECT_EQ(service.count("operationShareLinkV5"), 0);
}

// Whoever holds the election keeps every new service from running. The checkout waits for one
// before it gives up, and its toast is what turns the switch back off.
TEST_F(ShareUploadOnDesktop, CheckoutThatCannotStartTheServiceTurnsTheSwitchOffAndSaysSo)
{
    service.kill();
    // Taken once the running service is gone, and held until the end of the test, so that no new
    // service can win it.
    desktop::FileLock election(pelo::profile::runtimePath("sync.election"));
    ASSERT_TRUE(election.tryLock(desktop::FileLock::Exclusive));
    constexpr int pastTheWaitForTheServiceMs = 40000;
    startSharing("auto");
    // The switch starts out off, so it has to be seen on first; without this the next wait could
    // end before the click has taken effect.
    ASSERT_TRUE(waitUntil([&] { return switchIsOn(); }));
    ASSERT_TRUE(waitUntil([&] { return !switchIsOn(); }, pastTheWaitForTheServiceMs));
    EXPECT_EQ(KToastManager::instance()->currentToast()->text(),
              "Network exception, please try again later");
}

TEST_F(ShareUploadOnDesktop, SaveDialogThatNeverComesTurnsTheSwitchOff)
{
    service.fail("showSaveToCloudDlg");
    startSharing("manual");
    // Waiting for the request first makes sure that the off state seen next comes after the failed
    // dialog, not from before the click.
    ASSERT_TRUE(service.waitFor("showSaveToCloudDlg"));
    EXPECT_TRUE(waitForSwitchOff());
}

TEST_F(ShareUploadOnDesktop, FailedPdfUploadLeavesTheLoadingPageForAnErrorThatCanBeRetried)
{
    // Only the first upload fails, so Retry on the error page can succeed. The mode is manual, yet
    // no save dialog is answered here.
    service.fail("uploadRoamingFile", 1);
    startSharing("manual", "plan.pdf");
    ASSERT_TRUE(waitForPage("Page_Error"));
    click("Retry");
    expectLinkToUploadedFile();
}

TEST_F(ShareUploadOnDesktop, UploadThatTheCloudCannotStoreTurnsTheSwitchOffAndSaysSo)
{
    service.addFile({{"name", "earlier.docx"}});
    // The earlier file gives the cloud a stored state to compare with. The same bytes at the end
    // show that the failed write did not damage it.
    const QByteArray state = readFile("server/state.json");
    // Only the service's process finds the disk full, so the window and the test can go on
    // writing. The service has to be running by now, as it is named by its process id.
    const FullDisk disk({service.processId()}, FullDisk::OnlyThoseNamed);
    startSharing("auto");
    ASSERT_TRUE(waitForSwitchOff());
    EXPECT_TRUE(waitForToast("File upload failed"));
    EXPECT_EQ(readFile("server/state.json"), state);
}

TEST_F(ShareUploadOnDesktop, OnlyThisDocumentsFullDiskNoticeClosesTheWindow)
{
    service.holdTransfers();
    startSharing("auto");
    ASSERT_TRUE(service.waitFor("uploadRoamingFile"));
    // The notice about the other document is pushed first. Had the window acted on it, the bubble
    // would name other.docx or there would be two of them.
    pushFailure(writeFile("documents/other.docx"), 19);
    pushFailure(path, 36);

    ASSERT_TRUE(waitForClose());
    ASSERT_TRUE(service.waitFor("showZephBubble"));
    const QList<QJsonObject> bubbles = service.calls("showZephBubble");
    ASSERT_EQ(bubbles.size(), 1);
    EXPECT_EQ(bubbles[0]["type"], "cloudfull_disk");
    // The params field is JSON inside a string and has to be parsed once more before the path can
    // be read.
    EXPECT_EQ(json(bubbles[0]["params"].toString().toUtf8())["FilePath"], path);
}

TEST_F(ShareUploadOnDesktop, SecondGenerationUploadWithoutACloudFileSaysSoAndCanBeTriedAgain)
{
    configureHost("productSwitches/isSupportShareAndCooperationV2", false);
    service.fail("uploadRoamingFile", 1);
    startSharing("auto");
    ASSERT_TRUE(waitForToast("File upload failed"));
    ASSERT_TRUE(waitForSwitchOff());
    EXPECT_EQ(service.count("operationShareLinkV5"), 0);

    // The document is still the local one, so the switch uploads it again.
    click(shareSwitch);
    ASSERT_TRUE(service.waitFor("operationShareLinkV5"));
    // The id in the link request must lead to the content of the local file, which shows that the
    // second click uploaded it and did not share an empty id.
    const QString id = service.calls("operationShareLinkV5")[0]["fileId"].toString();
    EXPECT_EQ(service.fileContent(id), "the plan");
}
