#include "share/procedures/certification_cache.h"

#include "core/switches.h"
#include "zephclient/service_call.h"
#include "zephclient/service_reply.h"

#include <pelo/kcc.h>

#include <QCoreApplication>

namespace {

const QString &recordKey()
{
    static const QString key = pelo::kcc::pluginPerfix() + "knuvcloudmodule/real_name_auth";
    return key;
}

// Empty while the cache is not in use.
QString cachedUserId()
{
    return KCloudModuleUtil::isSyncAssistMode() ? KZephUtil::instance()->getUserId() : QString();
}

} // namespace

KCertificationCache *KCertificationCache::instance()
{
    static KCertificationCache cache;
    return &cache;
}

KCertificationCache::KCertificationCache()
{
    if (const QCoreApplication *application = QCoreApplication::instance())
        moveToThread(application->thread());
}

CertificationCacheState KCertificationCache::get() const
{
    const QString userId = cachedUserId();
    if (userId.isEmpty())
        return {};
    const QVariant state = pelo::kcc::flushRead(recordKey(), {}, {userId});
    return {!state.isNull(), state.toInt()};
}

void KCertificationCache::set(int state)
{
    if (const QString userId = cachedUserId(); !userId.isEmpty())
        pelo::kcc::flushWrite(recordKey(), QString::number(state), {userId});
}

void KCertificationCache::remove()
{
    if (const QString userId = KZephUtil::instance()->getUserId(); !userId.isEmpty())
        pelo::kcc::flushRemove(recordKey(), {userId});
}

QString KCertificationCache::requestUserIdentityInfo(const QString &userId, QObject *receiver)
{
    return callServiceOrFail("getUserIdentityInfo", {{"forceRpc", "true"}, {"userId", userId}},
                             receiver, "slot_getUserIdentityInfo");
}

void KCertificationCache::updateCacheByRpc()
{
    if (const QString userId = cachedUserId(); !userId.isEmpty())
        m_userByRequest[requestUserIdentityInfo(userId, this)] = userId;
}

void KCertificationCache::slot_getUserIdentityInfo(bool ok, const QString &requestId,
                                                   const ZephIpcResult &result)
{
    // Someone else may have signed in while this reply was under way.
    if (m_userByRequest.take(requestId) != cachedUserId())
        return;

    const ServiceReply reply(ok, result);
    if (reply.succeeded() && reply.contains("verify_result"))
        set(reply.value("verify_result").toInt());
    else
        remove();
}
