#pragma once

#include <ozmlite/app/cloud_user_info.h>
#include <zeph/types.h>

#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QVariantMap>

// The module's one route to the sync service, and its source of facts about the signed-in user.
// It lives in the application's thread and may be called from any. Without the host's proxy nothing
// is sent, request ids are null and nobody is signed in. To send requests, see service_call.h.
class KZephUtil : public QObject
{
    Q_OBJECT

public:
    static KZephUtil *instance();

    // The reply comes later, in the receiver's thread, to the slot named without signature:
    // (bool ok, QString requestId, R result).
    QString callZephServiceAsync(const QString &method, QGenericArgument argument,
                                 QObject *receiver, const QString &replySlot);
    QString callZephServiceAsyncWithList(const QString &method, const QStringList &arguments,
                                         QObject *receiver, const QString &replySlot);

    bool isZephProcessRunning() const;
    // Whether the launcher was started: not when it is missing or fails its safety check.
    bool startZephdeskService();

    // False, leaving the record alone, only without the host's proxy.
    bool getUserInfo(KCloudUserInfo &user) const;
    KCloudUserInfo userInfo() const;
    QString getUserId() const;
    QString getCompanyId() const;
    bool isCompanyAccount() const;
    bool isPersonalAccount() const;
    bool isAutoUploadMode() const;
    bool isLoggedIn() const;
    static void showLoginDialog(const QString &bizSrc);

    // Whether the path lies in one of the user's sync folders.
    bool isRoamingFilePath(const QString &path) const;
    // Empty unless the service has stored that thumbnail.
    QString getUserThumbnailPath(const QString &userId, int size) const;

    // Notices to every client of the service. An empty map sends nothing.
    void notifyDoCollaborationHandle(const QVariantMap &values);
    void notifyPersonWebPageLoadStatus(const QVariantMap &values);
    void notifyAppShowCollaborationPanel(const QVariantMap &values);
    void notifySwitchToCloudDoc(const QVariantMap &values);
    void notifyAppUpdateCollaborationSwitch(bool close);

    // Finds out, once for each user, whether they have share links; see shareGuideKey.
    void getLinkInfoList();
    // The key in KNUVCloudSettings of a user's "checkedShare" or "showUserEducation".
    static QString shareGuideKey(const QString &userId, const QString &name);

signals:
    void sig_loginStatusChanged(bool loggedIn);
    // {"list": [{"id", "icon", "avatar"}]}
    void signal_UserThumbnailLoaded(const QJsonObject &thumbnails);
    void signal_notifyActionsMapForReadMessage(const QMap<QString, QString> &map);
    void signal_shareGuideRegChanged();

private slots:
    void slot_loginStatusChanged();
    void slot_notifyUserThumbnail(const NotifyUserThumbnailArg &push);
    void slot_getLinkInfoList(bool ok, const QString &requestId,
                              const GetLinkInfoListResult &result);

private:
    KZephUtil();

    QMutex m_linkListMutex;
    QHash<QString, QString> m_linkListUserByRequest;
};
