#include "zephclient/service_call.h"

#include <ozmlite/app/reply_route.h>
#include <zeph/wire.h>

#include <QUuid>

QString callService(const QString &method, const ServiceArguments &arguments, QObject *receiver,
                    const QString &replySlot)
{
    nuv::zeph::ZephIpcArg request;
    request.method = method.toStdString();
    request.argMap = nuv::zeph::toStringMap(arguments);
    return sendRequest(nuv::zeph::genericMethod, request, receiver, replySlot);
}

QString ensureReply(const QString &requestId, QObject *receiver, const QString &replySlot)
{
    if (!requestId.isEmpty())
        return requestId;
    const QString standInId = QUuid::createUuid().toString(QUuid::Id128);
    if (const auto route = ReplyRoute::create(standInId, receiver, replySlot, Qt::QueuedConnection))
        emit route->reply(false, {});
    return standInId;
}
