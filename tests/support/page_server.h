#pragma once

#include "support/fixture.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QProcess>
#include <QUrl>

// The real page server, run for one test. Make it before anything asks for a domain's address.
// Every `path` is the start of the paths it concerns, on whatever host.
class PageServer
{
public:
    struct Request
    {
        QUrl url;
        QMap<QString, QString> cookies;
    };

    // With a limit, the server may hold no more descriptors than that.
    explicit PageServer(int openFileLimit = 0);
    // One that another host started beside the one that runs, which it could not prove: it
    // publishes its own port and token, and serves the profile's hosts from then on.
    struct Beside
    {
    };
    explicit PageServer(Beside);
    ~PageServer();

    qint64 pid() const { return m_process.processId(); }
    bool isRunning() const { return m_process.state() == QProcess::Running; }

    // The port stays published, so loads then fail for want of a connection.
    void kill();
    // Stops the process (SIGSTOP): it keeps its lock and its port, and answers nothing.
    void freeze();
    qint64 processId() const { return m_process.processId(); }

    // The address of a path on the site of a domain key.
    static QString url(const QString &path, const QString &domainKey = "marlo");

    // What the server answers to these bytes, sent on a connection of their own, up to its close.
    static QByteArray exchange(const QByteArray &request,
                               const QHostAddress &address = QHostAddress::LocalHost);

    // The server tells what it refused or closed in lines of counts: "refused 3 requests with
    // 400 Bad Request; closed 2 connections to make room". This adds up the number before `what`.
    static int counted(const QString &what);

    // The pages and files asked for so far, oldest first.
    QList<Request> requests(const QString &path = "/") const;
    [[nodiscard]] bool waitFor(const QString &path, int times = 1) const;

    // Each holds until restore(); of several that match, the newest counts.
    void serve(const QString &path, const QString &html, int status = 200);
    void fail(const QString &path, int status = 404);
    void stall(const QString &path);
    // Also lets stalled requests go on.
    void restore(const QString &path);

private:
    void start(const QStringList &wrappers, const QStringList &options,
               const std::function<bool()> &hasStarted);
    void setOverride(const QString &path, QJsonObject entry);

    QProcess m_process;
    QJsonArray m_overrides;
};
