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

} // namespace

KCloudUserInfo KCloudUserInfo::current()
{
    // Asked for many times while a window is built, so the record is made again only when the
    // account or the profile has changed. Never freed: it may be asked for while statics go.
    struct Made
    {
        QMutex mutex;
        QJsonObject account;
        QString profile;
        KCloudUserInfo user;
    };
    static auto *const made = new Made;

    const QJsonObject account = pelo::profile::value("account").toObject();
    const QString profile = pelo::profile::directory();
    const QMutexLocker locker(&made->mutex);
    if (account != made->account || profile != made->profile || made->profile.isEmpty()) {
        made->user = fromAccount(account);
        made->account = account;
        made->profile = profile;
    }
    return made->user;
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
