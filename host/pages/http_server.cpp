#include "pages/http_server.h"

#include <pelo/profile.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace pages {
namespace {

constexpr int sweepIntervalMs = 250;
constexpr int listenAttempts = 64;
// Waits after the process ran out of descriptors, until a closed connection has given one back.
constexpr int acceptPauseMs = 50;
constexpr char headEnd[] = "\r\n\r\n";

void note(const QString &text)
{
    pelo::profile::log("nuvpages", text);
}

qint64 now()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

const char *reason(int status)
{
    static const QHash<int, const char *> reasons = {
        {200, "OK"},
        {400, "Bad Request"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {408, "Request Timeout"},
        {411, "Length Required"},
        {413, "Payload Too Large"},
        {431, "Request Header Fields Too Large"},
        {500, "Internal Server Error"},
        {503, "Service Unavailable"},
    };
    return reasons.value(status, "Unknown");
}

std::string decoded(QByteArray text, bool plusIsSpace)
{
    if (plusIsSpace)
        text.replace('+', ' ');
    return QByteArray::fromPercentEncoding(text).toStdString();
}

// The request line and the headers, without the blank line after them.
bool parseHead(const QByteArray &head, httplib::Request &request)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> start = lines.first().trimmed().split(' ');
    if (start.size() != 3 || !start[2].startsWith("HTTP/1.") || !start[1].startsWith('/'))
        return false;
    request.method = start[0].toStdString();
    request.target = start[1].toStdString();
    request.version = start[2].toStdString();

    const int query = start[1].indexOf('?');
    request.path = decoded(query < 0 ? start[1] : start[1].left(query), false);
    if (query >= 0) {
        for (const QByteArray &item : start[1].mid(query + 1).split('&')) {
            if (item.isEmpty())
                continue;
            const int equals = item.indexOf('=');
            request.params.emplace(decoded(item.left(equals), true),
                                   equals < 0 ? std::string()
                                              : decoded(item.mid(equals + 1), true));
        }
    }
    for (const QByteArray &line : lines.mid(1)) {
        const int colon = line.indexOf(':');
        if (colon <= 0)
            return false;
        request.headers.emplace(line.left(colon).trimmed().toStdString(),
                                line.mid(colon + 1).trimmed().toStdString());
    }
    return true;
}

bool wantsToKeepAlive(const httplib::Request &request)
{
    const QByteArray connection =
        QByteArray::fromStdString(request.get_header_value("Connection")).toLower();
    return request.version == "HTTP/1.1" ? connection != "close" : connection == "keep-alive";
}

QByteArray serialized(const httplib::Request &request, const httplib::Response &response,
                      bool keepAlive)
{
    const int status = response.status < 0 ? 200 : response.status;
    QByteArray text = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    for (const auto &[name, value] : response.headers) {
        if (name != "Content-Length" && name != "Connection")
            text += QByteArray::fromStdString(name + ": " + value + "\r\n");
    }
    text += "Content-Length: " + QByteArray::number(qulonglong(response.body.size())) + "\r\n";
    text += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    if (request.method != "HEAD")
        text += QByteArray::fromStdString(response.body);
    return text;
}

} // namespace

HttpServer::HttpServer(QObject *parent)
    : QObject(parent)
{
    m_workers.setMaxThreadCount(workerCount);
    m_sweep.callOnTimeout(this, &HttpServer::closeIdleAndSlow);
    m_sweep.start(sweepIntervalMs);
}

HttpServer::~HttpServer()
{
    // Workers hand their answers to this object.
    m_workers.waitForDone();
}

void HttpServer::route(const std::string &method, const std::string &path, Handler handler)
{
    m_routes.append({method, path, std::move(handler), {}});
}

void HttpServer::routeAtOnce(const std::string &method, const std::string &path,
                             AtOnceHandler handler)
{
    m_routes.append({method, path, {}, std::move(handler)});
}

int HttpServer::listen(const QList<QHostAddress> &addresses, int connectionLimit)
{
    m_connectionLimit = connectionLimit;
    for (int attempt = 0; attempt < listenAttempts && !addresses.isEmpty(); ++attempt) {
        qDeleteAll(std::exchange(m_listeners, {}));
        quint16 port = 0;
        for (const QHostAddress &address : addresses) {
            auto *listener = new QTcpServer(this);
            m_listeners.append(listener);
            if (!listener->listen(address, port))
                break;
            port = listener->serverPort();
        }
        if (m_listeners.last()->isListening()) {
            for (QTcpServer *listener : qAsConst(m_listeners)) {
                connect(listener, &QTcpServer::newConnection, this,
                        [this, listener] { accept(listener); });
                connect(listener, &QTcpServer::acceptError, this, [this, listener] {
                    makeRoom();
                    QTimer::singleShot(acceptPauseMs, listener, &QTcpServer::resumeAccepting);
                });
            }
            return port;
        }
        // Another may hold the port on one of the addresses: then it could answer for us there.
    }
    qDeleteAll(std::exchange(m_listeners, {}));
    return -1;
}

void HttpServer::accept(QTcpServer *listener)
{
    while (QTcpSocket *socket = listener->nextPendingConnection()) {
        if (m_connections.size() >= m_connectionLimit && !makeRoom()) {
            note(QString("refused a connection: all %1 are busy with requests")
                     .arg(m_connections.size()));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setReadBufferSize(headLimitBytes + bodyLimitBytes);
        m_connections.insert(socket, {Connection::Waiting, ++m_lastSerial, {}, now()});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
    }
}

void HttpServer::read(QTcpSocket *socket)
{
    const auto found = m_connections.find(socket);
    if (found == m_connections.end() || found->state == Connection::Handling
        || found->state == Connection::Closing)
        return;
    Connection &connection = *found;
    connection.input += socket->readAll();
    if (connection.input.isEmpty())
        return;
    if (connection.state == Connection::Waiting)
        connection = {Connection::Reading, connection.serial, connection.input, now()};

    const int headSize = connection.input.indexOf(headEnd);
    if (headSize < 0) {
        if (connection.input.size() > headLimitBytes)
            refuse(socket, 431);
        return;
    }
    httplib::Request request;
    if (headSize > headLimitBytes || !parseHead(connection.input.left(headSize), request))
        return refuse(socket, headSize > headLimitBytes ? 431 : 400);
    if (request.has_header("Transfer-Encoding"))
        return refuse(socket, 411);
    bool isNumber = true;
    const qlonglong length = request.has_header("Content-Length")
        ? QByteArray::fromStdString(request.get_header_value("Content-Length"))
              .toLongLong(&isNumber)
        : 0;
    if (!isNumber || length < 0)
        return refuse(socket, 400);
    if (length > bodyLimitBytes)
        return refuse(socket, 413);
    const int bodyStart = headSize + int(sizeof headEnd) - 1;
    if (connection.input.size() < bodyStart + length)
        return;

    request.body = connection.input.mid(bodyStart, int(length)).toStdString();
    connection.input.remove(0, bodyStart + int(length));
    request.local_addr = socket->localAddress().toString().toStdString();
    request.local_port = socket->localPort();
    request.remote_addr = socket->peerAddress().toString().toStdString();
    request.remote_port = socket->peerPort();
    connection.state = Connection::Handling;
    const bool keepAlive = wantsToKeepAlive(request);
    handle(socket, connection.serial, std::move(request), keepAlive);
}

void HttpServer::handle(QTcpSocket *socket, quint64 serial, httplib::Request request,
                        bool keepAlive)
{
    httplib::Response response;
    if (const Route *route = routeFor(request, true); route && route->atOnce(request, response))
        return answer(socket, serial, request, response, keepAlive);

    const Route *route = routeFor(request, false);
    if (!route) {
        response.status = 404;
        return answer(socket, serial, request, response, keepAlive);
    }
    // The socket may be gone when the worker is done, and another may then have its address: it
    // is only looked up, by the connection's serial number too.
    m_workers.start([=, request = std::move(request)] {
        httplib::Response response;
        route->handler(request, response);
        QMetaObject::invokeMethod(
            this, [=] { answer(socket, serial, request, response, keepAlive); },
            Qt::QueuedConnection);
    });
}

void HttpServer::answer(QTcpSocket *socket, quint64 serial, const httplib::Request &request,
                        const httplib::Response &response, bool keepAlive)
{
    const auto found = m_connections.find(socket);
    if (found == m_connections.end() || found->serial != serial)
        return;
    socket->write(serialized(request, response, keepAlive));
    if (!keepAlive) {
        // Closed once the answer has gone out, or by the sweep when the client does not read it.
        found->state = Connection::Closing;
        found->sinceMs = now();
        socket->disconnectFromHost();
        return;
    }
    found->state = Connection::Waiting;
    found->sinceMs = now();
    // A request may have come behind this one.
    if (!found->input.isEmpty() || socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(
            socket, [this, socket] { read(socket); }, Qt::QueuedConnection);
}

void HttpServer::refuse(QTcpSocket *socket, int status)
{
    note(QString("refused a request from port %1 with %2 %3")
             .arg(QString::number(socket->peerPort()), QString::number(status), reason(status)));
    httplib::Response response;
    response.status = status;
    answer(socket, m_connections.value(socket).serial, {}, response, false);
}

void HttpServer::closeIdleAndSlow()
{
    const qint64 time = now();
    QList<QTcpSocket *> expired;
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        const qint64 age = time - it->sinceMs;
        if (((it->state == Connection::Waiting || it->state == Connection::Closing)
             && age >= idleLimitMs)
            || (it->state == Connection::Reading && age >= requestLimitMs))
            expired.append(it.key());
    }
    // A connection that waits for its next request holds nothing; one whose answer the client has
    // not read loses that answer.
    for (QTcpSocket *socket : qAsConst(expired)) {
        const Connection::State state = m_connections.value(socket).state;
        if (state == Connection::Reading)
            refuse(socket, 408);
        else if (state == Connection::Closing && socket->bytesToWrite() > 0) {
            note(QString("dropped an answer that the client at port %1 did not read")
                     .arg(socket->peerPort()));
        }
        if (state != Connection::Reading)
            socket->abort();
    }
}

bool HttpServer::makeRoom()
{
    QTcpSocket *longestWaiting = nullptr;
    qint64 since = std::numeric_limits<qint64>::max();
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        if (it->state != Connection::Handling && it->sinceMs < since) {
            longestWaiting = it.key();
            since = it->sinceMs;
        }
    }
    if (!longestWaiting)
        return false;
    note(QString("closed the connection from port %1, which waited longest, to make room")
             .arg(longestWaiting->peerPort()));
    m_connections.remove(longestWaiting);
    longestWaiting->abort();
    return true;
}

const HttpServer::Route *HttpServer::routeFor(const httplib::Request &request, bool atOnce) const
{
    const std::string method = request.method == "HEAD" ? "GET" : request.method;
    for (const Route &route : m_routes) {
        if (bool(route.atOnce) == atOnce && route.method == method
            && (route.path.empty() || route.path == request.path))
            return &route;
    }
    return nullptr;
}

} // namespace pages
