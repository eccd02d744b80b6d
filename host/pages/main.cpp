// The page server, which stands in for the cloud's web sites: one for each profile, for as long as
// the profile has a host process. See docs/bridge.md.

#include "pages/rendezvous.h"
#include "pages/service_route.h"
#include "pages/site.h"
#include "pages/test_controls.h"

#include <desktop/file_lock.h>
#include <desktop/whole_file.h>
#include <pelo/dirs.h>
#include <pelo/presence.h>
#include <pelo/profile.h>
#include <zeph/wire.h>

#include <QCoreApplication>
#include <QUuid>

#include <httplib.h>

namespace {

// Each open connection takes a thread, and a browser keeps several.
constexpr int threadCount = 48;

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

    FileLock election(runtimePath("pages.election"));
    if (!election.tryLock(FileLock::Exclusive))
        return 0;

    const QByteArray token = QUuid::createUuid().toByteArray(QUuid::Id128);
    httplib::Server server;
    server.new_task_queue = [] { return new httplib::ThreadPool(threadCount); };
    server.set_tcp_nodelay(true);
    server.Post("/_api/call", [&](const auto &request, auto &response) {
        pages::forwardToService(token, request, response);
    });
    server.Get(pages::proofPath, [&](const auto &request, auto &response) {
        response.set_header("Cache-Control", "no-store");
        const std::string challenge = request.get_param_value(pages::challengeParameter);
        response.set_content(
            pages::proof(token, QByteArray::fromStdString(challenge)).toStdString(), "text/plain");
    });
    server.Get(".*", [](const auto &request, auto &response) {
        response.set_header("Cache-Control", "no-store");
        pages::recordRequest(request);
        if (!pages::applyOverride(request, response))
            pages::serveFile(pelo::dirs::resources("nuvpages"), request, response);
    });

    const int port = server.bind_to_any_port("127.0.0.1");
    if (port < 0 || !publish(port, token))
        return fail("cannot listen on the loopback address");
    std::thread([&] { server.listen_after_bind(); }).detach();

    // Taken last, so that whoever sees the server running can also reach it.
    FileLock running(runtimePath(pages::runningLockName));
    running.lock(FileLock::Exclusive);

    pelo::quitWithLastHost();
    // There is nothing to save, and an orderly stop would wait for every idle connection.
    std::_Exit(QCoreApplication::exec());
}
