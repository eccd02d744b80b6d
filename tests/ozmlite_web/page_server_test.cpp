#include "browser.h"
#include "core/paths.h"
#include "core/web_js_api.h"
#include "support/journals.h"
#include "support/sync_service.h"

#include <desktop/file_lock.h>
#include <desktop/open_files.h>
#include <desktop/whole_file.h>
#include <ozmlite/app/page_server.h>
#include <ozmlite/web/asyn_js_object.h>
#include <ozmlite/widgets/lite_skin.h>
#include <pages/http_server.h>
#include <pages/rendezvous.h>
#include <pages/site.h>
#include <pelo/presence.h>

#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <future>

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

using Clients = std::vector<std::unique_ptr<QTcpSocket>>;

// Opens a connection to the page server, as any local account can, on the loopback addresses in
// turn.
QTcpSocket *connectToPageServer(Clients &clients)
{
    const QList<QHostAddress> addresses = pages::loopbackAddresses();
    auto &client = clients.emplace_back(std::make_unique<QTcpSocket>());
    client->connectToHost(addresses.at(int(clients.size() % addresses.size())),
                          QUrl(PageServer::url("/")).port());
    EXPECT_TRUE(client->waitForConnected(5000));
    return client.get();
}

// The IPv6 loopback address of a network of the test's own, where it can come and go. Only a
// superuser may make one.
class OwnNetwork
{
public:
    OwnNetwork()
    {
        // Threads and processes made after this, from this thread, are in the new network too.
        if (::unshare(CLONE_NEWNET) != 0) {
            m_whyNot = QString("no network of its own: %1").arg(qt_error_string(errno));
            return;
        }
        if (!setIPv6(false) || !bringLoopbackUp())
            m_whyNot = "cannot set up the loopback interface";
    }

    QString whyNot() const { return m_whyNot; }

    static bool setIPv6(bool on)
    {
        QFile setting("/proc/sys/net/ipv6/conf/lo/disable_ipv6");
        return setting.open(QIODevice::WriteOnly) && setting.write(on ? "0" : "1") == 1;
    }

    static bool hasIPv6()
    {
        return QNetworkInterface::allAddresses().contains(QHostAddress::LocalHostIPv6);
    }

private:
    static bool bringLoopbackUp()
    {
        const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        ifreq request{};
        std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
        const bool up = socket >= 0 && ::ioctl(socket, SIOCGIFFLAGS, &request) == 0
            && (request.ifr_flags |= IFF_UP, ::ioctl(socket, SIOCSIFFLAGS, &request) == 0);
        if (socket >= 0)
            ::close(socket);
        return up;
    }

    QString m_whyNot;
};

// A loopback address that appears after the server proved itself is one where another account may
// listen on the server's port; it is proven before a page is loaded again, and the server, which
// does not hold its port there, is replaced by one that does.
TEST(StandInPages, LoopbackAddressThatAppearsLaterIsProvenBeforePagesLoadAgain)
{
    const OwnNetwork network;
    if (!network.whyNot().isEmpty())
        GTEST_SKIP() << network.whyNot().toStdString();
    ASSERT_FALSE(OwnNetwork::hasIPv6());
    PageServer server;
    ASSERT_TRUE(ozmlite::pageServer::ensureRunning());
    const int port = QUrl(PageServer::url("/")).port();

    ASSERT_TRUE(OwnNetwork::setIPv6(true));
    ASSERT_TRUE(waitUntil(OwnNetwork::hasIPv6));
    QTcpServer elsewhere;
    ASSERT_TRUE(elsewhere.listen(QHostAddress::LocalHostIPv6, quint16(port)));

    // As before each page: the foreign listener gets the challenge and cannot answer it.
    std::future<bool> serving = std::async(std::launch::async, ozmlite::pageServer::ensureRunning);
    ASSERT_TRUE(waitUntil(
        [&] { return serving.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    ASSERT_TRUE(serving.get());
    const int next = QUrl(PageServer::url("/")).port();
    EXPECT_NE(next, port);
    EXPECT_TRUE(ozmlite::pageServer::answersOn(next));
    const QString replaced = QString("the page server on port %1 cannot prove").arg(port);
    EXPECT_EQ(loggedLines("ozmlite").filter(replaced).size(), 1);
    QTcpSocket there;
    there.connectToHost(QHostAddress::LocalHostIPv6, quint16(next));
    EXPECT_TRUE(there.waitForConnected(5000)) << "The new server does not hold its port on ::1.";
}

TEST(StandInPages, PathNamesAFileInsideTheSite)
{
    for (const char *name :
         {"secret.html", "site/index.html", "site/a.js", "site/file/_/share.html",
          "site/file/new/index.html", "site/file/new/edit.html", "site/user/_.html"})
        writeFile(name, name);
    const std::pair<const char *, const char *> cases[] = {
        {"/", "site/index.html"},
        {"/a.js", "site/a.js"},
        {"/file/17/share", "site/file/_/share.html"},
        {"/file/new/share/", "site/file/_/share.html"},
        {"/file/new", "site/file/new/index.html"},
        {"/user/5", "site/user/_.html"},
        {"/file/17/edit", ""},
        {"/../secret.html", ""},
        {"/file/../../secret", ""},
    };
    for (const auto &[path, file] : cases) {
        httplib::Request request;
        httplib::Response response;
        request.path = path;
        pages::serveFile(pelo::profile::path("site"), request, response);
        EXPECT_EQ(response.body, file) << path;
        EXPECT_EQ(response.status == 404, response.body.empty()) << path;
    }
}

// Gives the browser's pages the window object that the module gives its own.
void trustAsTheModule(Browser &browser)
{
    browser.container->setJavaScriptObject("clientAPI",
                                           new KNuvCloudWebJsApi(&browser, browser.container));
}

// Gives the browser's pages the host's own window object, without the module's methods.
void giveTheHostsObject(Browser &browser)
{
    browser.container->setJavaScriptObject("clientAPI",
                                           new KxWebViewAsynJSObject(&browser, browser.container));
}

// A page of the module's own folder that holds the stand-in script.
QString localStandInPage()
{
    const QString script =
        KCloudModuleUtil::resourceFilePath("mui/default/html/standin/standin.js");
    return writeFile("local.html", "<script src='" + script.toUtf8() + "'></script>");
}

TEST(StandInPages, ServedAndLocalPagesReachTheServiceAndFollowTheSkin)
{
    SyncService service;
    ASSERT_TRUE(ozmlite::pageServer::ensureRunning());
    Browser browser;
    trustAsTheModule(browser);
    const QString local = localStandInPage();
    const QString call = "standIn.callService('getUserIdentityInfo', {id: 7, list: [1]})";

    service.respond("getUserIdentityInfo", {{"name", "共享"}});
    for (const QString &url : {local, PageServer::url("/")}) {
        browser.open(url);
        EXPECT_EQ(runScript(&browser, call)["response"]["name"], "共享");
    }
    EXPECT_EQ(service.calls("getUserIdentityInfo").value(0), json(R"({"id": "7", "list": "[1]"})"));

    EXPECT_EQ(runScript(&browser, R"((await fetch('/_api/call',
        {method: 'POST', body: '{"method": "getUserIdentityInfo"}'})).status)"),
              403);
    EXPECT_EQ(service.count("getUserIdentityInfo"), 2);
    service.kill();
    EXPECT_EQ(runScript(&browser, call)["succeeded"], false);

    KLiteSkin::instance()->setSkin("dark");
    EXPECT_TRUE(waitForScript(&browser, R"(document.documentElement.dataset.skin == 'dark'
        && getComputedStyle(document.body).backgroundColor != 'rgb(255, 255, 255)')"));
}

// A call that meets its server gone, and then the server that replaced it gone too, or an answer
// cut off as its server went, reaches the service at the next server rather than failing.
TEST(StandInPages, CallsFollowEachServerThatReplacesOneThatWent)
{
    SyncService service;
    service.respond("getUserIdentityInfo", {{"name", "共享"}});
    ASSERT_TRUE(ozmlite::pageServer::ensureRunning());
    Browser browser;
    trustAsTheModule(browser);
    const QString local = localStandInPage();
    // Nothing listens on these ports; the answers of the last are cut off.
    const QString gone = "{url: 'http://127.0.0.1:1', token: 'a'}";
    const QString goneToo = "{url: 'http://127.0.0.1:2', token: 'b'}";
    const QString cutOff = "{url: 'http://127.0.0.1:3', token: 'c'}";
    // The servers that the host names in turn before the one that serves.
    for (const QString &servers : {"[" + gone + ", " + goneToo + "]", "[" + cutOff + "]",
                                   "[" + gone + ", " + cutOff + ", " + goneToo + "]"}) {
        SCOPED_TRACE(servers.toStdString());
        browser.open(local);
        const QJsonValue outcome = runScript(&browser,
                                             QString(R"((async () => {
            const servers = [...%1, await clientAPI.call('common.util.getServiceAccess')];
            const ask = clientAPI.call.bind(clientAPI);
            clientAPI.call = (method, ...rest) => method !== 'common.util.getServiceAccess'
                ? ask(method, ...rest) : Promise.resolve(servers.length > 1 ? servers.shift() : servers[0]);
            const send = fetch;
            window.fetch = (url, ...rest) => !url.startsWith('http://127.0.0.1:3/') ? send(url, ...rest)
                : Promise.resolve(new Response(new ReadableStream({start: body => body.error(new TypeError('cut off'))})));
            return standIn.callService('getUserIdentityInfo', {id: 7});
        })())")
                                                 .arg(servers));
        EXPECT_EQ(outcome["succeeded"], true);
        EXPECT_EQ(outcome["response"]["name"], "共享");
    }
    EXPECT_EQ(service.count("getUserIdentityInfo"), 3);
}

// Another host, whose proof of the server timed out, starts one beside it, which the profile's
// hosts use from then on. A page of the one that still runs is no longer told the service's secret
// there; whether it goes to another page by itself or makes its first call after the switch, it
// ends at the new server, and its call succeeds.
TEST(StandInPages, PageOfAServerReplacedWhileItRunsEndsAtTheNewOneAndItsCallSucceeds)
{
    SyncService service;
    service.respond("getUserIdentityInfo", {{"name", "共享"}});
    // A page that has reloaded itself asks again, as a page of the share dialog is told again what
    // to show.
    constexpr char probe[] = R"(<script src="/standin/standin.js"></script><script>
        async function ask() {
          const {succeeded} = await standIn.callService('getUserIdentityInfo');
          document.title = succeeded ? 'succeeded' : 'failed';
        }
        if (standIn.query.has('ask') || window.name)
          ask();
        </script>)";
    const std::pair<const char *, const char *> cases[] = {
        {"its own next page", "location.href = '/probe.html?ask'"},
        {"its first call", "ask(), 0"},
    };
    for (const auto &[name, act] : cases) {
        SCOPED_TRACE(name);
        PageServer first;
        first.serve("/probe.html", probe);
        ASSERT_TRUE(ozmlite::pageServer::ensureRunning());
        Browser browser;
        trustAsTheModule(browser);
        browser.open(PageServer::url("/probe.html"));
        ASSERT_EQ(browser.log.value(0), "probe.html 200");

        const PageServer beside{PageServer::Beside()};
        const int next = QUrl(PageServer::url("/")).port();
        runScript(&browser, act);
        ASSERT_TRUE(waitForScript(&browser, "document.title"));
        EXPECT_EQ(runScript(&browser, "document.title"), "succeeded");
        EXPECT_EQ(runScript(&browser, "location.port"), QString::number(next));
    }
    EXPECT_EQ(service.count("getUserIdentityInfo"), 2);
}

// Answers the challenge of a proof as a page server with its token would, at every loopback
// address, on one port; `asked` runs before each answer.
class ProofAnswerer
{
public:
    explicit ProofAnswerer(QByteArray token)
        : token(std::move(token))
    {
        // The port that the first address gives may be taken on another: then it takes another.
        constexpr int tries = 20;
        for (int attempt = 0; attempt < tries && !listen(); ++attempt)
            m_servers.clear();
        EXPECT_FALSE(m_servers.empty()) << "No port is free on every loopback address.";
    }

    const QByteArray token;
    int port = 0;
    std::function<void()> asked;

private:
    bool listen()
    {
        port = 0;
        for (const QHostAddress &address : pages::loopbackAddresses()) {
            auto &server = m_servers.emplace_back(std::make_unique<QTcpServer>());
            if (!server->listen(address, quint16(port)))
                return false;
            port = server->serverPort();
            QObject::connect(
                server.get(), &QTcpServer::newConnection, server.get(),
                [this, listener = server.get()] { answer(listener->nextPendingConnection()); });
        }
        return true;
    }

    void answer(QTcpSocket *client)
    {
        QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] {
            const QByteArray head = client->peek(4096);
            if (!head.contains("\r\n\r\n"))
                return;
            client->readAll();
            const QByteArray challenge = QUrl(QString::fromLatin1(head.split(' ').value(1)))
                                             .query()
                                             .section('=', 1)
                                             .toLatin1();
            if (asked)
                asked();
            const QByteArray proof = pages::proof(token, challenge, client->localAddress());
            client->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(proof.size())
                          + "\r\nConnection: close\r\n\r\n" + proof);
            client->disconnectFromHost();
        });
    }

    std::vector<std::unique_ptr<QTcpServer>> m_servers;
};

// Each server writes its token, then its port. A host that reads the two between the writes, or
// across them, holds one server's port with another's token, which can prove nothing: it asks
// again once the writes are done, rather than start a server beside one that can prove itself.
// Where the server died between its writes, the pair stays, and one is started beside it.
TEST(StandInPages, PortAndTokenReadBetweenAServersTwoWritesAreReadAgain)
{
    pelo::joinProfile();
    desktop::FileLock running(pelo::profile::runtimePath(pages::runningLockName));
    ASSERT_TRUE(running.tryLock(desktop::FileLock::Exclusive));
    const auto publishToken = [](const ProofAnswerer &server) {
        ASSERT_TRUE(
            desktop::replaceFile(pelo::profile::runtimePath(pages::tokenFileName), server.token)
                .isEmpty());
    };
    const auto publishPort = [](const ProofAnswerer &server) {
        ASSERT_TRUE(pelo::profile::setValue(pages::portSetting, server.port));
    };
    enum Read { NewTokenWithOldPort, OldTokenWithNewPort, NewTokenOfAServerThatDied };
    const std::tuple<const char *, Read, bool> cases[] = {
        {"the new token with the old port: a host", NewTokenWithOldPort, false},
        {"the old token with the new port: a host", OldTokenWithNewPort, false},
        {"the old token with the new port: a page of the new port", OldTokenWithNewPort, true},
        {"the new token of a server that died before its port", NewTokenOfAServerThatDied, false},
    };
    int round = 0;
    for (const auto &[name, read, isPage] : cases) {
        SCOPED_TRACE(name);
        ProofAnswerer old(QByteArray("old") + QByteArray::number(++round));
        ProofAnswerer next(QByteArray("new") + QByteArray::number(round));
        // What the host reads, and where it asks first; the writes are done once it is asked.
        if (read == OldTokenWithNewPort) {
            publishToken(old);
            publishPort(next);
            next.asked = [&] { publishToken(next); };
        } else {
            publishPort(old);
            publishToken(next);
            if (read == NewTokenWithOldPort)
                old.asked = [&] { publishPort(next); };
        }
        const int linesBefore = loggedLines("ozmlite").size();
        std::future<bool> proven = std::async(std::launch::async, [&, isPage = isPage] {
            return isPage ? ozmlite::pageServer::answersOn(next.port)
                          : ozmlite::pageServer::ensureRunning();
        });
        ASSERT_TRUE(waitUntil(
            [&] { return proven.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        EXPECT_TRUE(proven.get());
        const QStringList lines = loggedLines("ozmlite").mid(linesBefore);
        if (read == NewTokenOfAServerThatDied) {
            EXPECT_EQ(lines.filter(QString("port %1 cannot prove").arg(old.port)).size(), 1);
            EXPECT_NE(QUrl(PageServer::url("/")).port(), old.port);
        } else {
            EXPECT_EQ(lines, QStringList());
            EXPECT_EQ(QUrl(PageServer::url("/")).port(), next.port);
            EXPECT_EQ(ozmlite::pageServer::servingAccess().token, next.token);
        }
    }
}

// Calls on several threads at once, after the server has died, start one server and say so once.
TEST(StandInPages, ServerThatDiedIsStartedOnceForCallsAtOnce)
{
    PageServer pages;
    ASSERT_TRUE(ozmlite::pageServer::ensureRunning());
    pages.kill();
    std::vector<std::future<bool>> calls;
    for (int i = 0; i < 4; ++i)
        calls.push_back(std::async(std::launch::async, ozmlite::pageServer::ensureRunning));
    for (std::future<bool> &call : calls)
        EXPECT_TRUE(call.get());
    EXPECT_EQ(loggedLines("ozmlite").filter("the page server had stopped").size(), 1);
}

// What a page shows where the window's object lacks a method, as it does for a page that is no
// longer trusted, is what it has, with no error of its own.
TEST(StandInPages, ShareViewWithoutFileIconsShowsTheLinkWithoutAnError)
{
    SyncService service;
    service.addFile({{"id", "1001"}, {"name", "plan.docx"}, {"link", QJsonObject()}});
    PageServer server;
    Browser browser;
    giveTheHostsObject(browser);
    browser.open(PageServer::url("/share/index.html?page=share&fid=1001"));
    ASSERT_TRUE(waitForScript(&browser, "document.getElementById('link')?.value"));
    EXPECT_EQ(runScript(&browser, "clientAPI.call('getFileIcon')")["callstatus"], "error");
    for (const QJsonObject &line : pelo::profile::records("log"))
        EXPECT_NE(line["module"], "webview") << line["text"].toString().toStdString();
}

// A click on "Create a link" whose call meets its server gone reloads the page, which would offer
// the button again as though nobody had clicked: the page that comes in its place makes the link.
TEST(StandInPages, LinkAskedForByAClickThatTheReloadInterruptedIsMadeByThePageAfterIt)
{
    SyncService service;
    service.addFile({{"id", "1001"}, {"name", "plan.docx"}});
    PageServer server;
    Browser browser;
    giveTheHostsObject(browser);
    browser.open(PageServer::url("/plm2/mirco-pages/file/1001/share"));
    ASSERT_TRUE(waitForScript(&browser, "document.getElementById('open')"));
    // The call goes to a server that has gone.
    runScript(&browser,
              R"(window.fetch = () => Promise.reject(new TypeError('Failed to fetch')), 0)");
    ASSERT_TRUE(clickInPage(&browser, "#open"));
    ASSERT_TRUE(waitForScript(&browser, "document.getElementById('link')?.value"));
    EXPECT_FALSE(service.file("1001").value("link")["sid"].toString().isEmpty());
    EXPECT_EQ(service.count("operationShareLinkV5"), 1);
}

TEST(StandInPages, ProveThemselvesAtOnceWhileManyClientsAreIdleOrSlow)
{
    constexpr int idleCount = 1000;
    constexpr int slowCount = 100;
    // With room for the server's own files and the browser's.
    if (desktop::raiseOpenFileLimit() < idleCount + slowCount + 200)
        GTEST_SKIP() << "this process may not open enough files";
    PageServer server;
    Clients clients;
    for (int index = 0; index < idleCount + slowCount; ++index) {
        QTcpSocket *client = connectToPageServer(clients);
        if (index >= idleCount)
            client->write("GET / HTTP/1.1\r\nHost: marlo.localhost\r\nCookie: ");
    }
    QTimer dribble;
    dribble.callOnTimeout([&] {
        for (auto it = clients.end() - slowCount; it != clients.end(); ++it)
            (*it)->write("x");
    });
    dribble.start(1000);
    for (auto &client : clients)
        client->flush();

    QElapsedTimer sinceAsked;
    sinceAsked.start();
    EXPECT_TRUE(ozmlite::pageServer::answersOn(QUrl(PageServer::url("/")).port()));
    const qint64 provenAfterMs = sinceAsked.elapsed();
    RecordProperty("provenAfterMs", int(provenAfterMs));
    EXPECT_LT(provenAfterMs, 2000);
}

TEST(StandInPages, CloseClientsThatWaitOrSendForTooLongOrTooMuch)
{
    using pages::HttpServer;
    PageServer server;
    Clients clients;
    const QByteArray start = "GET / HTTP/1.1\r\nHost: marlo.localhost\r\n";
    const struct
    {
        QByteArray sent;
        bool dribbles;
        const char *answer;
    } cases[] = {
        {{}, false, ""},
        {start, true, "HTTP/1.1 408 "},
        {start + "Cookie: " + QByteArray(HttpServer::headLimitBytes, 'x'), false, "HTTP/1.1 431 "},
        {"POST /_api/call HTTP/1.1\r\nContent-Length: "
             + QByteArray::number(HttpServer::bodyLimitBytes + 1) + "\r\n\r\n",
         false, "HTTP/1.1 413 "},
        {"GET / HTTP/1.1 and more\r\n\r\n", false, "HTTP/1.1 400 "},
    };
    for (const auto &sent : cases)
        connectToPageServer(clients)->write(sent.sent);
    // Each byte comes well within the time allowed for waiting.
    QTimer dribble;
    dribble.callOnTimeout([&] { clients[1]->write("x"); });
    dribble.start(HttpServer::idleLimitMs / 10);

    QElapsedTimer sinceSent;
    sinceSent.start();
    for (size_t index = 0; index < std::size(cases); ++index) {
        QTcpSocket *client = clients[index].get();
        SCOPED_TRACE(index);
        QByteArray answer;
        EXPECT_TRUE(waitUntil(
            [&] {
                answer += client->readAll();
                return client->state() == QAbstractSocket::UnconnectedState;
            },
            HttpServer::requestLimitMs * 2));
        EXPECT_TRUE(answer.startsWith(cases[index].answer)) << answer.left(100).toStdString();
    }
    // Not before its limit, the slow client too.
    EXPECT_GE(sinceSent.elapsed(), HttpServer::requestLimitMs);
    // The refusals are counted in the server's lines of counts; the idle client, which held
    // nothing, is closed in silence.
    EXPECT_TRUE(waitUntil([] { return PageServer::counted("requests with") >= 4; },
                          HttpServer::summaryIntervalMs * 2));
    EXPECT_EQ(PageServer::counted("requests with"), int(std::size(cases)) - 1);
    EXPECT_EQ(PageServer::counted("connections"), 0);
}

} // namespace
