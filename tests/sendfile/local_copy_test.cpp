/*
 * Checks how the window turns a cloud document into a local file that it can hand on: the service
 * downloads it, getTaskState names the folder, and the window copies the file into Downloads and
 * puts that copy on the clipboard. Tests hold, stall, fail or kill the service to stop this path
 * at a chosen point, then look at the clipboard, the toast, the log and Downloads. Large files
 * keep the copy running long enough to be watched. handedFile() and handsOn() click the copy
 * button, so reading the result also acts on the window.
 */
#include "core/widgets/toast_manager.h"
#include "sendfile/send_file_fixture.h"
#include "support/full_disk.h"
#include "support/journals.h"
#include "utilitywindows/sendfile/drag_file_button.h"

#include <ozmlite/app/cloud_user_info.h>

#include <QTimer>

using namespace testing;

namespace {

// What the window hands on is read from the clipboard.
struct LocalCopyOnDesktop : SendFileTest
{
    // Document 42 is in the service before each test starts; tests that need a second document add
    // 43 beside it.
    void SetUp() override { service.addFile({{"id", "42"}}, "cloud bytes"); }

    // The older plan.docx occupies the name, so the copy has to become plan(1).docx and leave the
    // older bytes alone. The transfer is held until the progress page has been seen, as it could
    // otherwise end before the check.
    void downloadBesideAnOlderFile()
    {
        writeFile(downloads.filePath("plan.docx"), "older");
        service.holdTransfers();
        openCloudOnly();
        ASSERT_TRUE(waitUntil([&] { return progressPage(); }));
        EXPECT_EQ(handedFile(), "");
        service.holdTransfers(false);

        ASSERT_TRUE(handsOn(downloads.filePath("plan(1).docx")));
        EXPECT_EQ(readFile(downloads.filePath("plan(1).docx")), "cloud bytes");
        EXPECT_EQ(readFile(downloads.filePath("plan.docx")), "older");
        EXPECT_EQ(progressPage(), nullptr);
        // handsOn() clicks the copy button at every poll, and none of those clicks may ask for the
        // task again.
        EXPECT_EQ(service.count("getTaskState"), 1);
    }

    // A document of the cloud that downloads at once, and whose copy into Downloads then runs.
    void startLargeCopy(qint64 size)
    {
        // resize() extends the file to the wanted length without the test writing its bytes, and
        // the answer's taskDir passes its folder off as that of the finished download.
        QFile task(writeFile("task/plan.docx"));
        ASSERT_TRUE(task.resize(size));
        service.answer("getTaskState", {{"taskDir", QFileInfo(task).absolutePath()}});
        openCloudOnly();
        ASSERT_TRUE(waitUntil([&] { return isCopying(); }));
    }

    // The window says so in place of the file's size.
    bool isCopying() const
    {
        return window->findChild<KDragFileButton *>()->accessibleDescription() == "Copying...";
    }

    static bool hasLogged(const QString &text)
    {
        return waitUntil([&] { return !loggedLines().filter(text).isEmpty(); });
    }

    void expectNothingHandedOn()
    {
        EXPECT_EQ(progressPage(), nullptr);
        EXPECT_EQ(handedFile(), "");
        // Hidden files count too, so a partial copy under a hidden name is found as well.
        EXPECT_THAT(downloads.entryList(QDir::Files | QDir::Hidden), IsEmpty());
    }

    void expectNetworkError()
    {
        ASSERT_TRUE(waitUntil([] { return toastText().startsWith("Network exception"); }));
        EXPECT_EQ(KToastManager::instance()->currentToast()->toastType(), ToastType::Error);
        expectNothingHandedOn();
    }
};

// The progress page is a dialog of its own only in sync-assist mode.
struct DownloadInEitherModeOnDesktop : LocalCopyOnDesktop, WithParamInterface<bool>
{
};

// A name with no last component gives the copy in Downloads no name.
struct NamelessLocalCopyOnDesktop : LocalCopyOnDesktop, WithParamInterface<const char *>
{
};

} // namespace

TEST_F(LocalCopyOnDesktop, CloudOnlyDocumentIsDownloadedAndAnotherProgramPastesIt)
{
    downloadBesideAnOlderFile();
    QProcess peer;
    peer.start(programPath("desktop_peer"), {"paste"});
    // Under X11 the owner of the clipboard serves the paste, so this process must go on handling
    // events while the peer runs; a blocking wait would starve it.
    ASSERT_TRUE(waitUntil([&] { return peer.state() == QProcess::NotRunning; }));
    EXPECT_EQ(QString(peer.readAll()), "file://" + downloads.filePath("plan(1).docx\n"));
}

TEST_F(LocalCopyOnDesktop, DownloadAlsoYieldsTheFileOutsideSyncAssistMode)
{
    configureHost("productSwitches/isSupportShareAndCooperation", false);
    configureHost("productSwitches/isSupportShareAndCooperationV2", false);
    downloadBesideAnOlderFile();
}

TEST_F(LocalCopyOnDesktop, NameCannotLeaveDownloadsAndACopyInTheSyncFolderIsNotCopiedAgain)
{
    configureHost("account/userDataPath", QDir::homePath());
    service.updateFile("42", {{"name", "x.docx"}});
    // Only the last component of the name is used, so the two steps up are dropped and the copy is
    // named x.docx.
    openCloudOnly("../../x.docx");
    ASSERT_TRUE(handsOn(downloads.filePath("x.docx")));
    EXPECT_EQ(service.count("queryFileOnNUVCloudDisk"), 0);

    // The service has it now, so the second copy needs no transfer.
    openCloudOnly("x.docx");
    ASSERT_TRUE(handsOn(downloads.filePath("x(1).docx")));
    EXPECT_EQ(service.count("getTaskState"), 1);
    EXPECT_THAT(downloads.entryList(QDir::Files), SizeIs(2));
}

TEST_F(LocalCopyOnDesktop, FileOnTheCloudDiskIsHandedOnAsItIs)
{
    const QString path = writeFile(KCloudUserInfo::current().userDataPath + "/notes.docx");
    openLocal(path);
    // Waiting for the log line makes sure that the answer is in before handedFile() clicks.
    ASSERT_TRUE(hasLogged("exists in cloud disk: 1"));
    EXPECT_EQ(handedFile(), path);
    EXPECT_EQ(service.count("subscribeTransNotify"), 0);
}

TEST_F(LocalCopyOnDesktop, NothingOfAnEarlierDocumentReachesTheNext)
{
    service.updateFile("42", {{"sourcePath", writeFile("a/plan.docx")}});
    service.stall("getCloudFileInfo");
    service.stall("getTaskState");
    openCloudOnly();
    ASSERT_TRUE(service.waitFor("getTaskState"));

    const KSendFileWindow *first = window;
    const QString next = writeFile(KCloudUserInfo::current().userDataPath + "/b.docx");
    service.stall("queryFileOnNUVCloudDisk");
    openLocal(next);
    // The same window must serve both documents, or nothing of the first could reach the second
    // and the test would prove nothing.
    ASSERT_EQ(window, first);
    // Replies come in order, so the first two have come when the last one has.
    for (const char *method : {"getCloudFileInfo", "getTaskState", "queryFileOnNUVCloudDisk"})
        service.restore(method);
    ASSERT_TRUE(hasLogged("exists in cloud disk"));

    EXPECT_EQ(handedFile(), next);
    EXPECT_EQ(progressPage(), nullptr);
    EXPECT_TRUE(downloads.isEmpty());
}

TEST_F(LocalCopyOnDesktop, RefusedOrFailedDownloadSaysWhyAndHandsNothingOn)
{
    service.addFile({{"id", "43"}, {"canDownload", false}});
    openCloudOnly("plan.docx", "43");
    ASSERT_TRUE(waitUntil([] { return toastText().startsWith("The author is not allowed"); }));
    expectNothingHandedOn();

    service.holdTransfers();
    openCloudOnly();
    ASSERT_TRUE(waitUntil([&] { return progressPage(); }));
    // The page is up, so the failure strikes a transfer that is running and not one yet to begin.
    service.failTransfers();
    ASSERT_TRUE(waitUntil([] { return toastText().startsWith("Network exception"); }));
    expectNothingHandedOn();
}

TEST_P(DownloadInEitherModeOnDesktop, ServiceThatDiesDuringItEndsWithAnErrorAndTheWindowRecovers)
{
    if (!GetParam()) {
        configureHost("productSwitches/isSupportShareAndCooperation", false);
        configureHost("productSwitches/isSupportShareAndCooperationV2", false);
    }
    service.holdTransfers();
    openCloudOnly();
    ASSERT_TRUE(waitUntil([&] { return progressPage(); }));
    service.kill();
    expectNetworkError();
    EXPECT_EQ(usageEvents("cloud_function_download_show").size(), 2);

    service.start();
    openCloudOnly();
    // The name has no number, which shows that the failed attempt left no plan.docx in Downloads.
    ASSERT_TRUE(handsOn(downloads.filePath("plan.docx")));
    EXPECT_EQ(readFile(downloads.filePath("plan.docx")), "cloud bytes");
}

INSTANTIATE_TEST_SUITE_P(SyncAssistModeOnAndOff, DownloadInEitherModeOnDesktop, Bool());

TEST_F(LocalCopyOnDesktop, ServiceThatDiesBeforeNamingTheFolderOfTheDownloadEndsWithAnError)
{
    service.stall("getTaskState");
    openCloudOnly();
    // The request must have arrived before the kill, so that the service dies owing the answer
    // that names the folder.
    ASSERT_TRUE(service.waitFor("getTaskState"));
    service.kill();
    expectNetworkError();
}

// First the service's disk is full, then only that of Downloads. A copy that fails leaves the
// window without a file, as one that is gone.
TEST_F(LocalCopyOnDesktop, DownloadOrCopyOnAFullDiskSaysWhyAndLeavesNoCopy)
{
    service.addFile({{"id", "43"}, {"name", "doc.docx"}}, QByteArray(981, 'd'));
    // Compared again after the failed download: a full disk must not damage the service's own
    // records or the stored document.
    const QByteArray state = readFile("server/state.json");
    const QDir cache(KCloudUserInfo::current().userDataPath + "/cache/43");
    {
        const FullDisk disk({service.processId()});
        openCloudOnly("doc.docx", "43");
        ASSERT_TRUE(waitUntil([] { return toastText().startsWith("Network exception"); }));
    }
    expectNothingHandedOn();
    EXPECT_THAT(cache.entryList(QDir::Files | QDir::Hidden), IsEmpty());
    EXPECT_EQ(readFile("server/state.json"), state);
    EXPECT_EQ(service.fileContent("43"), QByteArray(981, 'd'));

    service.holdTransfers();
    openCloudOnly("doc.docx", "43");
    ASSERT_TRUE(waitUntil([&] { return progressPage(); }));
    // Made after the progress page is up and before the transfer is released, so that the copy
    // into Downloads is what meets the full disk.
    const FullDisk disk;
    service.holdTransfers(false);
    ASSERT_TRUE(waitUntil([&] { return !progressPage() && !isCopying(); }));
    expectNothingHandedOn();
    EXPECT_EQ(toastText(), "Copy failed");
    EXPECT_EQ(readFile(cache.filePath("doc.docx")), QByteArray(981, 'd'));
}

TEST_F(LocalCopyOnDesktop, CancellingEndsTheTransferWithoutAnError)
{
    service.holdTransfers();
    openCloudOnly();
    ASSERT_TRUE(waitUntil([&] { return progressPage(); }));
    for (QAbstractButton *each : progressPage()->findChildren<QAbstractButton *>()) {
        if (each->text() == "Cancel Download")
            each->click();
    }
    ASSERT_TRUE(waitUntil([] { return usageEvents("cloud_function_download_show").size() == 2; }));
    // Read before expectNothingHandedOn(), whose click on the copy button could bring up a toast.
    EXPECT_EQ(toastText(), "");
    expectNothingHandedOn();
}

TEST_F(LocalCopyOnDesktop, FailedCopyHandsNothingOn)
{
    // The folder does not exist, so the download counts as done and the copy is the step that
    // fails.
    service.answer("getTaskState", {{"taskDir", "/no/such/folder"}}, 1);
    openCloudOnly();
    ASSERT_TRUE(hasLogged("copy file result is 0"));
    expectNothingHandedOn();
    EXPECT_EQ(toastText(), "Copy failed");
}

// A copy of some hundreds of megabytes takes a good part of a second, in which a copy on the GUI
// thread would let no timer fire.
TEST_F(LocalCopyOnDesktop, LargeCopyKeepsTheWindowAnsweringAndSaysSoUntilItHandsOnTheFile)
{
    constexpr qint64 size = 400LL << 20;
    QFile task(writeFile("task/plan.docx"));
    ASSERT_TRUE(task.resize(size));
    service.answer("getTaskState", {{"taskDir", QFileInfo(task).absolutePath()}});

    QElapsedTimer sinceTurn;
    qint64 longestTurnMs = 0;
    int turnsWhileCopying = 0;
    bool saidCopying = false;
    QTimer ticks;
    ticks.setInterval(10);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        // restart() returns the time since the previous tick, so a GUI thread that is blocked
        // shows up as one long gap.
        longestTurnMs = qMax(longestTurnMs, sinceTurn.restart());
        // The timer starts before openCloudOnly(), so early ticks can find no window.
        if (window && isCopying()) {
            saidCopying = true;
            ++turnsWhileCopying;
        }
    });
    sinceTurn.start();
    ticks.start();
    QElapsedTimer copying;
    copying.start();
    openCloudOnly();
    ASSERT_TRUE(waitUntil(
        [&] { return QFileInfo(downloads.filePath("plan.docx")).size() == size && !isCopying(); }));
    // The limit below is a third of this, with a floor of 50 ms: a copy of 900 ms allows a turn of
    // 300, and one of 90 ms allows 50 and not 30.
    const qint64 totalMs = copying.elapsed();
    ticks.stop();

    EXPECT_TRUE(saidCopying);
    EXPECT_GE(turnsWhileCopying, 3);
    // The longest turn is a timer's interval and a paint, a small part of the whole copy.
    EXPECT_LT(longestTurnMs, qMax<qint64>(totalMs / 3, 50)) << "copy took " << totalMs << " ms";
    EXPECT_EQ(toastText(), "");
    EXPECT_EQ(handedFile(), downloads.filePath("plan.docx"));
}

TEST_F(LocalCopyOnDesktop, CopyOfADocumentThatTheWindowLeftIsNotHandedOnAndSaysSo)
{
    QFile task(writeFile("task/plan.docx"));
    ASSERT_TRUE(task.resize(400LL << 20));
    service.answer("getTaskState", {{"taskDir", QFileInfo(task).absolutePath()}});
    openCloudOnly();
    ASSERT_TRUE(waitUntil([&] { return isCopying(); }));

    const QString next = writeFile(KCloudUserInfo::current().userDataPath + "/b.docx");
    openLocal(next);
    ASSERT_TRUE(hasLogged("the copy of plan.docx into Downloads goes on, but whoever asked"));
    EXPECT_EQ(handedFile(), next);
}

// The first copy is not yet whole, and so has no name, when the second one begins.
TEST_F(LocalCopyOnDesktop, DocumentOpenedAgainDuringItsCopyIsHandedOnUnderTheNextName)
{
    constexpr qint64 size = 400LL << 20;
    // An ASSERT that fails in the helper returns from the helper only; this wrapper ends the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(startLargeCopy(size));

    openCloudOnly();
    ASSERT_TRUE(handsOn(downloads.filePath("plan(1).docx")));
    EXPECT_NE(toastText(), "Copy failed");
    // The first copy has to end too before the files are counted. Hidden ones are included, so a
    // leftover partial file would make more than two.
    ASSERT_TRUE(
        waitUntil([&] { return QFileInfo(downloads.filePath("plan.docx")).size() == size; }));
    EXPECT_THAT(downloads.entryList(QDir::Files | QDir::Hidden), SizeIs(2));
}

// The user closes the window while its copy runs, opens the document again, and clicks "Copy"
// until the file is handed on: the window tells of the copy under way, and of no failure.
TEST_F(LocalCopyOnDesktop, DocumentOpenedAgainInANewWindowDuringItsCopySaysNothingOfFailure)
{
    ASSERT_NO_FATAL_FAILURE(startLargeCopy(300LL << 20));
    window->close();
    ASSERT_TRUE(waitUntil([&] { return !window; }));

    QStringList toasts;
    const auto watch = [&] {
        // On an empty list the index is -1 and value() gives an empty string, so the first toast
        // is recorded; a toast that stays up is recorded once.
        if (const QString text = toastText();
            !text.isEmpty() && toasts.value(toasts.size() - 1) != text)
            toasts += text;
    };
    QTimer watching;
    QObject::connect(&watching, &QTimer::timeout, watch);
    watching.start(1);
    openCloudOnly();
    ASSERT_TRUE(waitUntil([&] {
        // Sampled before the click inside handedFile(), which may replace the toast; the timer
        // covers the time between polls.
        watch();
        return handedFile() == downloads.filePath("plan(1).docx");
    }));
    watch();
    const QString told = toasts.join(" | ");
    EXPECT_FALSE(told.contains("failed", Qt::CaseInsensitive)) << told.toStdString();
    EXPECT_TRUE(told.contains("has been copied")) << told.toStdString();
}

TEST_P(NamelessLocalCopyOnDesktop, IsDownloadedOnceAndNotCopied)
{
    service.updateFile("42", {{"name", GetParam()}});
    openCloudOnly(GetParam());
    ASSERT_TRUE(hasLogged("copy file failed, fileName is empty"));
    // Lets a repeated download request go out before the calls are counted.
    processPendingEvents();
    EXPECT_EQ(service.count("downloadFileFromCloud"), 1);
    expectNothingHandedOn();
}

INSTANTIATE_TEST_SUITE_P(Names, NamelessLocalCopyOnDesktop, Values("..", "folder/"));
