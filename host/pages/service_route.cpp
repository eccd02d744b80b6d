/*
 * Checks the caller's token, relays the call in the request body over a local socket to the sync
 * service, and writes the outcome as JSON. Each call opens its own connection, so concurrent calls
 * share no socket. The calling thread waits throughout, which is why this route belongs on a
 * worker.
 */
#include "pages/service_route.h"

#include <pelo/profile.h>
#include <zeph/wire.h>

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QLocalSocket>

using namespace nuv::zeph;

namespace pages {
namespace {

constexpr int httpForbidden = 403;

std::optional<ZephIpcResult> callService(const ZephIpcArg &call)
{
    // One deadline covers connecting and all reads: with 5000 ms, a connection that takes 200
    // leaves 4800 for the reply, however many pushes arrive first.
    const QDeadlineTimer deadline(pelo::profile::value("syncService/replyDeadlineMs").toInt());
    QLocalSocket socket;
    socket.connectToServer(pelo::profile::runtimePath(socketName));
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return std::nullopt;

    // The connection carries this one request, so the first message with an id is taken as its
    // reply, without comparing that id to "1".
    socket.write(toFrame("1", genericMethod, encode(call)));
    FrameReader reader;
    while (socket.waitForReadyRead(int(deadline.remainingTime()))) {
        for (const Message &message : reader.feed(socket.readAll())) {
            // Those without an id are pushes.
            if (!message.id.empty())
                return decode<ZephIpcResult>(message.payload, "zephIpcCall reply");
        }
    }
    return std::nullopt;
}

} // namespace

void forwardToService(const QByteArray &token, const httplib::Request &request,
                      httplib::Response &response)
{
    // The token is what admits a caller; a refusal tells a page of another origin nothing.
    const QJsonDocument body = QJsonDocument::fromJson(QByteArray::fromStdString(request.body));
    if (body["token"].toString() != token) {
        response.status = httpForbidden;
        return;
    }
    // Pages of every site and the local ones call this route at the server's own address.
    response.set_header("Access-Control-Allow-Origin", "*");

    ZephIpcArg call;
    call.method = body["method"].toString().toStdString();
    // A value that is not a string becomes an empty one: {"n": 5} is passed on with n empty.
    const QJsonObject arguments = body["arguments"].toObject();
    for (auto it = arguments.begin(); it != arguments.end(); ++it)
        call.argMap[it.key().toStdString()] = it->toString().toStdString();

    // This stands when no reply came in time; "ok" turns true for any reply, whatever its state.
    QJsonObject reply{{"ok", false}};
    if (const std::optional<ZephIpcResult> result = callService(call)) {
        QJsonObject answer;
        for (const auto &[key, value] : result->answer)
            answer.insert(QString::fromStdString(key), QString::fromStdString(value));
        reply = {{"ok", true}, {"state", result->state}, {"answer", answer}};
    }
    response.set_content(QJsonDocument(reply).toJson().toStdString(), "application/json");
}

} // namespace pages
