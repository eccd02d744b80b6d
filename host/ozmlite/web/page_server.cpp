#include "ozmlite/web/page_server.h"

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
#include <QThread>
#include <QUuid>

#include <httplib.h>

namespace ozmlite::pageServer {
namespace {

constexpr int startLimitMs = 20000;
constexpr int startPollMs = 2;
constexpr int proofConnectLimitMs = 1000;
constexpr int proofAnswerLimitMs = 2000;
// A server that could not show its token is asked again only after this, so that a page's calls
// do not each wait for one that hangs.
constexpr int unprovenPauseMs = 1000;

bool isRunning()
{
    return desktop::FileLock::isHeld(pelo::profile::runtimePath(pages::runningLockName));
}

bool start()
{
    // On the null device, the server holds open no pipe of whoever reads our output.
    return desktop::startDetached(pelo::dirs::program("nuvpages"), {});
}

bool isProvenBy(int port, const QByteArray &token)
{
    const QByteArray challenge = QUuid::createUuid().toByteArray(QUuid::Id128);
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(std::chrono::milliseconds(proofConnectLimitMs));
    client.set_read_timeout(std::chrono::milliseconds(proofAnswerLimitMs));
    const std::string path =
        std::string(pages::proofPath) + '?' + pages::challengeParameter + '=' + challenge.data();
    const httplib::Result answer = client.Get(path.c_str());
    return answer && answer->status == 200
        && QByteArray::fromStdString(answer->body) == pages::proof(token, challenge);
}

} // namespace

bool answersOn(int port)
{
    struct Proof
    {
        int port = -1;
        QByteArray token;
        bool operator==(const Proof &other) const
        {
            return port == other.port && token == other.token;
        }
    };
    static QMutex mutex;
    static Proof proven;
    static Proof unproven;
    static QElapsedTimer sinceUnproven;

    // A new server has a new token, so a proof of one that has gone counts for nothing.
    const Proof asked{port, access().token.toLatin1()};
    if (!isRunning() || asked.token.isEmpty())
        return false;
    const QMutexLocker locker(&mutex);
    if (asked == proven)
        return true;
    if (asked == unproven && !sinceUnproven.hasExpired(unprovenPauseMs))
        return false;

    if (isProvenBy(port, asked.token)) {
        proven = asked;
        return true;
    }
    unproven = asked;
    sinceUnproven.start();
    pelo::profile::log("ozmlite",
                       QString("what answers on port %1 is not this profile's page server; its "
                               "pages are not trusted")
                           .arg(port));
    return false;
}

bool ensureRunning()
{
    pelo::joinProfile();
    if (!isRunning() && !start())
        return false;
    const QDeadlineTimer deadline(startLimitMs);
    while (!isRunning()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(startPollMs);
    }
    return true;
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
