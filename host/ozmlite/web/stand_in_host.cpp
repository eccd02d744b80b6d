#include "ozmlite/web/stand_in_host.h"

#include "ozmlite/app/cloud_svr_proxy.h"
#include "ozmlite/app/core_application.h"
#include "ozmlite/app/page_server.h"
#include "ozmlite/web/web_engine.h"

#include <pelo/presence.h>
#include <pelo/profile.h>

QString knuvhost::prepare(const QString &profileDirectory)
{
    QString problem = pelo::profile::activate(profileDirectory);
    if (problem.isEmpty())
        ozmlite::prepareWebEngine();
    return problem;
}

QString knuvhost::start()
{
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
