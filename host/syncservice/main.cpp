// The sync service: one for each profile, for as long as the profile has a host process.

#include "syncservice/dispatcher.h"
#include "syncservice/service.h"

#include <desktop/file_lock.h>
#include <ozmlite/app/logger.h>
#include <pelo/presence.h>
#include <pelo/profile.h>

#include <QCoreApplication>

#include <cstdio>

namespace {

int fail(const QString &problem)
{
    std::fprintf(stderr, "nuvsyncd: %s\n", qUtf8Printable(problem));
    return 1;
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
        KxLoggerLite::writeInfo("nuvsyncd", QString::fromStdString(line));
    });

    FileLock election(runtimePath("sync.election"));
    if (!election.tryLock(FileLock::Exclusive))
        return 0;

    syncservice::Service service;
    if (!service.store().load())
        return fail("cannot read " + service.store().statePath());
    syncservice::Dispatcher dispatcher(service);
    if (!service.server().listen())
        return fail("cannot listen on " + runtimePath(nuv::zeph::socketName));

    // Taken last, so that whoever sees the service running can also reach it.
    FileLock running(runtimePath(nuv::zeph::runningLockName));
    running.lock(FileLock::Exclusive);

    pelo::quitWithLastHost();
    return QCoreApplication::exec();
}
