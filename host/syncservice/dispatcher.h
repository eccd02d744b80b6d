#pragma once

#include "syncservice/method_table.h"

#include <QLocalSocket>
#include <QPointer>

namespace syncservice {

// Takes each request to its method and sends the reply, unless a fault set by a test intervenes.
// With "syncService/recordRequests" in host.json it notes each in the journal "requests".
//
// A "zephIpcCall" in the name space "control" is neither recorded nor subject to faults.
class Dispatcher : public QObject
{
public:
    explicit Dispatcher(Service &service);

private:
    struct Request
    {
        QPointer<QLocalSocket> client;
        nuv::zeph::Message message;
        QString method;
        std::optional<nuv::zeph::ZephIpcArg> inner;
    };

    void receive(QLocalSocket *client, const nuv::zeph::Message &message);
    void record(const Request &request) const;
    bool applyFault(const Request &request);
    void carryOut(const Request &request);
    void reply(const Request &request, const std::optional<std::string> &payload);

    Service &m_service;
    const bool m_isRecording;
};

} // namespace syncservice
