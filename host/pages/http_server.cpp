#include "pages/http_server.h"

#include <pelo/profile.h>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThreadPool>

#include <boost/asio.hpp>
#include <boost/beast/core/buffers_range.hpp>
#include <boost/beast/http.hpp>

#include <list>
#include <map>
#include <optional>
#include <thread>

namespace pages {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using boost::system::error_code;
using tcp = asio::ip::tcp;

constexpr int sweepIntervalMs = 250;
// The first tries take the port that the kernel gives on one of the addresses, each address in
// turn; the later ones any port above the reserved ones, since another account may hold nearly
// all of the kernel's on one address.
constexpr int listenAttempts = 64;
constexpr int kernelPortAttempts = 8;
constexpr int lowestFreePort = 1024;
// Waits after the process ran out of descriptors, until a closed connection has given one back.
constexpr int acceptPauseMs = 50;
constexpr int readChunkBytes = 16 * 1024;
constexpr int versionOnePointZero = 10;
constexpr int versionOnePointOne = 11;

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
    static const std::map<int, const char *> reasons = {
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
    const auto found = reasons.find(status);
    return found == reasons.end() ? "Unknown" : found->second;
}

// A body that grows only by what has been read, so that a stated length takes no memory before
// its bytes have come.
struct TextBody
{
    using value_type = std::string;

    class reader
    {
    public:
        template<bool isRequest, class Fields>
        reader(http::header<isRequest, Fields> &, value_type &body)
            : m_body(body)
        {
        }
        void init(const boost::optional<std::uint64_t> &, error_code &error) { error = {}; }
        template<class Buffers>
        std::size_t put(const Buffers &buffers, error_code &error)
        {
            std::size_t taken = 0;
            for (const auto piece : boost::beast::buffers_range_ref(buffers)) {
                m_body.append(static_cast<const char *>(piece.data()), piece.size());
                taken += piece.size();
            }
            error = {};
            return taken;
        }
        void finish(error_code &error) { error = {}; }

    private:
        value_type &m_body;
    };
};

using Parser = http::request_parser<TextBody>;

// Gives back its memory: assigning an empty text keeps what it has taken.
void release(std::string &text)
{
    std::string().swap(text);
}

// What a text holds on the heap. A short one lies within the text itself, and its capacity is not
// 0 even when empty: counted, it would stay counted after its connection has gone, a few bytes for
// each connection, until the server's count was full.
qint64 heapBytes(const std::string &text)
{
    static const std::size_t inPlace = std::string().capacity();
    return text.capacity() > inPlace ? qint64(text.capacity()) : 0;
}

std::string decoded(QByteArray text, bool plusIsSpace)
{
    if (plusIsSpace)
        text.replace('+', ' ');
    return QByteArray::fromPercentEncoding(text).toStdString();
}

void splitTarget(const std::string &target, httplib::Request &request)
{
    const QByteArray whole = QByteArray::fromStdString(target);
    const int query = whole.indexOf('?');
    request.path = decoded(query < 0 ? whole : whole.left(query), false);
    if (query < 0)
        return;
    for (const QByteArray &item : whole.mid(query + 1).split('&')) {
        if (item.isEmpty())
            continue;
        const int equals = item.indexOf('=');
        request.params.emplace(decoded(item.left(equals), true),
                               equals < 0 ? std::string() : decoded(item.mid(equals + 1), true));
    }
}

// uri-host [ ":" port ], of RFC 3986: an IP literal in brackets or a name of its allowed bytes.
bool isValidHost(const std::string &host)
{
    static const QRegularExpression form(
        R"(^(\[[0-9A-Fa-f:.]+\]|[A-Za-z0-9\-._~!$&'()*+,;=%]*)(:[0-9]*)?$)");
    return form.match(QString::fromStdString(host)).hasMatch();
}

// The status for a head that the parser has taken whole, or 0 where it may be handled. What the
// parser lets through of the forms that RFC 9112 calls invalid is refused here.
int headProblem(const Parser &parser, const char *head, std::size_t headSize)
{
    // A line that begins with a space or a tab continues the one before it (obs-fold).
    for (std::size_t at = 1; at < headSize; ++at) {
        if (head[at - 1] == '\n' && (head[at] == ' ' || head[at] == '\t'))
            return 400;
    }
    const auto &message = parser.get();
    if (message.version() != versionOnePointZero && message.version() != versionOnePointOne)
        return 400;
    if (message.target().empty() || message.target().front() != '/')
        return 400;
    const auto hosts = message.equal_range(http::field::host);
    const auto hostCount = std::distance(hosts.first, hosts.second);
    if (hostCount > 1 || (hostCount == 0 && message.version() == versionOnePointOne)
        || (hostCount == 1 && !isValidHost(std::string(hosts.first->value()))))
        return 400;
    // The parser takes a list of equal lengths as one.
    const auto lengths = message.equal_range(http::field::content_length);
    for (auto length = lengths.first; length != lengths.second; ++length) {
        const auto value = length->value();
        if (value.empty() || !std::all_of(value.begin(), value.end(), [](char c) {
                return c >= '0' && c <= '9';
            }))
            return 400;
    }
    if (message.count(http::field::transfer_encoding) > 0)
        return 411;
    return 0;
}

int statusFor(const error_code &error)
{
    if (error == http::error::header_limit)
        return 431;
    if (error == http::error::body_limit)
        return 413;
    return 400;
}

bool hasCookie(const std::string &header, const std::string &name, const std::string &value)
{
    for (const QByteArray &pair : QByteArray::fromStdString(header).split(';')) {
        const QByteArray trimmed = pair.trimmed();
        const int equals = trimmed.indexOf('=');
        if (equals > 0 && trimmed.left(equals).toStdString() == name
            && trimmed.mid(equals + 1).toStdString() == value)
            return true;
    }
    return false;
}

std::string serialized(const httplib::Request &request, const httplib::Response &response,
                       bool keepAlive)
{
    const int status = response.status < 0 ? 200 : response.status;
    std::string text = "HTTP/1.1 " + std::to_string(status) + ' ' + reason(status) + "\r\n";
    for (const auto &[name, value] : response.headers) {
        if (name != "Content-Length" && name != "Connection")
            text += name + ": " + value + "\r\n";
    }
    text += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    text += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    if (request.method != "HEAD")
        text += response.body;
    return text;
}

} // namespace

class HttpServer::Impl
{
public:
    struct Route
    {
        std::string method;
        std::string path;
        Handler handler;
        AtOnceHandler atOnce;
    };

    Impl();
    ~Impl();

    int listen(const QList<QHostAddress> &addresses, int connectionLimit);
    void flushSummary();

    QList<Route> m_routes;
    std::string m_cookieName;
    std::string m_cookieValue;

private:
    struct Connection;
    using ConnectionPtr = std::shared_ptr<Connection>;
    // Waiting for a request, reading one, handled by a route, writing its answer, or closing
    // after the answer; in each but Handling it is in the list of its time limit.
    enum class State { Waiting, Reading, Handling, Answering, Closing, Closed };
    using Queue = std::list<Connection *>;

    struct Connection
    {
        explicit Connection(tcp::socket socket)
            : socket(std::move(socket))
        {
        }
        tcp::socket socket;
        State state = State::Waiting;
        quint64 serial = 0;
        qint64 sinceMs = 0;
        // Whether a request of this connection carried the browser's cookie.
        bool known = false;
        bool keepAlive = false;
        // What was read and not yet taken by the parser.
        std::string pending;
        std::optional<Parser> parser;
        std::string answer;
        // What of the server's memory this connection holds.
        qint64 held = 0;
        Queue *queue = nullptr;
        Queue::iterator place;
        // Its place among those that have not shown the browser's cookie, while it has not.
        std::optional<Queue::iterator> arrival;
        std::weak_ptr<Connection> self;
    };

    struct Counts
    {
        std::map<int, int> refusals;
        int madeWay = 0;
        int turnedAway = 0;
        int descriptorShortages = 0;
        int unreadAnswers = 0;
        bool any() const
        {
            return !refusals.empty() || madeWay || turnedAway || descriptorShortages
                || unreadAnswers;
        }
    };

    void accept(tcp::acceptor &acceptor);
    void admit(tcp::socket socket);
    void setState(Connection &connection, State state);
    void awaitRequest(const ConnectionPtr &connection);
    void awaitBytes(const ConnectionPtr &connection);
    void readMore(const ConnectionPtr &connection);
    void parse(const ConnectionPtr &connection);
    void handle(const ConnectionPtr &connection, httplib::Request request);
    void answer(Connection &connection, const httplib::Request &request,
                const httplib::Response &response);
    void refuse(Connection &connection, int status);
    void drain(const ConnectionPtr &connection);
    void close(Connection &connection);
    void settle(Connection &connection);
    bool makeWay(const Connection *asking);
    void resumeParked();
    void sweep();
    const Route *routeFor(const httplib::Request &request, bool atOnce) const;

    asio::io_context m_io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> m_work;
    std::list<tcp::acceptor> m_acceptors;
    std::map<Connection *, ConnectionPtr> m_connections;
    // By the time that their state began, oldest first.
    Queue m_idle;
    Queue m_reading;
    // Those that have not shown the browser's cookie, in the order in which they came: the first
    // is the first to make way.
    Queue m_unknown;
    // Those that wait for memory before they read on.
    std::list<std::weak_ptr<Connection>> m_parked;
    asio::steady_timer m_sweepTimer{m_io};
    asio::steady_timer m_acceptPause{m_io};
    QThreadPool m_workers;
    std::thread m_thread;
    int m_connectionLimit = 0;
    quint64 m_lastSerial = 0;
    qint64 m_held = 0;
    std::mutex m_countsMutex;
    Counts m_counts;
    qint64 m_lastSummaryMs = 0;
};

HttpServer::Impl::Impl()
{
    m_workers.setMaxThreadCount(workerCount);
}

HttpServer::Impl::~Impl()
{
    m_work.reset();
    m_io.stop();
    if (m_thread.joinable())
        m_thread.join();
    // Workers hand their answers to the server's thread, which no longer runs them.
    m_workers.waitForDone();
}

int HttpServer::Impl::listen(const QList<QHostAddress> &addresses, int connectionLimit)
{
    m_connectionLimit = connectionLimit;
    for (int attempt = 0; attempt < listenAttempts && !addresses.isEmpty(); ++attempt) {
        m_acceptors.clear();
        // Each address in turn asks the kernel first, since another may hold most of its ports on
        // one of them; then ports by chance.
        QList<QHostAddress> order = addresses;
        std::rotate(order.begin(), order.begin() + attempt % order.size(), order.end());
        unsigned short port = attempt < kernelPortAttempts
            ? 0
            : static_cast<unsigned short>(
                QRandomGenerator::global()->bounded(lowestFreePort, 65536));
        bool listening = true;
        for (const QHostAddress &address : qAsConst(order)) {
            error_code error;
            const tcp::endpoint endpoint(
                asio::ip::make_address(address.toString().toStdString(), error), port);
            tcp::acceptor &acceptor = m_acceptors.emplace_back(m_io);
            if (!error)
                acceptor.open(endpoint.protocol(), error);
            if (!error && endpoint.address().is_v6())
                acceptor.set_option(asio::ip::v6_only(true), error);
            if (!error)
                acceptor.set_option(tcp::acceptor::reuse_address(true), error);
            if (!error)
                acceptor.bind(endpoint, error);
            if (!error)
                acceptor.listen(asio::socket_base::max_listen_connections, error);
            if (error) {
                listening = false;
                break;
            }
            port = acceptor.local_endpoint().port();
        }
        if (!listening)
            continue;
        for (tcp::acceptor &acceptor : m_acceptors)
            accept(acceptor);
        m_work.emplace(m_io.get_executor());
        m_sweepTimer.expires_after(std::chrono::milliseconds(sweepIntervalMs));
        m_sweepTimer.async_wait([this](error_code error) {
            if (!error)
                sweep();
        });
        m_thread = std::thread([this] { m_io.run(); });
        return port;
    }
    m_acceptors.clear();
    return -1;
}

void HttpServer::Impl::accept(tcp::acceptor &acceptor)
{
    acceptor.async_accept([this, &acceptor](error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted)
            return;
        if (error == asio::error::no_descriptors || error.value() == ENFILE) {
            // One that must make way gives its descriptor back; others are taken after a pause.
            {
                const std::lock_guard lock(m_countsMutex);
                ++m_counts.descriptorShortages;
            }
            makeWay(nullptr);
            m_acceptPause.expires_after(std::chrono::milliseconds(acceptPauseMs));
            m_acceptPause.async_wait([this, &acceptor](error_code) { accept(acceptor); });
            return;
        }
        if (!error)
            admit(std::move(socket));
        accept(acceptor);
    });
}

void HttpServer::Impl::admit(tcp::socket socket)
{
    if (int(m_connections.size()) >= m_connectionLimit && !makeWay(nullptr)) {
        const std::lock_guard lock(m_countsMutex);
        ++m_counts.turnedAway;
        return;
    }
    error_code error;
    socket.non_blocking(true, error);
    auto connection = std::make_shared<Connection>(std::move(socket));
    connection->serial = ++m_lastSerial;
    connection->self = connection;
    m_connections.emplace(connection.get(), connection);
    connection->arrival = m_unknown.insert(m_unknown.end(), connection.get());
    setState(*connection, State::Waiting);
    awaitRequest(connection);
}

void HttpServer::Impl::setState(Connection &connection, State state)
{
    if (connection.queue)
        connection.queue->erase(connection.place);
    connection.queue = nullptr;
    connection.state = state;
    connection.sinceMs = now();
    if (state == State::Reading)
        connection.queue = &m_reading;
    else if (state == State::Waiting || state == State::Answering || state == State::Closing)
        connection.queue = &m_idle;
    if (connection.queue)
        connection.place = connection.queue->insert(connection.queue->end(), &connection);
}

void HttpServer::Impl::awaitRequest(const ConnectionPtr &connection)
{
    connection->parser.reset();
    if (!connection->pending.empty()) {
        // A request came behind the one that was answered.
        setState(*connection, State::Reading);
        return parse(connection);
    }
    awaitBytes(connection);
}

void HttpServer::Impl::awaitBytes(const ConnectionPtr &connection)
{
    // A connection that waits holds no more than it must.
    if (connection->pending.empty())
        release(connection->pending);
    else
        connection->pending.shrink_to_fit();
    settle(*connection);
    connection->socket.async_wait(tcp::socket::wait_read,
                                  [this, weak = connection->self](error_code error) {
                                      const ConnectionPtr connection = weak.lock();
                                      if (!connection || connection->state == State::Closed)
                                          return;
                                      if (error)
                                          return close(*connection);
                                      readMore(connection);
                                  });
}

void HttpServer::Impl::readMore(const ConnectionPtr &connection)
{
    // A wait or a pause that began before the request was refused for its time ends here: nothing
    // is read while an answer goes out.
    if (connection->state != State::Waiting && connection->state != State::Reading)
        return;
    while (m_held + readChunkBytes > memoryLimitBytes) {
        if (!makeWay(connection.get())) {
            m_parked.push_back(connection);
            return;
        }
    }
    const std::size_t had = connection->pending.size();
    connection->pending.resize(had + readChunkBytes);
    error_code error;
    const std::size_t got = connection->socket.read_some(
        asio::buffer(connection->pending.data() + had, readChunkBytes), error);
    connection->pending.resize(had + got);
    if (error == asio::error::would_block || error == asio::error::try_again)
        return awaitBytes(connection);
    if (error || got == 0)
        return close(*connection);
    if (connection->state == State::Waiting)
        setState(*connection, State::Reading);
    parse(connection);
}

void HttpServer::Impl::parse(const ConnectionPtr &connection)
{
    Connection &c = *connection;
    if (!c.parser) {
        c.parser.emplace();
        c.parser->header_limit(headLimitBytes);
        c.parser->body_limit(bodyLimitBytes);
    }
    while (!c.pending.empty() && !c.parser->is_done()) {
        const bool hadHead = c.parser->is_header_done();
        error_code error;
        const std::size_t used = c.parser->put(asio::buffer(c.pending), error);
        if (error && error != http::error::need_more)
            return refuse(c, statusFor(error));
        if (!hadHead && c.parser->is_header_done()) {
            // The head alone was taken, and the body is taken as it comes.
            if (const int status = headProblem(*c.parser, c.pending.data(), used))
                return refuse(c, status);
            c.parser->eager(true);
        }
        c.pending.erase(0, used);
        if (error == http::error::need_more || used == 0)
            break;
    }
    settle(c);
    if (!c.parser->is_done()) {
        // The parser holds back a head until it is whole, and the bytes stay with us.
        if (c.pending.size() > std::size_t(headLimitBytes) + readChunkBytes)
            return refuse(c, 431);
        return awaitBytes(connection);
    }

    auto &message = c.parser->get();
    httplib::Request request;
    request.method = std::string(message.method_string());
    request.target = std::string(message.target());
    request.version = message.version() == versionOnePointOne ? "HTTP/1.1" : "HTTP/1.0";
    splitTarget(request.target, request);
    for (const auto &field : message)
        request.headers.emplace(std::string(field.name_string()), std::string(field.value()));
    request.body = std::move(message.body());
    error_code error;
    const tcp::endpoint local = c.socket.local_endpoint(error);
    const tcp::endpoint remote = c.socket.remote_endpoint(error);
    request.local_addr = local.address().to_string();
    request.local_port = local.port();
    request.remote_addr = remote.address().to_string();
    request.remote_port = remote.port();
    c.keepAlive = c.parser->keep_alive();
    c.parser.reset();
    if (!m_cookieName.empty()) {
        const auto cookies = request.headers.equal_range("Cookie");
        for (auto it = cookies.first; it != cookies.second && !c.known; ++it)
            c.known = hasCookie(it->second, m_cookieName, m_cookieValue);
    }
    if (c.known && c.arrival)
        m_unknown.erase(*std::exchange(c.arrival, std::nullopt));
    settle(c);
    handle(connection, std::move(request));
}

void HttpServer::Impl::handle(const ConnectionPtr &connection, httplib::Request request)
{
    setState(*connection, State::Handling);
    httplib::Response response;
    if (const Route *route = routeFor(request, true); route && route->atOnce(request, response))
        return answer(*connection, request, response);

    const Route *route = routeFor(request, false);
    if (!route) {
        response.status = 404;
        return answer(*connection, request, response);
    }
    // The connection may be gone when the worker is done: then its answer is dropped.
    m_workers.start([this, route, weak = connection->self, request = std::move(request)] {
        auto response = std::make_shared<httplib::Response>();
        route->handler(request, *response);
        asio::post(m_io, [this, weak, request, response] {
            if (const ConnectionPtr connection = weak.lock();
                connection && connection->state == State::Handling)
                answer(*connection, request, *response);
        });
    });
}

void HttpServer::Impl::answer(Connection &connection, const httplib::Request &request,
                              const httplib::Response &response)
{
    connection.answer = serialized(request, response, connection.keepAlive);
    settle(connection);
    while (m_held > memoryLimitBytes && makeWay(&connection)) {}
    setState(connection, State::Answering);
    asio::async_write(connection.socket, asio::buffer(connection.answer),
                      [this, weak = connection.self](error_code error, std::size_t) {
                          const ConnectionPtr connection = weak.lock();
                          if (!connection || connection->state == State::Closed)
                              return;
                          release(connection->answer);
                          settle(*connection);
                          if (error)
                              return close(*connection);
                          if (!connection->keepAlive)
                              return drain(connection);
                          setState(*connection, State::Waiting);
                          awaitRequest(connection);
                      });
}

void HttpServer::Impl::refuse(Connection &connection, int status)
{
    {
        const std::lock_guard lock(m_countsMutex);
        ++m_counts.refusals[status];
    }
    connection.keepAlive = false;
    connection.parser.reset();
    release(connection.pending);
    httplib::Response response;
    response.status = status;
    answer(connection, {}, response);
}

void HttpServer::Impl::drain(const ConnectionPtr &connection)
{
    // Closed only once the client has had the answer: a socket closed with unread bytes would
    // reset the connection, and the answer could be lost on the way.
    if (connection->state != State::Closing) {
        error_code error;
        connection->socket.shutdown(tcp::socket::shutdown_send, error);
        setState(*connection, State::Closing);
    }
    connection->socket.async_wait(
        tcp::socket::wait_read, [this, weak = connection->self](error_code error) {
            const ConnectionPtr connection = weak.lock();
            if (!connection || connection->state == State::Closed)
                return;
            static char discarded[readChunkBytes];
            const std::size_t got =
                error ? 0 : connection->socket.read_some(asio::buffer(discarded), error);
            if (error == asio::error::would_block || (!error && got > 0))
                return drain(connection);
            close(*connection);
        });
}

void HttpServer::Impl::close(Connection &connection)
{
    if (connection.state == State::Closed)
        return;
    setState(connection, State::Closed);
    if (connection.arrival)
        m_unknown.erase(*std::exchange(connection.arrival, std::nullopt));
    error_code error;
    connection.socket.close(error);
    release(connection.pending);
    release(connection.answer);
    connection.parser.reset();
    settle(connection);
    Q_ASSERT(connection.held == 0);
    // The last owner may be a handler that is under way.
    asio::post(m_io, [keep = m_connections.extract(&connection)] {});
    resumeParked();
}

void HttpServer::Impl::settle(Connection &connection)
{
    const qint64 holds = heapBytes(connection.pending) + heapBytes(connection.answer)
        + (connection.parser ? heapBytes(connection.parser->get().body()) : 0);
    const bool gaveBack = holds < connection.held;
    m_held += holds - connection.held;
    connection.held = holds;
    if (gaveBack)
        resumeParked();
}

bool HttpServer::Impl::makeWay(const Connection *asking)
{
    // The one that came first, of those that have not shown the cookie. One that is being handled
    // keeps its place; there are no more of those than workers.
    const auto oldest =
        std::find_if(m_unknown.begin(), m_unknown.end(), [&](Connection *candidate) {
            return candidate != asking && candidate->state != State::Handling;
        });
    if (oldest == m_unknown.end())
        return false;
    {
        const std::lock_guard lock(m_countsMutex);
        ++m_counts.madeWay;
    }
    close(**oldest);
    return true;
}

void HttpServer::Impl::resumeParked()
{
    while (!m_parked.empty() && m_held + readChunkBytes <= memoryLimitBytes) {
        const ConnectionPtr connection = m_parked.front().lock();
        m_parked.pop_front();
        if (connection && connection->state != State::Closed)
            asio::post(m_io, [this, connection] { readMore(connection); });
    }
}

void HttpServer::Impl::sweep()
{
    const qint64 time = now();
    // Each queue is in the order of its connections' time, so only its expired front is read.
    while (!m_reading.empty() && time - m_reading.front()->sinceMs >= requestLimitMs) {
        Connection *connection = m_reading.front();
        refuse(*connection, 408);
    }
    while (!m_idle.empty() && time - m_idle.front()->sinceMs >= idleLimitMs) {
        Connection *connection = m_idle.front();
        if (connection->state == State::Answering) {
            const std::lock_guard lock(m_countsMutex);
            ++m_counts.unreadAnswers;
        }
        close(*connection);
    }
    if (time - m_lastSummaryMs >= summaryIntervalMs) {
        m_lastSummaryMs = time;
        flushSummary();
    }
    m_sweepTimer.expires_after(std::chrono::milliseconds(sweepIntervalMs));
    m_sweepTimer.async_wait([this](error_code error) {
        if (!error)
            sweep();
    });
}

void HttpServer::Impl::flushSummary()
{
    Counts counts;
    {
        const std::lock_guard lock(m_countsMutex);
        counts = std::exchange(m_counts, {});
    }
    if (!counts.any())
        return;
    QStringList parts;
    for (const auto &[status, count] : counts.refusals)
        parts.append(QString("refused %1 requests with %2 %3")
                         .arg(QString::number(count), QString::number(status), reason(status)));
    if (counts.madeWay)
        parts.append(QString("closed %1 connections to make room").arg(counts.madeWay));
    if (counts.turnedAway)
        parts.append(
            QString("turned away %1 connections, with all places busy").arg(counts.turnedAway));
    if (counts.descriptorShortages)
        parts.append(
            QString("ran out of descriptors %1 times, and served on with fewer connections")
                .arg(counts.descriptorShortages));
    if (counts.unreadAnswers)
        parts.append(QString("dropped %1 answers that their clients did not read")
                         .arg(counts.unreadAnswers));
    note("since the last count: " + parts.join("; "));
}

const HttpServer::Impl::Route *HttpServer::Impl::routeFor(const httplib::Request &request,
                                                          bool atOnce) const
{
    const std::string method = request.method == "HEAD" ? "GET" : request.method;
    for (const Route &route : m_routes) {
        if (bool(route.atOnce) == atOnce && route.method == method
            && (route.path.empty() || route.path == request.path))
            return &route;
    }
    return nullptr;
}

HttpServer::HttpServer()
    : m(std::make_unique<Impl>())
{
}

HttpServer::~HttpServer() = default;

void HttpServer::route(const std::string &method, const std::string &path, Handler handler)
{
    m->m_routes.append({method, path, std::move(handler), {}});
}

void HttpServer::routeAtOnce(const std::string &method, const std::string &path,
                             AtOnceHandler handler)
{
    m->m_routes.append({method, path, {}, std::move(handler)});
}

void HttpServer::setBrowserCookie(const std::string &name, const std::string &value)
{
    m->m_cookieName = name;
    m->m_cookieValue = value;
}

int HttpServer::listen(const QList<QHostAddress> &addresses, int connectionLimit)
{
    return m->listen(addresses, connectionLimit);
}

void HttpServer::flushSummary()
{
    m->flushSummary();
}

} // namespace pages
