#include "support/crowd.h"
#include "support/page_server.h"
#include "support/second_account.h"

#include <ozmlite/app/page_server.h>
#include <pages/http_server.h>
#include <pages/rendezvous.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>

#include <unistd.h>

namespace {

using pages::HttpServer;

// The address sanitizer keeps freed blocks up to its quarantine, and their shadow.
#ifdef __SANITIZE_ADDRESS__
constexpr int sanitizerKb = 512 * 1024;
#else
constexpr int sanitizerKb = 0;
#endif

int serverPort()
{
    return QUrl(PageServer::url("/")).port();
}

// In kB, from the process's status: its resident memory now, or at its peak.
int memoryOf(qint64 pid, const char *field)
{
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toInt();
    }
    return -1;
}

// In ms, what the process has run on the processors.
qint64 processorTime(qint64 pid)
{
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the name, which ends with the last parenthesis.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    constexpr int userField = 11;
    constexpr int systemField = 12;
    return (fields.value(userField).toLongLong() + fields.value(systemField).toLongLong()) * 1000
        / ::sysconf(_SC_CLK_TCK);
}

TEST(PageServerRequests, ThoseThatTheProtocolCallsInvalidAreRefusedWith400)
{
    PageServer server;
    // Each is the last on its connection.
    const QByteArray get = "GET /index.html HTTP/1.1\r\nConnection: close\r\n";
    const QByteArray post = "POST /_api/call HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n";
    const struct
    {
        const char *what;
        QByteArray request;
        const char *answer;
    } cases[] = {
        {"well formed", get + "Host: marlo.localhost:80\r\n\r\n", "HTTP/1.1 200 "},
        {"spaces around a length", post + "Content-Length:  2 \r\n\r\n{}", "HTTP/1.1 403 "},
        {"two lengths", post + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}x",
         "HTTP/1.1 400 "},
        {"a length with chunked",
         post + "Content-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n",
         "HTTP/1.1 400 "},
        {"a length with a sign", post + "Content-Length: +2\r\n\r\n{}", "HTTP/1.1 400 "},
        {"a length of two numbers", post + "Content-Length: 2 2\r\n\r\n{}", "HTTP/1.1 400 "},
        {"a length in a list", post + "Content-Length: 2, 2\r\n\r\n{}", "HTTP/1.1 400 "},
        {"version 1.9", "GET / HTTP/1.9\r\nHost: localhost\r\n\r\n", "HTTP/1.1 400 "},
        {"version 2.0", "GET / HTTP/2.0\r\nHost: localhost\r\n\r\n", "HTTP/1.1 400 "},
        {"bare line feeds", "GET / HTTP/1.1\nHost: localhost\n\n", "HTTP/1.1 400 "},
        {"a folded line", get + "Host: localhost\r\nX-Note: a\r\n b\r\n\r\n", "HTTP/1.1 400 "},
        {"a space before the colon", get + "Host : localhost\r\n\r\n", "HTTP/1.1 400 "},
        {"no host", get + "\r\n", "HTTP/1.1 400 "},
        {"two hosts", get + "Host: localhost\r\nHost: marlo.localhost\r\n\r\n", "HTTP/1.1 400 "},
        {"a host with a path", get + "Host: localhost/x\r\n\r\n", "HTTP/1.1 400 "},
        {"a host with a space", get + "Host: local host\r\n\r\n", "HTTP/1.1 400 "},
    };
    for (const auto &[what, request, expected] : cases) {
        SCOPED_TRACE(what);
        const QByteArray answer = PageServer::exchange(request);
        EXPECT_TRUE(answer.startsWith(expected)) << answer.left(100).toStdString();
    }
}

// A page of another origin may read the answer of a call that the token admitted, and nothing of
// a refusal.
TEST(PageServerRequests, OnlyAdmittedCallsMayBeReadByPagesOfOtherOrigins)
{
    PageServer server;
    const QByteArray token = ozmlite::pageServer::access().token.toUtf8();
    const struct
    {
        QByteArray body;
        const char *status;
        bool readable;
    } cases[] = {
        {R"({"token": ")" + token + R"(", "method": "getUserIdentityInfo"})", "200", true},
        {R"({"token": "wrong", "method": "getUserIdentityInfo"})", "403", false},
        {"not json", "403", false},
    };
    for (const auto &[body, status, readable] : cases) {
        SCOPED_TRACE(body.toStdString());
        const QByteArray answer = PageServer::exchange(
            "POST /_api/call HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: http://marlo.localhost\r\n"
            "Connection: close\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 " + QByteArray(status) + ' '))
            << answer.left(100).toStdString();
        const QByteArray head = answer.left(answer.indexOf("\r\n\r\n"));
        EXPECT_EQ(head.contains("\r\nAccess-Control-Allow-Origin: *"), readable);
    }
}

// Clients that send request after request and read no answer: the server reads no further while
// an answer waits, and closes them when they leave it unread.
TEST(PageServerUnderLoad, ClientsThatPipelineAndNeverReadLeaveTheServerWithinItsBound)
{
    constexpr int clientCount = 4;
    constexpr int seconds = 60;
    // Far above what it holds at rest and the memory that it allows for the connections together.
    constexpr int boundKb = 96 * 1024 + sanitizerKb;
    PageServer server;
    std::vector<std::unique_ptr<Crowd>> clients;
    for (int index = 0; index < clientCount; ++index) {
        clients.push_back(
            std::make_unique<Crowd>(QStringList{"pipeline", QString::number(serverPort()),
                                                "marlo.localhost", QString::number(seconds)}));
        ASSERT_EQ(clients.back()->started(), "sending");
    }
    QElapsedTimer sinceStarted;
    sinceStarted.start();
    while (sinceStarted.elapsed() < seconds * 1000 && server.isRunning()) {
        ASSERT_LT(memoryOf(server.pid(), "VmRSS:"), boundKb);
        QTest::qWait(100);
    }
    const int peakKb = memoryOf(server.pid(), "VmHWM:");
    RecordProperty("peakKb", peakKb);
    RecordProperty("serverProcessorMs", int(processorTime(server.pid())));
    EXPECT_LT(peakKb, boundKb);
    ASSERT_TRUE(server.isRunning());
    EXPECT_TRUE(ozmlite::pageServer::answersOn(serverPort()));
    clients.clear();
    EXPECT_TRUE(waitUntil([] { return PageServer::counted("answers that their clients") > 0; }));
}

// Four thousand connections each send 60 KB of a head that never ends, far more than the server
// holds for all: those that came first make way, and the server still serves.
TEST(PageServerUnderLoad, UnfinishedHeadsOfManyConnectionsLeaveTheServerWithinItsBound)
{
    // What it holds at rest, what it allows for the connections' bytes together, and their own
    // records.
    constexpr int boundKb = 72 * 1024 + sanitizerKb;
    PageServer server;
    Crowd crowd({"idle", QString::number(serverPort()), "4000", "0", "170", "61440"});
    ASSERT_EQ(crowd.started(), "open 4000");
    // Served after the heads that came before it.
    const QByteArray answer =
        PageServer::exchange("GET / HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 ")) << answer.left(100).toStdString();
    ASSERT_TRUE(server.isRunning());
    const int peakKb = memoryOf(server.pid(), "VmHWM:");
    RecordProperty("peakKb", peakKb);
    EXPECT_LT(peakKb, boundKb);
    EXPECT_TRUE(waitUntil([] { return PageServer::counted("connections to make room") > 0; }));
}

// Two keep-alive connections, one of them with the browser's cookie, through a flood of idle
// ones: only the other makes way.
TEST(PageServerUnderLoad, ConnectionsOfTheUsersBrowserNeverMakeWay)
{
    PageServer server;
    const QByteArray mark = pages::browserMark(ozmlite::pageServer::access().token.toLatin1());
    const QByteArray request = "GET /index.html HTTP/1.1\r\nHost: marlo.localhost\r\n";
    const struct
    {
        QByteArray cookie;
        bool staysOpen;
    } cases[] = {
        {"Cookie: lang=en; " + QByteArray(pages::browserCookieName) + '=' + mark + "\r\n", true},
        {"Cookie: " + QByteArray(pages::browserCookieName) + "=" + mark.left(10) + "\r\n", false},
        {{}, false},
    };
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (const auto &entry : cases) {
        auto &client = clients.emplace_back(std::make_unique<QTcpSocket>());
        client->connectToHost(QHostAddress::LocalHost, quint16(serverPort()));
        client->write(request + entry.cookie + "\r\n");
        ASSERT_TRUE(waitUntil([&] { return client->readAll().startsWith("HTTP/1.1 200 "); }));
    }
    // Well within the time that a connection may wait for its next request.
    Crowd crowd({"idle", QString::number(serverPort()), "3000", "0", "170"});
    ASSERT_EQ(crowd.started(), "open 3000");
    for (size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(index);
        QTcpSocket &client = *clients[index];
        client.write(request + "\r\n");
        if (cases[index].staysOpen)
            EXPECT_TRUE(waitUntil([&] { return client.readAll().startsWith("HTTP/1.1 200 "); }));
        else
            EXPECT_TRUE(waitUntil([&] {
                client.readAll();
                return client.state() == QAbstractSocket::UnconnectedState;
            }));
    }
    EXPECT_TRUE(waitUntil([] { return PageServer::counted("connections to make room") > 0; }));
}

// With 256 descriptors the server has 128 places; a flood of four times as many closes the
// oldest, and the server serves on.
TEST(PageServerUnderLoad, WithFewDescriptorsServesThroughAFloodAndSaysSo)
{
    PageServer server(256);
    Crowd crowd({"idle", QString::number(serverPort()), "512", "0", "170"});
    ASSERT_EQ(crowd.started(), "open 512");
    EXPECT_TRUE(waitUntil([] { return PageServer::counted("connections to make room") > 0; }));
    ASSERT_TRUE(server.isRunning());
    // A newcomer takes a place while all are taken. Amid the flood it could itself be the oldest
    // of those without the cookie before its request is read, since the crowd fills 128 places
    // within a few milliseconds; held still, the crowd opens none behind it.
    crowd.pause();
    EXPECT_TRUE(ozmlite::pageServer::answersOn(serverPort()));
    const QByteArray answer =
        PageServer::exchange("GET / HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 ")) << answer.left(100).toStdString();
}

// Another account holds every port of the kernel's range on the IPv6 loopback, and none on the
// other: the server finds a port that is free on both.
TEST(PageServerStart, WhileAnotherAccountHoldsThePortsOfTheIpv6LoopbackServesOnBoth)
{
    const SecondAccount other;
    if (!other.isThere())
        GTEST_SKIP() << other.whyNot().toStdString();
    const QHostAddress ipv6 = QHostAddress::LocalHostIPv6;
    if (!pages::loopbackAddresses().contains(ipv6))
        GTEST_SKIP() << "this machine has no IPv6 loopback address";
    QFile range("/proc/sys/net/ipv4/ip_local_port_range");
    ASSERT_TRUE(range.open(QIODevice::ReadOnly));
    const QList<QByteArray> bounds = range.readAll().simplified().split(' ');
    const int first = bounds.value(0).toInt();
    const int last = bounds.value(1).toInt();
    // Two processes, each under its own limit of descriptors.
    const int middle = (first + last) / 2;
    std::vector<std::unique_ptr<Crowd>> holders;
    for (const auto &[from, to] : {std::pair(first, middle), std::pair(middle + 1, last)}) {
        holders.push_back(std::make_unique<Crowd>(
            QStringList{"bind", ipv6.toString(), QString::number(from), QString::number(to)},
            &other));
        ASSERT_TRUE(holders.back()->started().startsWith("holding "));
    }

    PageServer server;
    ASSERT_TRUE(server.isRunning());
    // Other programs of the machine need the ports too, and a client needs one to ask.
    holders.clear();
    EXPECT_TRUE(ozmlite::pageServer::answersOn(serverPort()));
    for (const QHostAddress &address : {QHostAddress(QHostAddress::LocalHost), ipv6}) {
        SCOPED_TRACE(address.toString().toStdString());
        EXPECT_TRUE(
            PageServer::exchange("GET / HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n", address)
                .startsWith("HTTP/1.1 200 "));
    }
}

} // namespace
