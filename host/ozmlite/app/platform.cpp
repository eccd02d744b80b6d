/*
 * Answers questions about the host from the profile's values and hands process starts and path
 * work on to pelo and Qt. It keeps no copy of a value, so each call asks the profile again.
 */
#include "ozmlite/app/platform.h"

#include "ozmlite/app/cloud_user_info.h"

#include <pelo/process.h>
#include <pelo/profile.h>

#include <QDir>
#include <QJsonArray>

namespace ozmlite {

bool isSupported(unsigned capabilities)
{
    // One shared bit with one entry is enough: where 0x40 is listed, asking for 0xC0 gives true.
    // An empty list or a mask of 0 gives false.
    const QJsonArray present = pelo::profile::value("application/capabilities").toArray();
    return std::any_of(present.begin(), present.end(), [capabilities](const QJsonValue &value) {
        return unsigned(value.toInt()) & capabilities;
    });
}

bool startProcess(const QString &program, const QString &argumentText)
{
    return pelo::kunsafe::KShellExecuteExW(program, argumentText);
}

bool startProcess(const QString &program, const QStringList &arguments)
{
    return pelo::ksafe::KProcess::StartDetach(program, arguments);
}

QString toNativeSeparators(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

bool checkIsCloudFile(const QString &path)
{
    return isBelowFolder(path, KCloudUserInfo::current().userDataPath);
}

bool KOzmliteCommon::queryState(int, int) const
{
    // Both arguments are ignored.
    return pelo::profile::value("application/inForeground").toBool();
}

const KOzmliteCommon *getOzmliteCommonInst()
{
    static const KOzmliteCommon common;
    return &common;
}

} // namespace ozmlite
