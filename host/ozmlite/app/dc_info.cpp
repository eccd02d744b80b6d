#include "ozmlite/app/dc_info.h"

#include "ozmlite/app/core_application.h"

#include <pelo/log_writer.h>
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
    // A window posts several events each time it opens: they are spelt out and written by the
    // journals' writer, rather than built as a document here.
    pelo::profile::logWriter::addLine("events", [=](QByteArray &line) {
        using pelo::profile::appendJsonString;
        line += "{\"category\":" + QByteArray::number(category)
            + ",\"flags\":" + QByteArray::number(flags) + ",\"name\":";
        appendJsonString(line, name);
        line += ",\"params\":{";
        for (auto it = params.begin(); it != params.end(); ++it) {
            if (it != params.begin())
                line += ',';
            appendJsonString(line, it.key());
            line += ':';
            appendJsonString(line, it.value());
        }
        line += "},\"probability\":" + QByteArray::number(int(probability)) + "}\n";
    });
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
