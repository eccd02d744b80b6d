#pragma once

#include <zeph/types.h>

#include <QHash>
#include <QObject>

struct CertificationCacheState
{
    bool found = true;
    int state = 0;

    bool isCertified() const { return state == 1; }
};

// The last known real-name state of each user, in the host's settings store. It lives in the
// application's thread; all but its slots may be called from any.
class KCertificationCache : public QObject
{
    Q_OBJECT

public:
    static KCertificationCache *instance();

    // All for the signed-in user. Without one, or outside the sync-assist mode, nothing is stored
    // and the answer is "found, not certified".
    CertificationCacheState get() const;
    void set(int state);
    void remove();

    // Asks the service for a user's state, which it sends as "verify_result" to the
    // receiver's slot_getUserIdentityInfo. Returns the request's id.
    static QString requestUserIdentityInfo(const QString &userId, QObject *receiver);

public slots:
    void updateCacheByRpc();

private slots:
    void slot_getUserIdentityInfo(bool ok, const QString &requestId, const ZephIpcResult &result);

private:
    KCertificationCache();

    QHash<QString, QString> m_userByRequest;
};
