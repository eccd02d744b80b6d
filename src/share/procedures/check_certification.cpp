#include "share/procedures/check_certification.h"

#include "core/log.h"
#include "share/procedures/certification_cache.h"
#include "usagereport/flow_events.h"
#include "usagereport/post_event.h"
#include "zephclient/service_call.h"

KNuvShareCheckCertification::KNuvShareCheckCertification(QObject *parent)
    : KNuvShareProcedureBase("CheckCertification", parent)
{
}

bool KNuvShareCheckCertification::tryFinishSynchronously(const QString &paramText)
{
    return !acceptParams(paramText) || checkByCacheOrPhoneNumber();
}

bool KNuvShareCheckCertification::checkParam()
{
    m_userId = KZephUtil::instance()->getUserId();
    return require(!m_userId.isEmpty(), "empty userId");
}

void KNuvShareCheckCertification::doProcedure()
{
    if (!checkByCacheOrPhoneNumber())
        handleVerifyFailure();
}

bool KNuvShareCheckCertification::checkByCacheOrPhoneNumber()
{
    const CertificationCacheState cached = KCertificationCache::instance()->get();
    if (!cached.found)
        LOG_SHARE("user info cache misssing");
    const bool verified = cached.found ? compareRealNameState(cached) : checkPhoneNumber();
    if (verified)
        handleVerifySuccess();
    return verified;
}

bool KNuvShareCheckCertification::checkPhoneNumber()
{
    const bool found = !KZephUtil::instance()->userInfo().phoneNumber.isEmpty();
    LOG_SHARE("phone number found %1", found);
    reportAuthVerification({VT_PHONENUM, false, found, 0});
    return found;
}

bool KNuvShareCheckCertification::compareRealNameState(const CertificationCacheState &cached)
{
    LOG_SHARE("user auth verified %1", cached.isCertified());
    reportAuthVerification({VT_USERIDENTITYINFO, cached.found, false, cached.state});
    return cached.isCertified();
}

void KNuvShareCheckCertification::reportAuthVerification(const AuthVerificationInfo &info)
{
    ShareDataCollectEvents::postEvent(
        "share_file_cooperater_authverification",
        {{"verification_type", KNuvShare::enumToString(info.verificationType)},
         {"cache_found", ShareDataCollectEvents::flagText(info.cacheFound)},
         {"phonenumber_found", ShareDataCollectEvents::flagText(info.phoneNumberFound)},
         {"auth_state", QString::number(info.authState)}});
}

void KNuvShareCheckCertification::handleVerifySuccess()
{
    QMetaObject::invokeMethod(KCertificationCache::instance(),
                              &KCertificationCache::updateCacheByRpc);
    finishWithVerdict(true);
    LOG_SHARE("verification succeeded");
}

void KNuvShareCheckCertification::handleVerifyFailure()
{
    sendUserIdentityInfoUpdateRequest();
    LOG_SHARE("verification failed");
}

void KNuvShareCheckCertification::sendUserIdentityInfoUpdateRequest()
{
    KCertificationCache::requestUserIdentityInfo(m_userId, this);
    LOG_SHARE("trigger ipc");
}

void KNuvShareCheckCertification::slot_getUserIdentityInfo(bool ok, const QString &,
                                                           const ZephIpcResult &result)
{
    const ServiceReply reply(ok, result);
    KCertificationCache *cache = KCertificationCache::instance();
    // The cache works on whoever is signed in now, who may not be the one asked about.
    const bool isSameUser = KZephUtil::instance()->getUserId() == m_userId;

    if (reply.contains("verify_result")) {
        const CertificationCacheState answer = {true, reply.value("verify_result").toInt()};
        if (isSameUser)
            cache->set(answer.state);
        return finishWithVerdict(answer.isCertified());
    }
    if (reply.succeeded())
        return finishWithVerdict(false);

    m_page = ShareEnum::Page_Error;
    if (reply.delivered()) {
        handleServerResult(reply.response().isEmpty() ? reply.plainRefusal() : reply.response());
    } else {
        setError("getUserIdentityInfo fail");
        setNetworkErrorToast();
    }
    if (isSameUser)
        cache->remove();
    finishProcedure(false, m_out);
}

void KNuvShareCheckCertification::finishWithVerdict(bool verified)
{
    m_page = verified ? ShareEnum::Page_Loading : ShareEnum::Page_RealName;
    if (!verified)
        ShareDataCollectEvents::reportShareFileShow("createlink_certification", m_out);
    m_out["verified"] = verified;
    finishProcedure(true, m_out);
}
