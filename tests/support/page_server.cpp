#include "support/page_server.h"

#include "support/journals.h"

#include <desktop/file_lock.h>
#include <ozmlite/app/core_application.h>
#include <ozmlite/app/domain_mgr.h>
#include <pages/http_server.h>
#include <pages/rendezvous.h>
#include <pelo/presence.h>

#include <QTcpSocket>

namespace {

bool hasStarted()
{
    return desktop::FileLock::isHeld(pelo::profile::runtimePath(pages::runningLockName));
}

} // namespace

PageServer::PageServer(int openFileLimit)
{
    QStringList arguments;
    if (openFileLimit > 0) {
        // With a limit, prlimit runs the server in its own process.
        const QString limit = QString::number(openFileLimit);
        arguments << "prlimit"
                  << "--nofile=" + limit + ':' + limit;
    }
    start(arguments, {}, hasStarted);
}

PageServer::PageServer(Beside)
{
    const QJsonValue before = pelo::profile::value(pages::portSetting);
    // It takes no lock of a server that runs, and has started once it has published its port.
    start({}, {"--replacing"}, [before] {
        return desktop::FileLock::isHeld(pelo::profile::runtimePath(pages::replacingLockName))
            && pelo::profile::value(pages::portSetting) != before;
    });
}

void PageServer::start(const QStringList &wrappers, const QStringList &options,
                       const std::function<bool()> &hasStarted)
{
    pelo::joinProfile();
    configureHost("pageServer/recordRequests", true);
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    // A session of its own keeps a frozen server out of the test's process group, which the kernel
    // hangs up once it is orphaned while one of its processes is stopped.
    m_process.start("setsid",
                    QStringList{"setpriv", "--pdeathsig", "KILL"} + wrappers
                        + QStringList{programPath("nuvpages")} + options);
    EXPECT_TRUE(waitForStart(m_process, hasStarted)) << "The page server did not start.";
}

PageServer::~PageServer()
{
    kill();
}

void PageServer::kill()
{
    m_process.kill();
    m_process.waitForFinished();
}

void PageServer::freeze()
{
    suspendProcess(m_process.processId());
}

QString PageServer::url(const QString &path, const QString &domainKey)
{
    return KCoreApplication::getDomainMgr()->getDomainUrl(domainKey) + path;
}

QByteArray PageServer::exchange(const QByteArray &request, const QHostAddress &address)
{
    QTcpSocket client;
    client.connectToHost(address, quint16(QUrl(url("/")).port()));
    EXPECT_TRUE(client.waitForConnected(5000));
    // Sent at once, as a browser does: under a flood, a connection that stays silent for a while
    // is among the first to make way.
    client.write(request);
    client.flush();
    QByteArray answer;
    EXPECT_TRUE(waitUntil(
        [&] {
            answer += client.readAll();
            return client.state() == QAbstractSocket::UnconnectedState;
        },
        pages::HttpServer::requestLimitMs * 2));
    return answer;
}

int PageServer::counted(const QString &what)
{
    int total = 0;
    for (const QString &line : loggedLines("nuvpages")) {
        for (const QString &part : line.split("; ")) {
            const int at = part.indexOf(' ' + what);
            if (at >= 0)
                total += part.left(at).section(' ', -1).toInt();
        }
    }
    return total;
}

QList<PageServer::Request> PageServer::requests(const QString &path) const
{
    QList<Request> found;
    for (const QJsonObject &record : pelo::profile::records("pages")) {
        Request request{record["url"].toString(), {}};
        for (const QString &cookie : record["cookies"].toString().split("; ", Qt::SkipEmptyParts))
            request.cookies.insert(cookie.section('=', 0, 0), cookie.section('=', 1));
        if (request.url.path().startsWith(path))
            found.append(request);
    }
    return found;
}

bool PageServer::waitFor(const QString &path, int times) const
{
    return waitUntil([&] { return requests(path).size() >= times; });
}

void PageServer::serve(const QString &path, const QString &html, int status)
{
    setOverride(path, {{"status", status}, {"body", html}});
}

void PageServer::fail(const QString &path, int status)
{
    serve(path, {}, status);
}

void PageServer::stall(const QString &path)
{
    setOverride(path, {{"stall", true}});
}

void PageServer::restore(const QString &path)
{
    setOverride(path, {});
}

void PageServer::setOverride(const QString &path, QJsonObject entry)
{
    for (int index = m_overrides.size() - 1; index >= 0; --index) {
        if (m_overrides.at(index)["path"] == path)
            m_overrides.removeAt(index);
    }
    if (!entry.isEmpty()) {
        entry["path"] = path;
        m_overrides.prepend(entry);
    }
    configureHost("pageServer/overrides", m_overrides);
}
