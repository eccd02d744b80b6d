#pragma once

#include <QJsonObject>
#include <QProcess>

// A `nuvhost serve` process in the test's profile. A test program that uses it depends on the
// target nuvhost. Waiting runs the event loop, and fails the test when nothing comes.
class HostProcess
{
public:
    enum Start { WaitUntilReady, DontWait };
    enum Errors { ForwardErrors, CaptureErrors };

    explicit HostProcess(const QString &callerType = {}, Start start = WaitUntilReady,
                         Errors errors = ForwardErrors);
    // Ends the process as finish() does, unless it has ended.
    ~HostProcess();

    // Makes the processes that are started from now on find this text as their rules file.
    static void installRules(const QByteArray &rules);

    void send(const QJsonObject &command);
    // Waits for the next event of that name and takes it; other events stay.
    QJsonObject takeEvent(const QString &name);
    // Takes the events of that name that have come so far.
    QList<QJsonObject> takeEvents(const QString &name);

    // `request` is a show command without its "op". Returns the widget id.
    QString show(QJsonObject request);
    bool exists(int type, bool remote);
    // Closes the process's own windows, and returns the "closed" events not taken so far.
    QList<QJsonObject> closeOwnWindows();

    qint64 pid() const { return m_process.processId(); }
    QProcess &process() { return m_process; }
    // Ends the input, and fails the test unless the process then exits with 0.
    void finish();
    // Sends SIGTERM, as a session that ends does, and fails the test unless the process then exits
    // with 0.
    void terminate();
    // What the process wrote on standard error, when it was captured.
    QByteArray errors();
    void kill();
    void suspend();
    void resume();

private:
    void readEvents();
    QString ending() const;
    void sendSignal(int number);
    void expectCleanExit();

    QProcess m_process;
    QList<QJsonObject> m_events;
};
