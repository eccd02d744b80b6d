#include "ozmlite/app/cloud_user_info.h"

#include <pelo/profile.h>

#include <QDir>
#include <QJsonObject>
#include <QMutex>
#include <QVariant>

namespace {

KCloudUserInfo fromAccount(const QJsonObject &account)
{
    const auto field = [&account](const char *key) { return account.value(key).toVariant(); };
    KCloudUserInfo user;
    user.valid = field("signedIn").toBool();
    if (!user.valid)
        return user;

    user.userId = field("userId").toString();
    user.userName = field("userName").toString();
    user.phoneNumber = field("phoneNumber").toString();
    user.companyId = field("companyId").toString();
    user.companyAccount = user.companyId.toLongLong() > 0;
    user.uploadMode = field("uploadMode").toString();
    user.sessionId = field("sessionId").toString();
    user.userDataPath = account.contains("userDataPath")
        ? field("userDataPath").toString()
        : pelo::profile::path("cloud/" + user.userId);
    user.secondDataPath = field("secondDataPath").toString();
    user.roamingPaths = field("roamingPaths").toStringList();
    user.extraRoamingPaths = field("extraRoamingPaths").toStringList();
    return user;
}

// Asked for many times while a window is built, and by every request to the sync service, so the
// record is made again only when the account or the profile has changed. Never freed: it may be
// asked for while statics go.
class MadeRecord
{
public:
    static MadeRecord &instance()
    {
        static auto *const made = new MadeRecord;
        return *made;
    }

    // Calls `use` with the current record, under the lock.
    template<typename Use>
    auto use(const Use &use)
    {
        const QJsonObject account = pelo::profile::value("account").toObject();
        const QString profile = pelo::profile::directory();
        const QMutexLocker locker(&m_mutex);
        if (account != m_account || profile != m_profile || m_profile.isEmpty()) {
            m_user = fromAccount(account);
            m_account = account;
            m_profile = profile;
        }
        return use(m_user);
    }

private:
    QMutex m_mutex;
    QJsonObject m_account;
    QString m_profile;
    KCloudUserInfo m_user;
};

} // namespace

KCloudUserInfo KCloudUserInfo::current()
{
    return MadeRecord::instance().use([](const KCloudUserInfo &user) { return user; });
}

bool KCloudUserInfo::isSignedIn()
{
    return MadeRecord::instance().use([](const KCloudUserInfo &user) { return user.valid; });
}

bool KCloudUserInfo::isInSyncFolder(const QString &path) const
{
    const QStringList folders =
        QStringList{userDataPath, secondDataPath} + roamingPaths + extraRoamingPaths;
    return std::any_of(folders.begin(), folders.end(),
                       [&](const QString &folder) { return ozmlite::isBelowFolder(path, folder); });
}

QString KCloudUserInfo::thumbnailPath(const QString &personId, int size) const
{
    if (userDataPath.isEmpty())
        return {};
    const QString side = QString::number(size);
    return QString("%1/user_thumbnail/%2x%3/%4.png").arg(userDataPath, side, side, personId);
}

bool ozmlite::isBelowFolder(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString prefix = QDir::cleanPath(folder);
    return QDir::cleanPath(path).startsWith(prefix.endsWith('/') ? prefix : prefix + '/');
}
