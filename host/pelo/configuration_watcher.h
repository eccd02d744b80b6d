#pragma once

#include <QObject>

class QFileSystemWatcher;

namespace pelo {

// Tells when this or any other process has changed the profile's host.json.
class ConfigurationWatcher : public QObject
{
    Q_OBJECT

public:
    explicit ConfigurationWatcher(QObject *parent = nullptr);

signals:
    void changed();

private:
    void startWatching();
    void check();

    QFileSystemWatcher *m_watcher = nullptr;
    QByteArray m_content;
};

} // namespace pelo
