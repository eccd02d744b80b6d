#include "ozmlite/app/app_mgr.h"

#include "ozmlite/app/core_application.h"

#include <pelo/dirs.h>
#include <pelo/profile.h>

#include <QJsonArray>
#include <QTimer>

namespace {

QString className(const QObject *object)
{
    return object ? object->metaObject()->className() : "";
}

} // namespace

bool KAppRunner::runApp(const QString &appId, const std::shared_ptr<KAppContext> &context,
                        const QPointer<QObject> &requester)
{
    KAppMgr *manager = KAppMgr::getInstance();
    KApp *app = manager && context ? manager->getApp(appId) : nullptr;
    if (!app)
        return false;

    app->isLoaded = true;
    pelo::profile::appendRecord("apps",
                                {{"appId", appId},
                                 {"mode", context->mode},
                                 {"source", context->source},
                                 {"params", QJsonObject::fromVariantMap(context->params)},
                                 {"parentWidget", className(context->parentWidget)},
                                 {"requester", className(requester)}});
    return true;
}

KAppMgr *KAppMgr::getInstance()
{
    return KCoreApplication::getAppMgr();
}

KAppMgr::KAppMgr()
    : m_isInited(!pelo::profile::value("apps/lazy").toBool())
    , m_isLoaded(m_isInited)
{
}

void KAppMgr::init()
{
    if (std::exchange(m_isInited, true))
        return;
    QTimer::singleShot(0, this, [this] {
        m_isLoaded = true;
        emit loadFinished();
    });
}

KApp *KAppMgr::getApp(const QString &appId)
{
    const bool isMissing = pelo::profile::value("apps/missing").toArray().contains(appId);
    if (!m_isLoaded || appId.isEmpty() || isMissing)
        return nullptr;
    return &m_apps.try_emplace(appId, KApp{pelo::dirs::frameworks(appId)}).first->second;
}
