#pragma once

#include <QJsonValue>
#include <QObject>

// Knows the addresses of the cloud's web sites. Usable from any thread.
class KDomainMgr : public QObject
{
    Q_OBJECT

public:
    KDomainMgr();

    // The site of a key such as "marlo", without a slash at the end.
    QString getDomainUrl(const QString &key) const;
    QString getDriveUrl() const;
    QString getAccountUrl() const;
    bool isIntranet() const;

signals:
    void configUpdated();

private:
    QJsonValue m_domains;
};

namespace ozmlite {

// The cookie domain of an address or of a bare host name.
QString getDomainFromUrl(const QString &url);

} // namespace ozmlite
