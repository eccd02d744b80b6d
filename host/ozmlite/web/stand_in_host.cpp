#include "ozmlite/web/stand_in_host.h"

#include "ozmlite/app/cloud_svr_proxy.h"
#include "ozmlite/app/core_application.h"
#include "ozmlite/app/page_server.h"
#include "ozmlite/web/web_engine.h"

#include <pelo/presence.h>
#include <pelo/profile.h>

#include <QCoreApplication>

#include <optional>

namespace {

// What prepare() answered; start() gives the same answer where it was a refusal.
std::optional<QString> &preparation()
{
    static std::optional<QString> answer;
    return answer;
}

} // namespace

QString knuvhost::prepare(const QString &profileDirectory)
{
    // The browser engine's settings hold only for an application object made after them, and the
    // profile is not chosen, so that nothing is written that a refusal would leave behind.
    if (QCoreApplication::instance())
        return *(preparation() = QString("knuvhost::prepare() was called after the application "
                                         "object was made; it must come before"));
    QString problem = pelo::profile::activate(profileDirectory);
    if (problem.isEmpty())
        ozmlite::prepareWebEngine();
    return *(preparation() = problem);
}

QString knuvhost::start()
{
    // Nothing is started or written for a profile that was not chosen.
    if (!preparation())
        return "knuvhost::start() was called before knuvhost::prepare()";
    if (!preparation()->isEmpty())
        return *preparation();
    pelo::joinProfile();

    QStringList problems;
    if (!ozmlite::pageServer::ensureRunning())
        problems.append("the page server did not start");
    KCloudSvrProxy *cloud = KCoreApplication::getCloudSvrProxy();
    if (cloud && !cloud->ensureService())
        problems.append("the sync service did not start");

    // A first web view that has to start the engine is slower than other processes wait for.
    if (pelo::profile::value("preloadWebEngine").toBool())
        ozmlite::startWebEngine();
    return problems.join(", and ");
}
