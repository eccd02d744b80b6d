/*
 * Leads a request from the server's signal to its reply. receive() unpacks a generic call, whose
 * inner method name then stands for the request in the journal, in the choice of a fault and in
 * the method lookup. Recording comes before faults, so a request that a fault answers is noted
 * too. Requests are copied into the callbacks that delay or hold them, and the client pointer in
 * them turns null if the socket is deleted meanwhile. An empty optional as payload means failure.
 */
#include "syncservice/dispatcher.h"

#include "syncservice/service.h"

#include <pelo/profile.h>

#include <QTimer>

using namespace nuv::zeph;

namespace syncservice {
namespace {

// For a generic call the envelope is encoded properly and only the response inside it is broken,
// so the damage shows one layer further in.
std::string garbage(bool isInner)
{
    if (!isInner)
        return "\x0b\x7f\x7f\x7f garbage";
    ZephIpcResult result;
    result.answer["response"] = "<html>{\"garbage";
    return encode(result);
}

} // namespace

Dispatcher::Dispatcher(Service &service)
    : m_service(service)
    , m_isRecording(pelo::profile::value("syncService/recordRequests").toBool())
{
    connect(&service.server(), &Server::requestReceived, this, &Dispatcher::receive);
}

void Dispatcher::receive(QLocalSocket *client, const Message &message)
{
    Request request{client, message, text(message.method), std::nullopt};
    if (message.method == genericMethod)
        request.inner = decode<ZephIpcArg>(message.payload, message.method + " request");
    if (request.inner)
        request.method = text(request.inner->method);

    // Leaves before recording and faults, so that no fault can block a control call, even one set
    // for the same method name.
    if (request.inner && request.inner->nameSpace == controlNameSpace)
        return carryOut(request);
    if (m_isRecording)
        record(request);
    if (!applyFault(request))
        carryOut(request);
}

void Dispatcher::record(const Request &request) const
{
    QJsonObject entry{{"method", request.method}};
    if (request.inner)
        entry["arguments"] = toJson(toQMap(request.inner->argMap));
    else
        entry["payload"] = QString(QByteArray::fromStdString(request.message.payload).toBase64());
    pelo::profile::appendRecord("requests", entry);
}

bool Dispatcher::applyFault(const Request &request)
{
    const std::optional<Fault> fault = m_service.faults().take(request.method);
    if (!fault)
        return false;

    switch (fault->kind) {
    case Fault::Fail:
        reply(request, std::nullopt);
        break;
    case Fault::Garble:
        reply(request, garbage(request.inner.has_value()));
        break;
    case Fault::Answer:
        reply(request, fault->reply);
        break;
    case Fault::Delay:
        // Goes straight to carryOut(), so a delayed request meets no second fault. With this
        // object as context, the call is dropped if the dispatcher is destroyed first.
        QTimer::singleShot(fault->delayMs, this, [this, request] { carryOut(request); });
        break;
    case Fault::Stall:
        m_service.faults().hold(request.method, [this, request] { carryOut(request); });
        break;
    }
    return true;
}

void Dispatcher::carryOut(const Request &request)
{
    // A request sees one configuration: that of the moment it is carried out.
    const pelo::profile::ConfigurationHold hold;
    const Method *method = Method::find(request.method, request.inner.has_value());
    if (!method)
        reply(request, std::nullopt);
    else if (request.inner)
        reply(request, method->run(m_service, *request.inner));
    else
        reply(request, method->run(m_service, request.message.payload));
}

void Dispatcher::reply(const Request &request, const std::optional<std::string> &payload)
{
    // A message without an id gets no reply, though its method has run.
    if (request.message.id.empty() || !request.client)
        return;
    // The last argument tells failure from a success with an empty payload, as both send an empty
    // string.
    m_service.server().send(request.client,
                            toFrame(request.message.id, {}, payload.value_or(""), !payload));
}

} // namespace syncservice
