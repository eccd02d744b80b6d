#include "e2e/share_dialog.h"
#include "support/second_account.h"
#include "support/web_page.h"

#include <ozmlite/app/page_server.h>
#include <pages/rendezvous.h>

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QProcess>
#include <QTimer>

#include <csignal>

namespace {

// The longest time for which the GUI thread may leave a timer waiting. A wait for a frozen helper
// process lasts seconds; the window's own work on the GUI thread, which the sanitizers make several
// times slower, takes some tens of milliseconds.
#ifdef __SANITIZE_ADDRESS__
constexpr qint64 guiGapBoundMs = 400;
#else
constexpr qint64 guiGapBoundMs = 100;
#endif

// Shares made beside a page server that is killed every 2 s: in the test's own window, and in each
// of the host processes beside it. The sanitizers make each share about three times slower, and
// their build is there for what a share does to memory, which a third as many show as well.
#ifdef __SANITIZE_ADDRESS__
constexpr int sharesInTheWindow = 80;
constexpr int sharesInEachHost = 10;
#else
constexpr int sharesInTheWindow = 240;
constexpr int sharesInEachHost = 30;
#endif

// The longest time for which the GUI thread has left a timer of its own waiting since it was made.
class GuiThreadGaps
{
public:
    GuiThreadGaps()
    {
        m_sinceTick.start();
        m_timer.callOnTimeout(
            [this] { m_longestMs = std::max(m_longestMs, m_sinceTick.restart()); });
        m_timer.start(tickMs);
    }

    qint64 longestMs() const { return std::max(m_longestMs, m_sinceTick.elapsed()); }

private:
    static constexpr int tickMs = 5;
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longestMs = 0;
};

// Kills every page server of the test's profile, those that its hosts started beside others too.
int killPageServers()
{
    const QByteArray program = QFileInfo(programPath("nuvpages")).canonicalFilePath().toUtf8();
    const QByteArray profile = "NUV_PROFILE=" + QDir::cleanPath(pelo::profile::path({})).toUtf8();
    int killed = 0;
    for (const QString &pid : QDir("/proc").entryList(QDir::Dirs)) {
        if (pid.toInt() <= 0 || QFileInfo("/proc/" + pid + "/exe").canonicalFilePath() != program)
            continue;
        QFile environment("/proc/" + pid + "/environ");
        if (environment.open(QIODevice::ReadOnly)
            && environment.readAll().split('\0').contains(profile))
            killed += ::kill(pid.toInt(), SIGKILL) == 0;
    }
    return killed;
}

// The share dialog of a host that runs for long, as the suite's processes do: the page server
// that it started may go, or be one that cannot prove itself.
class LongLivedHost : public ShareDialogTest, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        // The generation, by its year.
        if (year() != 2024) {
            configureHost("productSwitches/isSupportShareAndCooperationV2", false);
            configureHost("productSwitches/isSupportShareAndCooperation", year() == 2023);
        }
        // The first generation shows the link of a cloud document on the page for companies.
        if (year() == 2022) {
            configureHost("account/companyId", "7");
            service.addGroup({{"id", "20"}, {"corpId", "7"}});
        }
    }

    int year() const { return GetParam(); }

    // Opens the dialog of a cloud document and goes on to its link, as the user would.
    [[nodiscard]] bool reachLink(const QString &id, const QString &name)
    {
        open(cloudRequest(id, name));
        if (year() == 2022) {
            if (!waitUntil([&] { return page("Page_CompanyShare"); })
                || !clickInPage(window, "#open"))
                return false;
        } else if (!turnSwitchOn()) {
            return false;
        }
        return showsLinkOf(id);
    }

    // What tells the user that the share failed: an error page, error content in place of a page,
    // the web view's own error view, or a page's own error. Empty when nothing does, or else which
    // sign shows, with the page's address and text.
    QString failureSign() const
    {
        if (!window)
            return "no window";
        if (page("Page_Error"))
            return "the error page";
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (!widget->isVisible())
                continue;
            if (widget->inherits("KNuvShareErrorContentWidget"))
                return "error content";
            const auto *button = qobject_cast<QAbstractButton *>(widget);
            if (button && button->text() == "Retry")
                return QString("the view's Retry in ")
                    + widget->parentWidget()->metaObject()->className();
        }
        const QWidget *input = pageInput(window);
        if (!input || !input->isVisible())
            return {};
        return runScript(
                   window,
                   "(() => { const problem = document.getElementById('problem')?.textContent;"
                   " const retry = document.getElementById('retry');"
                   " return retry || problem ? `${retry ? '#retry' : '#problem'}: ` + problem"
                   " + ` at ${location.href}; the page reads: `"
                   " + document.body?.innerText.replace(/\\s+/g, ' ').slice(0, 300) : ''; })()")
            .toString();
    }

    bool showsFailure() const { return !failureSign().isEmpty(); }

    // Where the window's page is, and what it shows.
    QString pageReading() const
    {
        return runScript(window,
                         "`the page at ${location.href} reads: `"
                         " + document.body?.innerText.replace(/\\s+/g, ' ').slice(0, 300)")
            .toString();
    }

    // The document that is shared beside a frozen server; the service is asked for nothing while
    // the GUI thread is timed, since the test waits for its answers there.
    QVariantMap nextDocument() { return cloudRequest("1002", "budget.docx"); }

    // Goes on to the link of the next document beside a page server that is frozen.
    void expectLinkBesideAFrozenServer(const QVariantMap &document, const GuiThreadGaps &gaps)
    {
        QElapsedTimer sinceOpened;
        sinceOpened.start();
        open(document);
        if (year() == 2022) {
            ASSERT_TRUE(waitUntil([&] { return page("Page_CompanyShare"); }));
            ASSERT_TRUE(clickInPage(window, "#open"));
        } else {
            ASSERT_TRUE(turnSwitchOn());
        }
        EXPECT_TRUE(waitUntil([&] { return !shownLink().isEmpty(); }, 90000));
        const qint64 linkMs = sinceOpened.elapsed();
        const qint64 longestGapMs = gaps.longestMs();
        RecordProperty("linkMs", int(linkMs));
        RecordProperty("longestGuiGapMs", int(longestGapMs));
        EXPECT_LT(linkMs, 10000);
        EXPECT_LT(longestGapMs, guiGapBoundMs);
        EXPECT_TRUE(showsLinkOf("1002"));
    }

    static int logLines(const QString &start)
    {
        int count = 0;
        for (const QJsonObject &line : pelo::profile::records("log"))
            count += line["text"].toString().startsWith(start);
        return count;
    }
};

TEST_P(LongLivedHost, WhosePageServerWasKilledReachesTheNextLink)
{
    ASSERT_TRUE(ozmlite::pageServer::ensureRunning());
    ASSERT_TRUE(reachLink("1001", "plan.docx"));
    window->close();

    pages.kill();
    EXPECT_TRUE(reachLink("1002", "budget.docx"));
    EXPECT_EQ(logLines("the page server had stopped; it serves again on port"), 1);
}

// The link has been made when the page that shows it fails: Retry then shows it. The page loads
// again from the server that serves next, which fails it too.
TEST_P(LongLivedHost, WhosePageServerIsKilledDuringALoadShowsTheLinkOnRetry)
{
    ASSERT_TRUE(ozmlite::pageServer::ensureRunning());
    pages.stall("/");
    open(cloudRequest("1001", "plan.docx"));
    if (year() == 2022) {
        ASSERT_TRUE(waitUntil([&] { return page("Page_CompanyShare"); }));
    } else {
        ASSERT_TRUE(turnSwitchOn());
    }
    ASSERT_TRUE(pages.waitFor("/", 1));
    pages.fail("/", 503);
    pages.kill();

    QAbstractButton *retry = nullptr;
    // On the web page's own error view, which shows once the view has stopped loading the page
    // again from the servers that replace the killed one: 25 s after it first asked.
    ASSERT_TRUE(waitUntil(
        [&] {
            for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
                if (button->isVisible() && button->text() == "Retry")
                    retry = button;
            }
            return retry;
        },
        60000));
    pages.restore("/");
    retry->click();
    if (year() == 2022) {
        ASSERT_TRUE(waitUntil([&] { return page("Page_CompanyShare"); }));
        ASSERT_TRUE(clickInPage(window, "#open"));
    }
    EXPECT_TRUE(showsLinkOf("1001"));
}

// A frozen server keeps its lock and its port, and answers nothing. The host proves its server
// again when a page stalls, and one that has not proven itself yet must do so first: either way the
// page comes from a server started beside the frozen one, and the GUI thread waits for none of
// this.
TEST_P(LongLivedHost, PagesOfAServerFrozenAfterItsProofComeFromOneBesideItAtOnce)
{
    ASSERT_TRUE(ozmlite::pageServer::ensureRunning());
    ASSERT_TRUE(reachLink("1001", "plan.docx"));
    window->close();
    const QVariantMap document = nextDocument();
    const GuiThreadGaps gaps;
    pages.freeze();
    expectLinkBesideAFrozenServer(document, gaps);
}

TEST_P(LongLivedHost, PagesOfAServerFrozenBeforeItsProofComeFromOneBesideItAtOnce)
{
    ASSERT_TRUE(ozmlite::pageServer::ensureRunning());
    ASSERT_TRUE(reachLink("1001", "plan.docx"));
    window->close();
    const QVariantMap document = nextDocument();
    const GuiThreadGaps gaps;
    // Another host starts the next server.
    pages.kill();
    PageServer next;
    next.freeze();
    expectLinkBesideAFrozenServer(document, gaps);
}

// Each helper process that a host talks to may be frozen; the GUI thread of the host waits for none
// of them while the user opens the share dialog and turns sharing on.
TEST_P(LongLivedHost, GuiThreadWaitsForNoHelperProcessThatIsFrozen)
{
    constexpr int watchMs = 3000;
    ASSERT_TRUE(ozmlite::pageServer::ensureRunning());
    ASSERT_TRUE(reachLink("1001", "plan.docx"));
    window->close();
    const std::pair<const char *, qint64> helpers[] = {
        {"the sync service", service.processId()},
        {"the page server", pages.processId()},
    };
    int shared = 1001;
    for (const auto &[name, processId] : helpers) {
        SCOPED_TRACE(name);
        const QVariantMap document = cloudRequest(QString::number(++shared), "budget.docx");
        const GuiThreadGaps gaps;
        ::kill(pid_t(processId), SIGSTOP);
        open(document);
        (void)waitUntil(
            [&] {
                if (QAbstractButton *on = shareSwitch())
                    on->click();
                return false;
            },
            watchMs);
        const qint64 longestGapMs = gaps.longestMs();
        ::kill(pid_t(processId), SIGCONT);
        RecordProperty(name, int(longestGapMs));
        EXPECT_LT(longestGapMs, guiGapBoundMs);
        window->close();
    }
}

// Shares a local document after another in host processes of their own, as the suite's processes
// do beside each other: each prints the link that its dialog shows, or exits with 1 when the dialog
// shows an error.
class ShareLane : public QObject
{
public:
    // A host that has not ended by then hangs: a share takes a second or two.
    static constexpr int hostLimitMs = 60000;

    struct Outcome
    {
        QString name;
        int exitCode = -1;
        QByteArray link;
        QByteArray problem;
    };

    ShareLane(int lane, int shareCount)
        : m_lane(lane)
        , m_left(shareCount)
    {
        m_host.setProgram(programPath("nuvhost"));
        connect(&m_host, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
                &ShareLane::noteEnd);
        m_hostTimer.setSingleShot(true);
        m_hostTimer.callOnTimeout(this, [this] {
            ++hung;
            if (m_host.state() == QProcess::NotRunning)
                return noteEnd(-1, QProcess::CrashExit);
            m_host.kill();
        });
        startNext();
    }

    bool isDone() const { return m_left == 0 && m_host.state() == QProcess::NotRunning; }

    QList<Outcome> outcomes;
    int hung = 0;

private:
    void startNext()
    {
        const QString name = QString("lane%1-%2.docx").arg(m_lane).arg(outcomes.size());
        m_current = {name, -1, {}, {}};
        m_host.setArguments({"share", writeFile("documents/" + name), "--unattended",
                             pelo::profile::path(name + ".png")});
        m_host.start();
        m_hostTimer.start(hostLimitMs);
    }

    void noteEnd(int exitCode, QProcess::ExitStatus status)
    {
        m_hostTimer.stop();
        m_current.exitCode = status == QProcess::NormalExit ? exitCode : -1;
        m_current.link = m_host.readAllStandardOutput().trimmed();
        m_current.problem = m_host.readAllStandardError().trimmed();
        outcomes.append(m_current);
        if (--m_left > 0)
            startNext();
    }

    const int m_lane;
    int m_left;
    QProcess m_host;
    QTimer m_hostTimer;
    Outcome m_current;
};

// The link of each file of the cloud that has one, by the file's name.
QHash<QString, QString> linksByName()
{
    QFile state(pelo::profile::path("server/state.json"));
    if (!state.open(QIODevice::ReadOnly))
        return {};
    QHash<QString, QString> links;
    for (const QJsonValue file : QJsonDocument::fromJson(state.readAll())["files"].toArray()) {
        if (const QString sid = file["link"]["sid"].toString(); !sid.isEmpty())
            links.insert(file["name"].toString(), sid);
    }
    return links;
}

// However a page meets its server gone, before its parts, between them or after, a share whose
// link has been made never says that it failed: in this process, one share after another, and in
// two host processes beside it at the same time.
TEST_P(LongLivedHost, SharesWhileThePageServerIsKilledEveryTwoSecondsNeverDenyAMadeLink)
{
    constexpr int windowShares = sharesInTheWindow;
    constexpr int lanes = 2;
    constexpr int laneShares = sharesInEachHost;
    constexpr int killIntervalMs = 2000;
    // Pages come at their own pace, with no journal of their requests.
    const ServingWaits servingWaits;
    configureHost("pageServer/recordRequests", false);
    ASSERT_TRUE(ozmlite::pageServer::ensureRunning());
    QTimer killer;
    int kills = 0;
    killer.callOnTimeout([&] { kills += killPageServers(); });
    killer.start(killIntervalMs);
    std::vector<std::unique_ptr<ShareLane>> beside;
    for (int lane = 0; lane < lanes; ++lane)
        beside.push_back(std::make_unique<ShareLane>(lane, laneShares));

    int denied = 0;
    int failedBeforeTheirLink = 0;
    int unfinished = 0;
    for (int index = 0; index < windowShares; ++index) {
        const QString id = service.addFile();
        open(cloudRequest(id, id + ".docx"));
        const auto linkMade = [&] {
            return !service.file(id).value("link")["sid"].toString().isEmpty();
        };
        // The generations' ways to the link: the switch, or the page for companies.
        const auto wayOn = [&] {
            return year() == 2022 ? page("Page_CompanyShare") && pageInput(window)
                                  : bool(shareSwitch());
        };
        if (!waitUntil([&] { return wayOn() || showsFailure(); }) || showsFailure()) {
            failedBeforeTheirLink += showsFailure();
            unfinished += !showsFailure();
            if (!showsFailure())
                ADD_FAILURE() << "share " << index << " never offered the way to its link; "
                              << pageReading().toStdString();
        } else {
            QElapsedTimer sinceClick;
            sinceClick.start();
            if (year() == 2022)
                (void)clickInPage(window, "#open");
            else
                shareSwitch()->click();
            const bool ended = waitUntil([&] {
                return showsFailure()
                    || (linkMade()
                        && shownLink().endsWith(service.file(id).value("link")["sid"].toString()));
            });
            unfinished += !ended;
            if (!ended)
                ADD_FAILURE() << "share " << index << " ended in neither its link nor a failure; "
                              << pageReading().toStdString();
            if (const QString sign = failureSign(); ended && !sign.isEmpty() && linkMade()) {
                ++denied;
                ADD_FAILURE() << "share " << index << " denied its link " << sinceClick.elapsed()
                              << " ms after the click, by " << sign.toStdString();
            }
        }
        window->close();
    }
    EXPECT_TRUE(waitUntil(
        [&] {
            return std::all_of(beside.begin(), beside.end(),
                               [](const auto &lane) { return lane->isDone(); });
        },
        laneShares * ShareLane::hostLimitMs));
    killer.stop();

    const QHash<QString, QString> links = linksByName();
    for (const auto &lane : beside) {
        unfinished += lane->hung;
        for (const ShareLane::Outcome &share : lane->outcomes) {
            SCOPED_TRACE(share.name.toStdString());
            const QString sid = links.value(share.name);
            if (share.exitCode == 0) {
                EXPECT_TRUE(!sid.isEmpty() && share.link.endsWith(sid.toUtf8()))
                    << share.link.toStdString();
            }
            EXPECT_FALSE(share.exitCode != 0 && !sid.isEmpty())
                << "denied a link that it made: " << share.problem.toStdString();
            failedBeforeTheirLink += share.exitCode != 0 && sid.isEmpty();
        }
    }
    RecordProperty("kills", kills);
    RecordProperty("failedBeforeTheirLink", failedBeforeTheirLink);
    RecordProperty("denied", denied);
    RecordProperty("unfinished", unfinished);
    EXPECT_GT(kills, 0);
    EXPECT_EQ(denied, 0);
    EXPECT_EQ(unfinished, 0);
}

// As a server of the earlier release, which knows no proof, still serving for a process of it.
TEST_P(LongLivedHost, BesideAPageServerThatCannotProveItselfReachesALink)
{
    const int port = QUrl(PageServer::url("/")).port();
    configureHost(
        "pageServer/overrides",
        QJsonArray{QJsonObject{{"path", pages::proofPath}, {"status", 404}, {"port", port}}});
    ASSERT_TRUE(ozmlite::pageServer::ensureRunning());
    EXPECT_NE(QUrl(PageServer::url("/")).port(), port);
    EXPECT_EQ(logLines(QString("the page server on port %1 cannot prove").arg(port)), 1);

    EXPECT_TRUE(reachLink("1001", "plan.docx"));
    window->close();
    EXPECT_TRUE(reachLink("1002", "budget.docx"));
}

INSTANTIATE_TEST_SUITE_P(, LongLivedHost, testing::Values(2024, 2023, 2022));

using ShareDialogBesideAnotherAccount = ShareDialogTest;

// A browser looks for a page under localhost on the IPv6 loopback address first.
TEST_F(ShareDialogBesideAnotherAccount, NeverLoadsWhatItServesAtThePageServersPort)
{
    const SecondAccount other;
    if (!other.isThere())
        GTEST_SKIP() << other.whyNot().toStdString();

    const int port = QUrl(PageServer::url("/")).port();
    const QList<QHostAddress> held = pages::loopbackAddresses();
    // No name under localhost leads there.
    const QHostAddress elsewhere("127.0.0.2");
    std::vector<std::unique_ptr<QProcess>> sites;
    for (const QHostAddress &address : held + QList<QHostAddress>{elsewhere}) {
        SCOPED_TRACE(address.toString().toStdString());
        auto &site = sites.emplace_back(std::make_unique<QProcess>());
        site->start(other.program(),
                    other.arguments(programPath("foreign_site"),
                                    {QString::number(port), address.toString()}));
        ASSERT_TRUE(site->waitForReadyRead(30000)) << "The foreign site did not start.";
        EXPECT_EQ(site->readLine().trimmed(),
                  address == elsewhere ? "listening " + QByteArray::number(port) : "cannot listen");
    }

    open(cloudRequest("1001", "plan.docx"));
    ASSERT_TRUE(turnSwitchOn());
    EXPECT_TRUE(showsLinkOf("1001"));
    for (const auto &site : sites) {
        EXPECT_FALSE(site->readAll().contains("asked"));
        site->kill();
        site->waitForFinished();
    }
}

} // namespace
