// The page server, which stands in for the cloud's web sites: one for each profile, for as long as
// the profile has a host process. See docs/bridge.md.

#include "pages/http_server.h"
#include "pages/rendezvous.h"
#include "pages/service_route.h"
#include "pages/site.h"
#include "pages/test_controls.h"

#include <desktop/file_lock.h>
#include <desktop/open_files.h>
#include <desktop/whole_file.h>
#include <pelo/dirs.h>
#include <pelo/presence.h>
#include <pelo/profile.h>
#include <zeph/wire.h>

#include <QCoreApplication>
#include <QUuid>

#include <algorithm>

namespace {

// A connection costs a descriptor and little memory while it waits; these are kept for the rest.
constexpr int sparedDescriptors = 128;
constexpr int fewestConnections = 64;
constexpr int mostConnections = 2048;

int fail(const QString &problem)
{
    std::fprintf(stderr, "nuvpages: %s\n", qUtf8Printable(problem));
    return 1;
}

bool publish(int port, const QByteArray &token)
{
    return desktop::replaceFile(pelo::profile::runtimePath(pages::tokenFileName), token).isEmpty()
        && pelo::profile::setValue(pages::portSetting, port);
}

} // namespace

int main(int argc, char **argv)
{
    using desktop::FileLock;
    using pelo::profile::runtimePath;

    if (const QString problem = pelo::profile::activate(); !problem.isEmpty())
        return fail(problem);
    QCoreApplication application(argc, argv);
    nuv::zeph::setRefusalLog([](const std::string &line) {
        pelo::profile::appendRecord("log",
                                    {{"module", "nuvpages"},
                                     {"pid", QCoreApplication::applicationPid()},
                                     {"text", QString::fromStdString(line)}});
    });

    // A host starts another with --replacing where the one that runs cannot prove itself; that one
    // then serves beside it, for the same hosts.
    const bool replacing = application.arguments().contains("--replacing");
    FileLock election(runtimePath(replacing ? pages::replacingLockName : "pages.election"));
    if (!election.tryLock(FileLock::Exclusive))
        return 0;

    const QByteArray token = QUuid::createUuid().toByteArray(QUuid::Id128);
    pages::HttpServer server;
    server.setBrowserCookie(pages::browserCookieName, pages::browserMark(token).toStdString());
    server.route("POST", "/_api/call", [&](const auto &request, auto &response) {
        pages::forwardToService(token, request, response);
    });
    // On the server's own thread, so that a proof never waits behind pages.
    server.routeAtOnce("GET", pages::proofPath, [&](const auto &request, auto &response) {
        if (pages::isOverridden(request))
            return false;
        response.set_header("Cache-Control", "no-store");
        const std::string challenge = request.get_param_value(pages::challengeParameter);
        const QHostAddress address(QString::fromStdString(request.local_addr));
        response.set_content(
            pages::proof(token, QByteArray::fromStdString(challenge), address).toStdString(),
            "text/plain");
        return true;
    });
    server.route("GET", {}, [](const auto &request, auto &response) {
        response.set_header("Cache-Control", "no-store");
        pages::recordRequest(request);
        if (!pages::applyOverride(request, response))
            pages::serveFile(pelo::dirs::resources("nuvpages"), request, response);
    });

    const int connectionLimit = std::clamp(desktop::raiseOpenFileLimit() - sparedDescriptors,
                                           fewestConnections, mostConnections);
    const int port = server.listen(pages::loopbackAddresses(), connectionLimit);
    if (port < 0)
        return fail("cannot listen on the loopback addresses");
    if (!publish(port, token))
        return fail("cannot publish its port and token in the profile");

    // Taken last, so that whoever sees the server running can also reach it. One that serves beside
    // another shows that it runs by its election lock: the other holds this one.
    FileLock running(runtimePath(pages::runningLockName));
    if (!replacing)
        running.lock(FileLock::Exclusive);

    pelo::quitWithLastHost();
    // There is nothing to save, and an orderly stop would wait for requests that block.
    const int status = QCoreApplication::exec();
    server.flushSummary();
    std::_Exit(status);
}
