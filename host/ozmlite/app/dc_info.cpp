#include "ozmlite/app/dc_info.h"

#include "ozmlite/app/core_application.h"

#include <pelo/profile.h>

#include <QCryptographicHash>

namespace {

QString installationDigest(const QByteArray &purpose)
{
    const QByteArray identity = purpose + pelo::profile::directory().toUtf8();
    return QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(32);
}

} // namespace

KDcInfoC *KDcInfoC::instance()
{
    return KCoreApplication::getDcInfo();
}

void KDcInfoC::postGeneralEvent(const QString &name, const QMap<QString, QString> &params,
                                unsigned category, unsigned flags, KDcProbability probability)
{
    QJsonObject values;
    for (auto it = params.begin(); it != params.end(); ++it)
        values.insert(it.key(), it.value());
    pelo::profile::appendRecord("events",
                                {{"name", name},
                                 {"params", values},
                                 {"category", qint64(category)},
                                 {"flags", qint64(flags)},
                                 {"probability", int(probability)}});
}

QString KDcInfoCDetail::getMC()
{
    return pelo::profile::value("application/channel").toString();
}

QString KDcInfoCDetail::getGuid()
{
    return installationDigest("guid");
}

QString KDcInfoCDetail::getHdid2()
{
    return installationDigest("hdid");
}

QString KDcInfoCDetail::getVersion()
{
    return KCoreApplication::productVersion();
}
