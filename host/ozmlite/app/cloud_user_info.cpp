#include "ozmlite/app/cloud_user_info.h"

#include <pelo/profile.h>

#include <QDir>
#include <QVariant>

KCloudUserInfo KCloudUserInfo::current()
{
    const QVariantMap account = pelo::profile::value("account").toObject().toVariantMap();
    KCloudUserInfo user;
    user.valid = account["signedIn"].toBool();
    if (!user.valid)
        return user;

    user.userId = account["userId"].toString();
    user.userName = account["userName"].toString();
    user.phoneNumber = account["phoneNumber"].toString();
    user.companyId = account["companyId"].toString();
    user.companyAccount = user.companyId.toLongLong() > 0;
    user.uploadMode = account["uploadMode"].toString();
    user.sessionId = account["sessionId"].toString();
    user.userDataPath =
        account.value("userDataPath", pelo::profile::path("cloud/" + user.userId)).toString();
    user.secondDataPath = account["secondDataPath"].toString();
    user.roamingPaths = account["roamingPaths"].toStringList();
    user.extraRoamingPaths = account["extraRoamingPaths"].toStringList();
    return user;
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
