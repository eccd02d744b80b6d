#pragma once

#include "ozmlite/app/cloud_user_info.h"

#include <QObject>

class KZephEventObject;
class SyncConnection;

// The application's route to the sync service. It lives in the application's thread; unless said
// otherwise its functions may be called from any.
class KCloudSvrProxy : public QObject
{
    Q_OBJECT

public:
    KCloudSvrProxy();

    // Reads the argument (see zeph/types.h) and returns the request's id at once. The receiver's
    // slot (bool ok, QString requestId, R result) is called exactly once, later, in its own thread:
    // with ok false when the service is down, dies or is silent for "syncService/replyDeadlineMs".
    // An argument of an unknown type sends nothing and gives a null id.
    QString asyncCall(const QString &method, QGenericArgument argument, QObject *receiver,
                      const QString &replySlot);
    QString asyncCallWithList(const QString &method, const QStringList &arguments,
                              QObject *receiver, const QString &replySlot);

    // A KZephEventObject.
    QObject *zephEventObject() const;

    void getUserInfo(KCloudUserInfo &user) const;
    bool isLoggedIn() const;
    // `source` is empty or "bizSrc:NAME".
    void showLoginDialog(int flags, const QString &source, const QString &extra);

    // From "syncService/offline" and "account/privileges".
    bool isZephOfflineMode() const;
    bool enableCloudPrivilegeV2() const;
    qint64 getCloudPrivilege(const QString &name) const;

    bool checkZephRunning() const;
    // Returns before the service is up.
    void startZephProcess(const QString &reason, bool showWindow);
    // Starts the service unless it runs, and waits until it is connected. Application thread only.
    bool ensureService();

signals:
    // Someone signed in or out, or the account was switched.
    void loginStatusChanged();

private:
    void checkLogin();

    SyncConnection *m_connection;
    KZephEventObject *m_events;
    KCloudUserInfo m_lastUser;
};
