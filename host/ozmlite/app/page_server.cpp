#include "ozmlite/app/page_server.h"

#include <desktop/detached_process.h>
#include <desktop/file_lock.h>
#include <pages/rendezvous.h>
#include <pelo/dirs.h>
#include <pelo/presence.h>
#include <pelo/profile.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QSet>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>
#include <QUuid>

#include <atomic>

namespace ozmlite::pageServer {
namespace {

constexpr int startLimitMs = 20000;
constexpr int startPollMs = 5;
constexpr int proofConnectLimitMs = 1000;
constexpr int proofAnswerLimitMs = 2000;
// Far more than an answer takes; what answers at an address that is not ours may send anything.
constexpr int proofReplyLimitBytes = 4096;
// A server that could not show its token is asked again only after this, so that a page's calls
// do not each wait for one that hangs.
constexpr int unprovenPauseMs = 1000;
constexpr char logModule[] = "ozmlite";

// Set once this process has had a page server; from then on it keeps one.
std::atomic<bool> used = false;

bool isHeld(const char *lockName)
{
    return desktop::FileLock::isHeld(pelo::profile::runtimePath(lockName));
}

bool isRunning()
{
    return isHeld(pages::runningLockName) || isHeld(pages::replacingLockName);
}

bool start(const QStringList &arguments)
{
    // On the null device, the server holds open no pipe of whoever reads our output.
    return desktop::startDetached(pelo::dirs::program("nuvpages"), arguments);
}

// The answer to a challenge at one address: empty where none came in time.
QByteArray askForProof(const QHostAddress &address, int port, const QByteArray &challenge)
{
    QTcpSocket socket;
    socket.connectToHost(address, quint16(port));
    if (!socket.waitForConnected(proofConnectLimitMs))
        return {};
    socket.write("GET " + QByteArray(pages::proofPath) + '?' + pages::challengeParameter + '='
                 + challenge + " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    const QDeadlineTimer deadline(proofAnswerLimitMs);
    socket.setReadBufferSize(proofReplyLimitBytes);
    QByteArray reply;
    const auto readMore = [&] { reply += socket.read(proofReplyLimitBytes - reply.size()); };
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()
           && reply.size() < proofReplyLimitBytes) {
        if (socket.waitForReadyRead(int(deadline.remainingTime())))
            readMore();
    }
    readMore();
    const int body = reply.indexOf("\r\n\r\n");
    if (!reply.startsWith("HTTP/1.1 200 ") || body < 0 || reply.size() >= proofReplyLimitBytes)
        return {};
    return reply.mid(body + 4);
}

// A browser may reach any of the loopback addresses for a page under localhost, so each of them
// must answer as the holder of the token.
bool isProvenBy(int port, const QByteArray &token)
{
    const QList<QHostAddress> addresses = pages::loopbackAddresses();
    return std::all_of(addresses.begin(), addresses.end(), [&](const QHostAddress &address) {
        const QByteArray challenge = QUuid::createUuid().toByteArray(QUuid::Id128);
        return askForProof(address, port, challenge) == pages::proof(token, challenge, address);
    });
}

struct Published
{
    int port = -1;
    QByteArray token;
    bool operator==(const Published &other) const
    {
        return port == other.port && token == other.token;
    }
};

Published published()
{
    const Access now = access();
    return {QUrl(now.url).port(), now.token.toLatin1()};
}

QMutex mutex;
// Every port on which a server of the profile's has proven itself to this process.
QSet<int> provenPorts;

// Whether the server that published this answers for it now. `refused` tells whether it was
// asked this time and could not answer.
bool isProven(const Published &asked, bool *refused = nullptr)
{
    static Published proven;
    static Published unproven;
    static QElapsedTimer sinceUnproven;

    // A new server has a new token, so a proof of one that has gone counts for nothing.
    if (asked.token.isEmpty() || !isRunning())
        return false;
    const QMutexLocker locker(&mutex);
    if (asked == proven)
        return true;
    if (asked == unproven && !sinceUnproven.hasExpired(unprovenPauseMs))
        return false;
    if (isProvenBy(asked.port, asked.token)) {
        proven = asked;
        provenPorts.insert(asked.port);
        return true;
    }
    unproven = asked;
    sinceUnproven.start();
    if (refused)
        *refused = true;
    return false;
}

bool waitUntilProven(const QDeadlineTimer &deadline)
{
    while (!isProven(published())) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(startPollMs);
    }
    return true;
}

} // namespace

bool answersOn(int port)
{
    bool refused = false;
    if (isProven({port, access().token.toLatin1()}, &refused))
        return true;
    if (refused)
        pelo::profile::log(logModule,
                           QString("what answers on port %1 is not this profile's page server; "
                                   "its pages are not trusted")
                               .arg(port));
    return false;
}

bool ensureRunning()
{
    pelo::joinProfile();
    // Threads that find the server gone at once wait for the one that starts it, and find it then.
    static QMutex starting;
    const QMutexLocker startingLocker(&starting);
    const bool hadOne = used.exchange(true);
    const Published before = published();
    if (isProven(before))
        return true;

    // Another host may be starting one at this moment: the first that is published and proven
    // serves us all.
    const QDeadlineTimer deadline(startLimitMs);
    const bool running = isRunning();
    if (running) {
        if (!start({"--replacing"}))
            return false;
        const bool replaced = waitUntilProven(deadline);
        pelo::profile::log(
            logModule,
            QString("the page server on port %1 cannot prove that it is this "
                    "profile's; %2")
                .arg(before.port)
                .arg(replaced
                         ? QString("the profile's own now serves on port %1").arg(published().port)
                         : QString("the profile's own did not start")));
        return replaced;
    }
    if (!running && !start({}))
        return false;
    const bool started = waitUntilProven(deadline);
    if (hadOne)
        pelo::profile::log(logModule,
                           started ? QString("the page server had stopped; it serves again on "
                                             "port %1")
                                         .arg(published().port)
                                   : QString("the page server had stopped, and did not start "
                                             "again"));
    return started;
}

void keepRunning()
{
    if (used)
        ensureRunning();
}

QUrl currentAddress(const QUrl &page)
{
    const auto isOurs = [&] {
        const QMutexLocker locker(&mutex);
        return provenPorts.contains(page.port());
    };
    if (page.scheme() != "http" || !('.' + page.host()).endsWith(".localhost") || !isOurs())
        return page;
    keepRunning();
    QUrl moved(page);
    moved.setPort(published().port);
    return moved;
}

Access access()
{
    QFile token(pelo::profile::runtimePath(pages::tokenFileName));
    if (!token.open(QIODevice::ReadOnly))
        return {};
    const int port = pelo::profile::value(pages::portSetting).toInt();
    return {QString("http://127.0.0.1:%1").arg(port), token.readAll()};
}

} // namespace ozmlite::pageServer
