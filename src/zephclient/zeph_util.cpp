#include "zephclient/zeph_util.h"

#include "core/stored_settings.h"
#include "zephclient/service_call.h"

#include <desktop/file_lock.h>
#include <ozmlite/app/account_sdk.h>
#include <ozmlite/app/cloud_svr_proxy.h>
#include <ozmlite/app/core_application.h>
#include <ozmlite/app/platform.h>
#include <pelo/dirs.h>
#include <pelo/process.h>
#include <pelo/profile.h>
#include <pelo/settings.h>
#include <zeph/wire.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>

namespace {

constexpr char encodedPathKey[] = "filePathBase64";

void sendNotice(const char *actionName, nuv::zeph::StringMap entries)
{
    nuv::zeph::NotifyActionsMapArg notice;
    notice.nActionType = 1;
    notice.mapArgs = std::move(entries);
    notice.mapArgs["actionName"] = actionName;
    sendRequest("notifyAllClientActionsMap", notice);
}

// Unlike every other string sent to the service, these values are in the local encoding.
void sendNotice(const char *actionName, const QVariantMap &values, const QByteArrayList &keys)
{
    if (values.isEmpty())
        return;
    nuv::zeph::StringMap entries;
    for (const QByteArray &key : keys) {
        const QByteArray value = key == encodedPathKey
            ? values["filePath"].toString().toUtf8().toBase64()
            : values[key].toString().toLocal8Bit();
        entries[key.toStdString()] = value.toStdString();
    }
    sendNotice(actionName, std::move(entries));
}

} // namespace

KZephUtil *KZephUtil::instance()
{
    static KZephUtil util;
    return &util;
}

KZephUtil::KZephUtil()
{
    // The first caller may be a thread that ends long before the application.
    if (const QCoreApplication *application = QCoreApplication::instance())
        moveToThread(application->thread());

    const KCloudSvrProxy *proxy = KCoreApplication::getCloudSvrProxy();
    if (!proxy)
        return;
    connect(proxy, &KCloudSvrProxy::loginStatusChanged, this, &KZephUtil::slot_loginStatusChanged);
    if (const QObject *events = proxy->zephEventObject()) {
        connect(events, SIGNAL(signal_notifyUserThumbnail(NotifyUserThumbnailArg)), this,
                SLOT(slot_notifyUserThumbnail(NotifyUserThumbnailArg)));
        connect(events, SIGNAL(signal_notifyActionsMapForReadMessage(QMap<QString, QString>)), this,
                SIGNAL(signal_notifyActionsMapForReadMessage(QMap<QString, QString>)));
    }
}

QString KZephUtil::callZephServiceAsync(const QString &method, QGenericArgument argument,
                                        QObject *receiver, const QString &replySlot)
{
    KCloudSvrProxy *proxy = KCoreApplication::getCloudSvrProxy();
    return proxy ? proxy->asyncCall(method, argument, receiver, replySlot) : QString();
}

QString KZephUtil::callZephServiceAsyncWithList(const QString &method, const QStringList &arguments,
                                                QObject *receiver, const QString &replySlot)
{
    KCloudSvrProxy *proxy = KCoreApplication::getCloudSvrProxy();
    return proxy ? proxy->asyncCallWithList(method, arguments, receiver, replySlot) : QString();
}

bool KZephUtil::isZephProcessRunning() const
{
    return desktop::FileLock::isHeld(pelo::profile::runtimePath(nuv::zeph::runningLockName));
}

bool KZephUtil::startZephdeskService()
{
    const QString launcher = pelo::dirs::compactLaunchExePath();
    if (!QFile::exists(launcher) || !pelo::ksafe::KProcess::checkApplicationSafe(launcher))
        return false;
    return ozmlite::startProcess(launcher, "/zephdesk /start_from=plugin_zeph autologin");
}

bool KZephUtil::getUserInfo(KCloudUserInfo &user) const
{
    const KCloudSvrProxy *proxy = KCoreApplication::getCloudSvrProxy();
    if (proxy)
        proxy->getUserInfo(user);
    return proxy != nullptr;
}

KCloudUserInfo KZephUtil::userInfo() const
{
    KCloudUserInfo user;
    getUserInfo(user);
    return user;
}

QString KZephUtil::getUserId() const
{
    const KCloudUserInfo user = userInfo();
    return user.valid ? user.userId : QString();
}

QString KZephUtil::getCompanyId() const
{
    const KCloudUserInfo user = userInfo();
    return user.valid ? user.companyId : QString();
}

bool KZephUtil::isCompanyAccount() const
{
    return userInfo().companyAccount;
}

bool KZephUtil::isPersonalAccount() const
{
    using kacctoutsdk::IAccount;
    const auto *accounts = KCoreApplication::getAccountSDK();
    const IAccount *account = accounts ? accounts->getAccount({}) : nullptr;
    if (!account)
        return true;
    const int type = account->accountType();
    return type == IAccount::Combined ? account->companyId() == "0" : type != IAccount::Company;
}

bool KZephUtil::isAutoUploadMode() const
{
    return userInfo().uploadMode == "auto";
}

bool KZephUtil::isLoggedIn() const
{
    const KCloudSvrProxy *proxy = KCoreApplication::getCloudSvrProxy();
    return proxy && proxy->isLoggedIn();
}

void KZephUtil::showLoginDialog(const QString &bizSrc)
{
    if (KCloudSvrProxy *proxy = KCoreApplication::getCloudSvrProxy())
        proxy->showLoginDialog(0, bizSrc.isEmpty() ? QString() : "bizSrc:" + bizSrc, {});
}

bool KZephUtil::isRoamingFilePath(const QString &path) const
{
    return userInfo().isInSyncFolder(path);
}

QString KZephUtil::getUserThumbnailPath(const QString &userId, int size) const
{
    // Ids come from the cloud; one with a separator would point into another folder.
    if (userId.contains('/'))
        return {};
    const QString path = userInfo().thumbnailPath(userId, size);
    return !path.isEmpty() && QFile::exists(path) ? path : QString();
}

void KZephUtil::notifyDoCollaborationHandle(const QVariantMap &values)
{
    sendNotice("DoCollaborationHandle", values, {"fileId", encodedPathKey});
}

void KZephUtil::notifyPersonWebPageLoadStatus(const QVariantMap &values)
{
    sendNotice("PersonWebPageLoadStatus", values,
               {"status", "filePath", "fileId", "errorMsg", encodedPathKey});
}

void KZephUtil::notifyAppShowCollaborationPanel(const QVariantMap &values)
{
    sendNotice("notifyAppShowCollaborationPanel", values, {"cachePath"});
}

void KZephUtil::notifySwitchToCloudDoc(const QVariantMap &values)
{
    sendNotice("SwitchToCloudDoc", values, {"tabId", "filePath", "fileId", "appName", "cachePath"});
}

void KZephUtil::notifyAppUpdateCollaborationSwitch(bool close)
{
    // Receivers expect the flag as one raw byte.
    sendNotice("notifyAppUpdateCollaborationSwitch",
               {{"closeCollaborationSwitch", std::string(1, char(close))}});
}

QString KZephUtil::shareGuideKey(const QString &userId, const QString &name)
{
    return QString("usercenter/%1/share/%2").arg(userId, name);
}

void KZephUtil::getLinkInfoList()
{
    const QString userId = getUserId();
    if (userId.isEmpty()
        || pelo::KNUVCloudSettings().value(shareGuideKey(userId, "checkedShare"), false).toBool())
        return;

    nuv::zeph::GetLinkInfoListArg request;
    request.userId = userId.toStdString();
    request.linkType = 0;
    request.needSync = true;

    // Held across the call: seen from another thread, the reply could overtake the insertion.
    const QMutexLocker locker(&m_linkListMutex);
    const QString requestId = sendRequest("getLinkInfoList", request, this, "slot_getLinkInfoList");
    if (!requestId.isEmpty())
        m_linkListUserByRequest.insert(requestId, userId);
}

void KZephUtil::slot_getLinkInfoList(bool ok, const QString &requestId,
                                     const GetLinkInfoListResult &result)
{
    QMutexLocker locker(&m_linkListMutex);
    const QString userId = m_linkListUserByRequest.take(requestId);
    locker.unlock();
    if (!ok || result.state != nuv::zeph::stateSuccess || userId.isEmpty() || userId != getUserId())
        return;

    const bool hasNoLinks = result.sentLinks.empty() && result.receivedLinks.empty();
    pelo::KNUVCloudSettings settings;
    settings.setValue(shareGuideKey(userId, "checkedShare"), "true");
    settings.setValue(shareGuideKey(userId, "showUserEducation"), hasNoLinks ? "true" : "false");
    // Unstored, the list is asked for again next time.
    if (KCloudModuleUtil::storeSettings(settings))
        emit signal_shareGuideRegChanged();
}

void KZephUtil::slot_loginStatusChanged()
{
    emit sig_loginStatusChanged(isLoggedIn());
}

void KZephUtil::slot_notifyUserThumbnail(const NotifyUserThumbnailArg &push)
{
    QJsonArray list;
    for (const nuv::zeph::UserThumbnail &thumbnail : push.items) {
        list.append(QJsonObject{{"id", QString::fromStdString(thumbnail.userId)},
                                {"icon", QString::fromStdString(thumbnail.localPath)},
                                {"avatar", QString::fromStdString(thumbnail.url)}});
    }
    if (!list.isEmpty())
        emit signal_UserThumbnailLoaded({{"list", list}});
}
