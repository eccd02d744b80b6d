#pragma once

#include <QTimer>

// For those who wait for a notice from the sync service, which a service that has died never sends.
class ServiceWatch : public QObject
{
    Q_OBJECT

public:
    ServiceWatch();

    void start() { m_timer.start(); }
    void stop() { m_timer.stop(); }

signals:
    // The watch has then stopped.
    void serviceLost();

private:
    QTimer m_timer;
};
