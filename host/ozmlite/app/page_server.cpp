#include "ozmlite/app/page_server.h"

#include <desktop/detached_process.h>
#include <desktop/file_lock.h>
#include <pages/rendezvous.h>
#include <pelo/dirs.h>
#include <pelo/presence.h>
#include <pelo/profile.h>

#include <QCoreApplication>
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
#include <future>
#include <memory>
#include <optional>

namespace ozmlite::pageServer {
namespace {

constexpr int startLimitMs = 20000;
constexpr int startPollMs = 5;
constexpr int proofConnectLimitMs = 1000;
constexpr int proofAnswerLimitMs = 2000;
// A server that has proven itself once, and is asked again because a page stalls, answers at
// once unless it has stopped.
constexpr int doubtedAnswerLimitMs = 1000;
// Far more than an answer takes; what answers at an address that is not ours may send anything.
constexpr int proofReplyLimitBytes = 4096;
// A server that could not show its token is asked again only after this, so that a page's calls
// do not each wait for one that hangs.
constexpr int unprovenPauseMs = 1000;
// For this long after the loopback addresses were found to be those at which the server proved
// itself, a page of it loads without their being looked up again.
constexpr int addressesFreshMs = 1000;
// How long the GUI thread waits for a proof that it needs at once.
constexpr int guiProofWaitMs = 50;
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
QByteArray askForProof(const QHostAddress &address, int port, const QByteArray &challenge,
                       int answerLimitMs)
{
    QTcpSocket socket;
    socket.connectToHost(address, quint16(port));
    if (!socket.waitForConnected(proofConnectLimitMs))
        return {};
    socket.write("GET " + QByteArray(pages::proofPath) + '?' + pages::challengeParameter + '='
                 + challenge + " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    const QDeadlineTimer deadline(answerLimitMs);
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
bool isProvenBy(int port, const QByteArray &token, const QList<QHostAddress> &addresses,
                int answerLimitMs)
{
    return std::all_of(addresses.begin(), addresses.end(), [&](const QHostAddress &address) {
        const QByteArray challenge = QUuid::createUuid().toByteArray(QUuid::Id128);
        return askForProof(address, port, challenge, answerLimitMs)
            == pages::proof(token, challenge, address);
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

// What this process knows of its profile's servers. Reads of it never wait for a proof.
struct Knowledge
{
    QMutex mutex;
    // One proof at a time: those who ask meanwhile find its answer. Threads that find the server
    // gone at once wait for the one that starts it, and find it then.
    QMutex proving;
    QMutex starting;
    // The server that proved itself last, and the addresses at which it did: a loopback address
    // that appears later has not been proven, and another account may answer there.
    Published proven;
    QList<QHostAddress> provenAt;
    // When the loopback addresses were last looked up and found to be those proven.
    QElapsedTimer sinceAddressesChecked;
    // Counts the proofs, so that one who doubts a server can tell whether it has been proven since.
    quint64 proofs = 0;
    Published unproven;
    QElapsedTimer sinceUnproven;
    // Every port on which a server of the profile's has proven itself to this process, or that the
    // profile published while this process looked.
    QSet<int> ports;
};

// Never destroyed, since a check may still run on its thread while the process ends.
Knowledge &known()
{
    static auto *knowledge = new Knowledge;
    return *knowledge;
}

// Whether the server that published this answers for it now, at every loopback address there is
// now. A proof that is `doubted`, taken as that count of proofs, is taken again. `refused` tells
// whether the server was asked this time and could not answer. Waits for the answers, so it never
// runs on the GUI thread once the host has started.
bool isProven(const Published &asked, bool *refused = nullptr,
              std::optional<quint64> doubted = std::nullopt)
{
    // A new server has a new token, so a proof of one that has gone counts for nothing.
    if (asked.token.isEmpty() || !isRunning())
        return false;
    Knowledge &knowledge = known();
    const QMutexLocker provingLocker(&knowledge.proving);
    const QList<QHostAddress> addresses = pages::loopbackAddresses();
    bool isDoubted = false;
    {
        const QMutexLocker locker(&knowledge.mutex);
        isDoubted = asked == knowledge.proven && doubted && *doubted == knowledge.proofs;
        if (asked == knowledge.proven && addresses == knowledge.provenAt && !isDoubted) {
            knowledge.sinceAddressesChecked.start();
            return true;
        }
        if (asked == knowledge.unproven && !knowledge.sinceUnproven.hasExpired(unprovenPauseMs))
            return false;
    }
    const bool proven = isProvenBy(asked.port, asked.token, addresses,
                                   isDoubted ? doubtedAnswerLimitMs : proofAnswerLimitMs);
    const QMutexLocker locker(&knowledge.mutex);
    if (proven) {
        knowledge.proven = asked;
        knowledge.provenAt = addresses;
        knowledge.sinceAddressesChecked.start();
        ++knowledge.proofs;
        knowledge.ports.insert(asked.port);
        return true;
    }
    if (asked == knowledge.proven)
        knowledge.proven = {};
    knowledge.unproven = asked;
    knowledge.sinceUnproven.start();
    if (refused)
        *refused = true;
    return false;
}

// Whether this process has found the server proven, without asking it. One that has gone leaves its
// port and token published, and anyone may listen on the port then.
bool isKnownToServe(const Published &asked)
{
    if (asked.token.isEmpty() || !isRunning())
        return false;
    Knowledge &knowledge = known();
    const QMutexLocker locker(&knowledge.mutex);
    return asked == knowledge.proven;
}

quint64 proofCount()
{
    Knowledge &knowledge = known();
    const QMutexLocker locker(&knowledge.mutex);
    return knowledge.proofs;
}

bool isGuiThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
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

// As isProven, for the pair that is published when it is asked. Each server writes its token, then
// its port, as those of every release have, so a pair read between the two writes, or across them,
// holds one server's port and another's token, which proves nothing: a proof that fails while the
// pair changes is taken again of the pair published then, and fails only for one that stays
// published throughout. With `port`, only a pair of that port is asked.
bool isPublishedProven(Published asked, bool *refused = nullptr,
                       std::optional<quint64> doubted = std::nullopt,
                       std::optional<int> port = std::nullopt)
{
    const QDeadlineTimer deadline(startLimitMs);
    for (;;) {
        bool failed = false;
        if (isProven(asked, &failed, doubted))
            return true;
        const Published now = published();
        if (now == asked || (port && now.port != *port) || deadline.hasExpired()) {
            if (refused)
                *refused = failed && now == asked;
            return false;
        }
        asked = now;
    }
}

bool ensureRunning(std::optional<quint64> doubted);

// Where the GUI thread's questions are answered: a thread of its own, since a proof waits for a
// server that may be frozen, and bringing one back waits for it to start. Checks run one after the
// other, in the order asked.
class Keeper : public QObject
{
    Q_OBJECT

public:
    static Keeper *instance()
    {
        // Never destroyed: the process may end during a check, which then ends with it.
        static Keeper *keeper = [] {
            auto *thread = new QThread;
            thread->setObjectName("page server keeper");
            auto *made = new Keeper;
            made->moveToThread(thread);
            thread->start();
            return made;
        }();
        return keeper;
    }

    // Runs the work on the keeper's thread, after what was asked for before.
    void run(std::function<void()> work)
    {
        QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
    }

    quint64 check(std::optional<quint64> doubted)
    {
        const quint64 ticket = ++m_tickets;
        run([this, doubted, ticket] { emit checked(ticket, ensureRunning(doubted)); });
        return ticket;
    }

signals:
    void checked(quint64 ticket, bool serving);

private:
    std::atomic<quint64> m_tickets = 0;
};

// Makes sure that the profile's server serves, and tells `done` on the thread of `context`, unless
// that has gone by then.
void check(QObject *context, std::function<void(bool)> done, std::optional<quint64> doubted)
{
    Keeper *keeper = Keeper::instance();
    // Made before the check is asked for, so that its answer cannot pass it by.
    auto connection = std::make_shared<QMetaObject::Connection>();
    auto ticket = std::make_shared<std::atomic<quint64>>(0);
    *connection = QObject::connect(
        keeper, &Keeper::checked, context,
        [connection, ticket, done = std::move(done)](quint64 answered, bool serving) {
            if (answered != *ticket)
                return;
            QObject::disconnect(*connection);
            if (done)
                done(serving);
        },
        Qt::QueuedConnection);
    *ticket = keeper->check(doubted);
}

bool ensureRunning(std::optional<quint64> doubted)
{
    pelo::joinProfile();
    const QMutexLocker startingLocker(&known().starting);
    const bool hadOne = used.exchange(true);
    if (isPublishedProven(published(), nullptr, doubted))
        return true;
    const Published before = published();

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
    if (!start({}))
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

} // namespace

bool answersOn(int port)
{
    const Published asked{port, access().token.toLatin1()};
    const auto prove = [asked] {
        bool refused = false;
        if (isPublishedProven(asked, &refused, std::nullopt, asked.port))
            return true;
        if (refused)
            pelo::profile::log(logModule,
                               QString("what answers on port %1 is not this profile's page "
                                       "server; its pages are not trusted")
                                   .arg(asked.port));
        return false;
    };
    if (!isGuiThread())
        return prove();
    if (isKnownToServe(asked))
        return true;
    // A sound server answers well within this; one that does not is asked on, and its pages are
    // trusted once it has answered.
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> answered = answer->get_future();
    Keeper::instance()->run([answer, prove] { answer->set_value(prove()); });
    return answered.wait_for(std::chrono::milliseconds(guiProofWaitMs)) == std::future_status::ready
        && answered.get();
}

bool ensureRunning()
{
    return ensureRunning(std::nullopt);
}

void keepRunning()
{
    if (!used)
        return;
    if (!isGuiThread())
        return void(ensureRunning());
    if (!isKnownToServe(published()))
        Keeper::instance()->run([] { ensureRunning(std::nullopt); });
}

bool keepsOne()
{
    return used;
}

bool isServing()
{
    return isKnownToServe(published());
}

bool isServingAtKnownAddresses()
{
    if (!isServing())
        return false;
    Knowledge &knowledge = known();
    const QMutexLocker locker(&knowledge.mutex);
    return knowledge.sinceAddressesChecked.isValid()
        && !knowledge.sinceAddressesChecked.hasExpired(addressesFreshMs);
}

void whenServing(QObject *context, const std::function<void(bool)> &done)
{
    check(context, done, std::nullopt);
}

void whenServingAgain(QObject *context, const std::function<void(bool)> &done)
{
    check(context, done, proofCount());
}

bool isPageOf(const QUrl &page)
{
    if (page.scheme() != "http" || !('.' + page.host()).endsWith(".localhost"))
        return false;
    // A page that was made for a server that has since been replaced is one of the profile's too,
    // whether that server proved itself or not.
    const bool isPublished = page.port() == published().port;
    Knowledge &knowledge = known();
    const QMutexLocker locker(&knowledge.mutex);
    if (isPublished)
        knowledge.ports.insert(page.port());
    return knowledge.ports.contains(page.port());
}

QUrl currentAddress(const QUrl &page)
{
    if (!isPageOf(page))
        return page;
    keepRunning();
    QUrl moved(page);
    moved.setPort(published().port);
    return moved;
}

Access servingAccess()
{
    const Access now = access();
    Knowledge &knowledge = known();
    const QMutexLocker locker(&knowledge.mutex);
    if (knowledge.proven.token.isEmpty() || knowledge.proven.port != QUrl(now.url).port())
        return now;
    return {QString("http://127.0.0.1:%1").arg(knowledge.proven.port),
            QString::fromLatin1(knowledge.proven.token)};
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

#include "page_server.moc"
