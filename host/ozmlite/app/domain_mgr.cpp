#include "ozmlite/app/domain_mgr.h"

#include "ozmlite/app/core_application.h"
#include "ozmlite/app/page_server.h"

#include <pages/rendezvous.h>
#include <pelo/configuration_watcher.h>
#include <pelo/profile.h>

#include <QUrl>

KDomainMgr::KDomainMgr()
    : m_domains(pelo::profile::value("domains"))
{
    const auto *watcher = KCoreApplication::configurationWatcher();
    if (!watcher)
        return;
    connect(watcher, &pelo::ConfigurationWatcher::changed, this, [this] {
        const QJsonValue domains = pelo::profile::value("domains");
        if (std::exchange(m_domains, domains) != domains)
            emit configUpdated();
    });
}

QString KDomainMgr::getDomainUrl(const QString &key) const
{
    const QJsonValue domains = pelo::profile::value("domains");
    if (key.isEmpty() || domains[key].isString())
        return domains[key].toString();

    // On the stand-in pages, whose server may have had to start again, on another port.
    ozmlite::pageServer::keepRunning();
    QUrl url;
    url.setScheme("http");
    url.setHost(QString(key).replace('_', '-') + ".localhost");
    url.setPort(pelo::profile::value(pages::portSetting).toInt(-1));
    return url.toString();
}

QString KDomainMgr::getDriveUrl() const
{
    return getDomainUrl("drive");
}

QString KDomainMgr::getAccountUrl() const
{
    return getDomainUrl("account");
}

bool KDomainMgr::isIntranet() const
{
    return pelo::profile::value("domains/intranet").toBool();
}

QString ozmlite::getDomainFromUrl(const QString &url)
{
    return QUrl(url.contains("://") ? url : "//" + url).host();
}
