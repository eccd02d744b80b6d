#pragma once

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <httplib.h>

#include <functional>

class QTcpServer;
class QTcpSocket;

namespace pages {

// A small HTTP/1.1 server on loopback. Every connection is read on the thread that made the
// server, with no thread of its own, so that clients that stay idle or send slowly hold up nobody;
// a request that has come whole goes to a pool of workers, since some routes block.
class HttpServer : public QObject
{
public:
    using Handler = std::function<void(const httplib::Request &, httplib::Response &)>;
    // Runs on the server's thread and must not block. Returns false to leave the request to the
    // handlers that run on workers.
    using AtOnceHandler = std::function<bool(const httplib::Request &, httplib::Response &)>;

    // A connection is closed when it has waited this long for a request, or when a request has
    // taken this long to come whole since its first byte; and when a request is larger than this.
    static constexpr int idleLimitMs = 5000;
    static constexpr int requestLimitMs = 10000;
    static constexpr int headLimitBytes = 64 * 1024;
    static constexpr int bodyLimitBytes = 4 * 1024 * 1024;
    static constexpr int workerCount = 48;

    explicit HttpServer(QObject *parent = nullptr);
    ~HttpServer() override;

    // A route's path is matched whole, and an empty one matches every path. The first route that
    // matches answers; a GET route also answers HEAD, without the body.
    void route(const std::string &method, const std::string &path, Handler handler);
    void routeAtOnce(const std::string &method, const std::string &path, AtOnceHandler handler);

    // Listens at one port on each of the addresses, on a port that is free on all of them, and
    // returns it; -1 when none could be had. At most `connectionLimit` connections stay open: the
    // one that has waited longest for its request makes way for a new one.
    int listen(const QList<QHostAddress> &addresses, int connectionLimit);

private:
    struct Route
    {
        std::string method;
        std::string path;
        Handler handler;
        AtOnceHandler atOnce;
    };
    struct Connection
    {
        enum State { Waiting, Reading, Handling, Closing } state = Waiting;
        quint64 serial = 0;
        QByteArray input;
        // When the state began, on the monotonic clock.
        qint64 sinceMs = 0;
    };

    void accept(QTcpServer *listener);
    void read(QTcpSocket *socket);
    void handle(QTcpSocket *socket, quint64 serial, httplib::Request request, bool keepAlive);
    void answer(QTcpSocket *socket, quint64 serial, const httplib::Request &request,
                const httplib::Response &response, bool keepAlive);
    void refuse(QTcpSocket *socket, int status);
    void closeIdleAndSlow();
    bool makeRoom();
    const Route *routeFor(const httplib::Request &request, bool atOnce) const;

    QList<QTcpServer *> m_listeners;
    QHash<QTcpSocket *, Connection> m_connections;
    QList<Route> m_routes;
    QThreadPool m_workers;
    QTimer m_sweep;
    int m_connectionLimit = 0;
    quint64 m_lastSerial = 0;
};

} // namespace pages
