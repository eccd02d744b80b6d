#pragma once

#include "share/procedures/procedure_base.h"

struct CertificationCacheState;

// Finds out whether the signed-in user has passed real-name verification. The cache, or failing
// that a phone number on the account, can say yes at once; only the service can say no.
class KNuvShareCheckCertification : public KNuvShareProcedureBase
{
    Q_OBJECT

public:
    // The keys go into the usage event.
    enum VerifyType { VT_USERIDENTITYINFO, VT_PHONENUM, VT_UNKNOWN };
    Q_ENUM(VerifyType)

    explicit KNuvShareCheckCertification(QObject *parent = nullptr);

    bool tryFinishSynchronously(const QString &paramText) override;

protected:
    bool checkParam() override;
    void doProcedure() override;

private slots:
    void slot_getUserIdentityInfo(bool ok, const QString &requestId, const ZephIpcResult &result);

private:
    struct AuthVerificationInfo
    {
        VerifyType verificationType;
        bool cacheFound;
        bool phoneNumberFound;
        int authState;
    };

    // When true, the procedure has finished.
    bool checkByCacheOrPhoneNumber();
    static bool checkPhoneNumber();
    static bool compareRealNameState(const CertificationCacheState &cached);
    static void reportAuthVerification(const AuthVerificationInfo &info);

    void handleVerifySuccess();
    void handleVerifyFailure();
    void sendUserIdentityInfoUpdateRequest();
    void finishWithVerdict(bool verified);

    QString m_userId;
};
