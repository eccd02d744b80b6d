#pragma once

#include <QObject>
#include <QVariant>

// Copies one project of the config center into the settings store as soon as its group is ready.
class KCloudFpccombProxy : public QObject
{
    Q_OBJECT

public:
    explicit KCloudFpccombProxy(QObject *parent = nullptr, bool watchUpdates = false);

    // False, with nothing changed, unless both numbers are positive and there is a prefix.
    bool init(qint64 group, qint64 projectId, const QString &prefix);

protected:
    QString prefix() const { return m_prefix; }
    virtual void onRefreshed(const QVariantMap &) {}

private slots:
    void onAppQuit();
    void onWatchFpcDataInitEvent(qint64 group, bool ok);
    void onWatchFpcDataUpdateEvent(qint64 group, qint64 projectId);

private:
    void refresh();
    QVariantMap mirror(qint64 projectId) const;

    qint64 m_group = 0;
    qint64 m_projectId = 0;
    QString m_prefix;
    const bool m_watchUpdates;
};
