#include "ozmlite/app/cloud_svr_proxy.h"

#include "ozmlite/app/account_sdk.h"
#include "ozmlite/app/core_application.h"
#include "ozmlite/app/platform.h"
#include "ozmlite/app/sync_connection.h"
#include "ozmlite/app/zeph_event_object.h"

#include <desktop/file_lock.h>
#include <pelo/configuration_watcher.h>
#include <pelo/dirs.h>
#include <pelo/presence.h>
#include <pelo/profile.h>

#include <QThread>

#include <atomic>

using namespace nuv::zeph;

namespace {

constexpr int startLimitMs = 20000;
constexpr int startPollMs = 2;

template<typename Argument>
std::string encodeArgument(const void *argument)
{
    return encode(*static_cast<const Argument *>(argument));
}

template<>
std::string encodeArgument<QStringList>(const void *argument)
{
    StringList list;
    for (const QString &item : *static_cast<const QStringList *>(argument))
        list.items.push_back(item.toStdString());
    return encode(list);
}

std::optional<std::string> encodeTyped(const QGenericArgument &argument)
{
#define ZEPH_ENCODER(Type) {#Type, encodeArgument<Type>},
    static const QHash<QByteArray, std::string (*)(const void *)> encoders = {
        ZEPH_REQUEST_TYPES(ZEPH_ENCODER) ZEPH_ENCODER(QStringList)};
#undef ZEPH_ENCODER
    const auto encoder =
        encoders.value(QByteArray::fromRawData(argument.name(), int(qstrlen(argument.name()))));
    if (!encoder || !argument.data())
        return std::nullopt;
    return encoder(argument.data());
}

} // namespace

KCloudSvrProxy::KCloudSvrProxy()
    : m_connection(new SyncConnection(this))
    , m_events(new KZephEventObject(this))
    , m_lastUser(KCloudUserInfo::current())
{
    pelo::joinProfile();
    connect(m_connection, &SyncConnection::pushReceived, m_events, &KZephEventObject::dispatch);
    if (const auto *watcher = KCoreApplication::configurationWatcher())
        connect(watcher, &pelo::ConfigurationWatcher::changed, this, &KCloudSvrProxy::checkLogin);
}

QString KCloudSvrProxy::asyncCall(const QString &method, QGenericArgument argument,
                                  QObject *receiver, const QString &replySlot)
{
    const std::optional<std::string> payload = encodeTyped(argument);
    if (!payload)
        return {};

    static std::atomic<quint64> lastId;
    const QString requestId = QString::number(++lastId);
    // Sent from the calling thread, and answered later in the receiver's (SyncConnection).
    std::shared_ptr<ReplyRoute> route =
        ReplyRoute::create(requestId, receiver, replySlot, Qt::AutoConnection, method);
    const std::string wireId = route ? requestId.toStdString() : std::string();
    m_connection->send(wireId, toFrame(wireId, method.toStdString(), *payload), std::move(route));
    return requestId;
}

QString KCloudSvrProxy::asyncCallWithList(const QString &method, const QStringList &arguments,
                                          QObject *receiver, const QString &replySlot)
{
    return asyncCall(method, Q_ARG(QStringList, arguments), receiver, replySlot);
}

QObject *KCloudSvrProxy::zephEventObject() const
{
    return m_events;
}

void KCloudSvrProxy::getUserInfo(KCloudUserInfo &user) const
{
    user = KCloudUserInfo::current();
}

bool KCloudSvrProxy::isLoggedIn() const
{
    return KCloudUserInfo::current().valid;
}

void KCloudSvrProxy::showLoginDialog(int, const QString &source, const QString &)
{
    if (auto *accounts = KCoreApplication::getAccountSDK())
        accounts->login({{"bizSrc", source.section(':', 1)}});
}

bool KCloudSvrProxy::isZephOfflineMode() const
{
    return pelo::profile::value("syncService/offline").toBool();
}

bool KCloudSvrProxy::enableCloudPrivilegeV2() const
{
    return isLoggedIn() && pelo::profile::value("account/privileges").isObject();
}

qint64 KCloudSvrProxy::getCloudPrivilege(const QString &name) const
{
    return pelo::profile::value("account/privileges")[name].toVariant().toLongLong();
}

bool KCloudSvrProxy::checkZephRunning() const
{
    return desktop::FileLock::isHeld(pelo::profile::runtimePath(runningLockName));
}

void KCloudSvrProxy::startZephProcess(const QString &, bool)
{
    ozmlite::startProcess(pelo::dirs::compactLaunchExePath(), "/zephdesk");
}

bool KCloudSvrProxy::ensureService()
{
    if (!checkZephRunning())
        startZephProcess({}, false);
    const QDeadlineTimer deadline(startLimitMs);
    while (!(checkZephRunning() && m_connection->ensureConnected())) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(startPollMs);
    }
    return true;
}

void KCloudSvrProxy::checkLogin()
{
    const KCloudUserInfo previous = std::exchange(m_lastUser, KCloudUserInfo::current());
    if (previous.valid != m_lastUser.valid || previous.userId != m_lastUser.userId
        || previous.companyId != m_lastUser.companyId)
        emit loginStatusChanged();
}
