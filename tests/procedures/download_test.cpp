/*
 * Drives three download classes against a SyncService: one reports by signals, one turns pushed
 * statuses into end codes, and one reports to the window that owns it. The fixture provides two
 * files with different contents and pushes the notices. Tests fix the order of events by holding
 * transfers or stalling single methods before a download starts. Before they assert that something
 * did not happen, they drain the pushes, because otherwise the notice might simply not have
 * arrived yet.
 */
#include "share/procedures/download_cloud_file.h"
#include "share/procedures/download_monitor.h"
#include "share/procedures/downloader.h"
#include "support/sync_service.h"
#include "zephclient/zeph_util.h"

using testing::ElementsAre;

namespace {

// A downloader with the log of what it has reported.
struct Download
{
    Download()
    {
        using Downloader = KNuvShareDownLoadCloudFile;
        QObject::connect(&downloader, &Downloader::sig_startDownload,
                         [this](const QString &fileId) { events << "start " + fileId; });
        QObject::connect(&downloader, &Downloader::sig_afterDownload,
                         [this](int code) { events << "end " + QString::number(code); });
        QObject::connect(&downloader, &Downloader::sig_downloaded,
                         [this](const QString &path, const QString &fileId) {
                             // The file is read while the signal is being delivered, so the entry
                             // also proves that the content was in place at that moment.
                             events << "cached " + fileId + ' ' + readFile(path);
                         });
    }

    // Group and name are fixed; statuses pushed by the tests therefore use group "20" to match.
    void start(const QString &fileId) { downloader.doDownLoadCloudFile(fileId, "20", "plan.docx"); }

    // The count covers everything since construction, not since the last start, so callers pass 1,
    // 2, 3 in turn. It is a lower bound: a surplus event shows up only in the later list
    // comparison.
    [[nodiscard]] bool waitFor(int count)
    {
        return waitUntil([&] { return events.size() >= count; });
    }

    KNuvShareDownLoadCloudFile downloader;
    QStringList events;
};

// Nothing here connects the slot; the downloader just receives the window as its constructor
// argument. The slot's name and its (bool, QString) signature are therefore part of the contract
// and cannot be renamed freely. Q_OBJECT in a .cpp file also needs the .moc include at the end.
class Window : public QObject
{
    Q_OBJECT

public:
    KNuvShareDownLoader downloader{this};
    QList<std::pair<bool, QString>> reports;

    [[nodiscard]] bool waitFor(int count)
    {
        return waitUntil([&] { return reports.size() >= count; });
    }

private slots:
    void slot_downLoadFileFinished(bool ok, const QString &text) { reports.append({ok, text}); }
};

class Downloads : public testing::Test
{
protected:
    Downloads()
    {
        service.addFile({{"id", "1"}}, "first");
        service.addFile({{"id", "2"}}, "second");
    }

    void pushStatus(const QJsonObject &item)
    {
        service.pushAction("notifyTransFileStateChanged", {{"fileInfo", item}});
    }

    // Sets the id and the state but no path, which the last test relies on.
    void pushRecentFile(const char *fileId, int state)
    {
        nuv::zeph::RecentFileStates states;
        states.items.emplace_back().fileId = fileId;
        states.items.back().state = state;
        service.push(nuv::zeph::recentFilesPush, states);
    }

    // Returns once everything pushed before has been delivered.
    void drainPushes()
    {
        // The spy has to exist before the marker is pushed, or the marker could be missed. Looking
        // at the last entry suffices because nothing is pushed after it.
        QSignalSpy maps(KZephUtil::instance(), &KZephUtil::signal_notifyActionsMapForReadMessage);
        service.pushAction("marker", {});
        ASSERT_TRUE(waitUntil([&] {
            return !maps.isEmpty()
                && maps.last()[0].value<SyncService::Texts>()["type"] == "marker";
        }));
    }

    int cancelledSubscriptions()
    {
        const QList<QJsonObject> calls = service.calls("subscribeTransNotify");
        return int(std::count_if(calls.begin(), calls.end(), [](const QJsonObject &call) {
            // The flag travels as the text "false"; a JSON boolean would not compare equal.
            return call["subscribe"] == "false";
        }));
    }

    SyncService service;
};

} // namespace

TEST_F(Downloads, InterleavedDownloadsEndOnTheirOwnTaskAndUnsubscribe)
{
    // Keeps both transfers running, so that a foreign status can arrive before either of them
    // ends.
    service.holdTransfers();
    Download first;
    Download second;
    first.start("1");
    second.start("2");
    ASSERT_TRUE(first.waitFor(1) && second.waitFor(1));
    drainPushes();

    // File and group match but the task does not, so this status must not end the first download.
    pushStatus({{"taskID", "other"}, {"fileId", "1"}, {"groupId", "20"}, {"status", 7}});
    drainPushes();
    EXPECT_THAT(first.events, ElementsAre("start 1"));

    service.holdTransfers(false);
    ASSERT_TRUE(first.waitFor(2) && second.waitFor(2));
    EXPECT_EQ(cancelledSubscriptions(), 2);
    // File 2 has been fetched already, so this request adds a "cached" entry instead of another
    // start and end.
    second.start("2");
    ASSERT_TRUE(second.waitFor(3));
    EXPECT_THAT(first.events, ElementsAre("start 1", "end 0"));
    EXPECT_THAT(second.events, ElementsAre("start 2", "end 0", "cached 2 second"));
}

TEST_F(Downloads, FailedTransferLeavesNoFileAndMayBeAskedForAgain)
{
    // A step of 60,000 ms keeps the transfer from completing before it is made to fail.
    configureHost("syncService/transferStepMs", 60000);
    Download download;
    download.start("1");
    ASSERT_TRUE(download.waitFor(1));
    service.failTransfers();
    ASSERT_TRUE(download.waitFor(2));
    // A partial file left behind would give "cached 1" here; a second "start 1" shows that none
    // was kept.
    download.start("1");
    ASSERT_TRUE(download.waitFor(3));
    EXPECT_THAT(download.events, ElementsAre("start 1", "end -1", "start 1"));
}

TEST_F(Downloads, NothingOfAnEarlierRequestCountsForTheNext)
{
    service.holdTransfers();
    // Holds back the reply to the first request until the second one has been made, so it arrives
    // too late to count.
    service.stall("downloadFileFromCloud", 1);
    Download download;
    download.start("1");
    ASSERT_TRUE(service.waitFor("downloadFileFromCloud"));

    service.stall("subscribeTransNotify");
    download.start("2");
    service.restore("downloadFileFromCloud");
    // A finishing status for file 1 comes in while the request for file 2 still waits for its
    // subscription; it must not be taken as the end of file 2.
    pushStatus({{"taskID", "1"}, {"fileId", "1"}, {"groupId", "20"}, {"status", 7}});
    drainPushes();
    service.restore("subscribeTransNotify");
    service.holdTransfers(false);

    ASSERT_TRUE(download.waitFor(2));
    EXPECT_THAT(download.events, ElementsAre("start 2", "end 0"));
}

TEST_F(Downloads, MonitorTurnsStatusesIntoEndCodes)
{
    using Monitor = KNuvCloudModuleFileDownloadProcessMonitor;
    Monitor monitor(nullptr);
    QStringList ends;
    QObject::connect(&monitor, &Monitor::sig_fileTransEnd, [&](int code, const QString &message) {
        ends << QString::number(code) + message;
    });
    // Watched as "f" while the statuses say "F": file ids are matched without regard to case.
    monitor.watch("f", "g", {});

    const auto item = [](int status, int errorCode = 0, const char *fileId = "F") {
        return QJsonObject{{"fileId", fileId},
                           {"groupId", "g"},
                           {"status", status},
                           {"errorCode", errorCode},
                           {"errorTips", "full"}};
    };
    // The items are handled in order, and the first one is skipped because it names another file.
    // Each carries errorTips, yet the text is passed on with code 10 alone. Two matching items
    // have status 7 but "0" is expected once and last, so nothing is reported after a success.
    const QJsonArray items = {
        item(7, 0, "other"), item(2), item(1, 37), item(5, 1), item(3), item(6), item(7), item(5)};
    // This type differs from the next one only in its capital N. If it were accepted, a "0" would
    // head the list.
    service.pushAction("NotifyTransFileStateChanged", {{"fileInfo", item(7)}});
    service.pushAction("notifyTransFileStateChanged", {{"fileInfo", items}});
    pushStatus(item(7));
    drainPushes();
    EXPECT_THAT(ends, ElementsAre("10full", "-1", "-3", "-2", "0"));
}

TEST_F(Downloads, WindowHearsOnceOfEachStartAlsoForACachedFile)
{
    Window window;
    for (int round = 1; round <= 2; ++round) {
        window.downloader.start("1", "20");
        ASSERT_TRUE(window.waitFor(round));
        // The notice repeats what the window has already been told; after draining, the number of
        // reports must still equal the round.
        pushRecentFile("1", 6);
        drainPushes();
        ASSERT_EQ(window.reports.size(), round);
        EXPECT_TRUE(window.reports.last().first);
        EXPECT_EQ(readFile(window.reports.last().second), "first");
    }
}

TEST_F(Downloads, WindowIsNeverToldOfSuccessWithoutThisFilesPath)
{
    Window window;
    window.downloader.start("1", "20");
    ASSERT_TRUE(window.waitFor(1));

    // A notice without a path, first before the reply that names one, then after it.
    service.holdTransfers();
    service.stall("downloadFileFromCloud", 1);
    window.downloader.start("2", "20");
    // The reply that would name the path is stalled, so this notice leaves nothing to report but a
    // failure.
    pushRecentFile("2", 6);
    ASSERT_TRUE(window.waitFor(2));
    EXPECT_FALSE(window.reports[1].first);

    window.downloader.start("2", "20");
    // The third request of this test, after one for file 1 and the stalled one for file 2.
    ASSERT_TRUE(service.waitFor("downloadFileFromCloud", 3));
    pushRecentFile("2", 6);
    ASSERT_TRUE(window.waitFor(3));
    EXPECT_TRUE(window.reports[2].first);
    EXPECT_TRUE(window.reports[2].second.endsWith("/2/plan.docx"));

    // The fixture has no such file, so the second value is an error text where a success would
    // carry the path.
    window.downloader.start("missing", "20");
    ASSERT_TRUE(window.waitFor(4));
    EXPECT_EQ(window.reports[3], std::pair(false, QString("The file does not exist.")));
}

#include "download_test.moc"
