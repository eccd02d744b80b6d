#pragma once

#include "zephclient/zeph_util.h"

// Sending requests to the sync service, from any thread. Each function returns the request's id,
// which is null when the host has no proxy. The reply comes later, in the receiver's thread, to the
// slot `replySlot(bool ok, const QString &requestId, const R &result)`; see service_reply.h.

using ServiceArguments = QMap<QString, QString>;

// A generic request ("zephIpcCall"), answered with a ZephIpcResult.
QString callService(const QString &method, const ServiceArguments &arguments,
                    QObject *receiver = nullptr, const QString &replySlot = {});

// A request whose argument is a structure of nuv::zeph, or a QStringList.
template<typename Argument>
QString sendRequest(const QString &method, const Argument &argument, QObject *receiver = nullptr,
                    const QString &replySlot = {})
{
    constexpr const char *typeName = nuv::zeph::argumentTypeName<Argument>;
    static_assert(typeName != nullptr, "no method takes this type");
    return KZephUtil::instance()->callZephServiceAsync(
        method, QGenericArgument(typeName, &argument), receiver, replySlot);
}

// For callers that must hear back. A request that could not be sent gets an id all the same, and
// later its reply, with ok false.
QString ensureReply(const QString &requestId, QObject *receiver, const QString &replySlot);

inline QString callServiceOrFail(const QString &method, const ServiceArguments &arguments,
                                 QObject *receiver, const QString &replySlot)
{
    return ensureReply(callService(method, arguments, receiver, replySlot), receiver, replySlot);
}

template<typename Argument>
QString sendRequestOrFail(const QString &method, const Argument &argument, QObject *receiver,
                          const QString &replySlot)
{
    return ensureReply(sendRequest(method, argument, receiver, replySlot), receiver, replySlot);
}

// How a flag travels in the arguments.
inline QString flagText(bool flag)
{
    return flag ? "true" : "false";
}
