#pragma once

#include <QHostAddress>
#include <QList>

#include <httplib.h>

#include <functional>
#include <memory>

namespace pages {

// A small HTTP/1.1 server on loopback. The connections are read and written on a thread of the
// server's own, with no thread for each, so that clients that stay idle or send slowly hold up
// nobody; a request that has come whole goes to a pool of workers, since some routes block.
//
// What it holds for all connections together is bounded, whatever clients send or leave unread: a
// connection reads nothing while its request is handled or its answer waits, and where the bytes
// or the places run short, the connection that has waited longest among those that have not shown
// the browser's mark makes way. Connections that have shown it never make way.
class HttpServer
{
public:
    using Handler = std::function<void(const httplib::Request &, httplib::Response &)>;
    // Runs on the server's thread and must not block. Returns false to leave the request to the
    // handlers that run on workers.
    using AtOnceHandler = std::function<bool(const httplib::Request &, httplib::Response &)>;

    // A connection is closed when it has waited this long for a request or for its client to take
    // an answer, or when a request has taken this long to come whole since its first byte; and when
    // a request is larger than this.
    static constexpr int idleLimitMs = 5000;
    static constexpr int requestLimitMs = 10000;
    static constexpr int headLimitBytes = 64 * 1024;
    static constexpr int bodyLimitBytes = 4 * 1024 * 1024;
    static constexpr int workerCount = 48;
    // All that the connections hold together of requests that are coming and answers that wait.
    // An answer is taken in whole before others make way for it, so the sum may pass this by the
    // largest answer.
    static constexpr qint64 memoryLimitBytes = 32 * 1024 * 1024;
    // What was refused or closed is said as one line of counts for each of these.
    static constexpr int summaryIntervalMs = 10000;

    HttpServer();
    ~HttpServer();

    // A route's path is matched whole, and an empty one matches every path. The first route that
    // matches answers; a GET route also answers HEAD, without the body.
    void route(const std::string &method, const std::string &path, Handler handler);
    void routeAtOnce(const std::string &method, const std::string &path, AtOnceHandler handler);

    // A connection whose request carries this cookie is the user's own browser's.
    void setBrowserCookie(const std::string &name, const std::string &value);

    // Listens at one port on each of the addresses, on a port that is free on all of them, and
    // serves there from then on; returns the port, or -1 when none could be had. At most
    // `connectionLimit` connections stay open.
    int listen(const QList<QHostAddress> &addresses, int connectionLimit);

    // Writes the counts that are not yet in the log.
    void flushSummary();

private:
    class Impl;
    std::unique_ptr<Impl> m;
};

} // namespace pages
