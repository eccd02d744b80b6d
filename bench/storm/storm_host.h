#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QSet>

// One `nuvhost serve` of the storm, driven without waiting: commands go out at once and events are
// counted as they come. A host that is killed and started again is a new StormHost.
class StormHost : public QObject
{
public:
    StormHost(const QString &callerType, int generation);
    ~StormHost() override;

    QString name() const { return QString("%1#%2").arg(m_callerType).arg(m_generation); }
    QString callerType() const { return m_callerType; }
    qint64 pid() const { return m_process.processId(); }
    bool isReady() const { return m_ready; }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    bool isFrozen() const { return m_frozen; }

    void send(const QJsonObject &command);
    void freeze();
    void thaw();
    void kill();
    // Ends the input, and waits for the exit; false unless the process then exits with 0.
    bool finish(int limitMs);

    // The requests that this process made, and the results that it received for each id.
    const QSet<QString> &requests() const { return m_requests; }
    const QHash<QString, int> &results() const { return m_results; }
    // When a result last came, as milliseconds of the storm's clock; 0 before the first.
    qint64 lastResultAt() const { return m_lastResultAt; }
    int windowsAsked() const { return m_windowsAsked; }
    // Results that were `{}`.
    int emptyResults() const { return m_emptyResults; }
    int errors() const { return m_errors; }
    // The answer to the last "exists" command, or -1 while it is awaited.
    int lastExists() const { return m_lastExists; }

private:
    void readEvents();

    const QString m_callerType;
    const int m_generation;
    QProcess m_process;
    bool m_ready = false;
    bool m_frozen = false;
    QSet<QString> m_requests;
    QHash<QString, int> m_results;
    qint64 m_lastResultAt = 0;
    int m_windowsAsked = 0;
    int m_emptyResults = 0;
    int m_errors = 0;
    int m_lastExists = -1;
};
