#include "ozmlite/app/access_manager.h"

#include "ozmlite/app/cloud_user_info.h"

#include <pelo/profile.h>

#include <QDir>
#include <QJsonArray>

bool KAccessManager::requestAccess(const QString &path, bool, Mode, bool)
{
    const QJsonArray denied = pelo::profile::value("application/deniedFolders").toArray();
    const bool granted = std::none_of(denied.begin(), denied.end(), [&](const QJsonValue &value) {
        const QString folder = QDir::cleanPath(value.toString());
        return QDir::cleanPath(path) == folder || ozmlite::isBelowFolder(path, folder);
    });
    pelo::profile::appendRecord("access",
                                {{"path", path}, {"event", granted ? "granted" : "refused"}});
    return granted;
}

void KAccessManager::releaseAccess(const QString &path)
{
    pelo::profile::appendRecord("access", {{"path", path}, {"event", "released"}});
}

KAccessManager *GetAccessManager()
{
    static KAccessManager manager;
    return &manager;
}
