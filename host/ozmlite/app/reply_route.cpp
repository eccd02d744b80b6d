#include "ozmlite/app/reply_route.h"

#include <zeph/wire.h>

#include <QHash>
#include <QMetaMethod>
#include <QPair>

using namespace nuv::zeph;

namespace {

// Without a payload, or with a malformed one, it gives nothing.
template<typename Result>
std::optional<Result> decodeResult(const QByteArray &payload, const std::string &what)
{
    Result result;
    if (!decodeInto(result, payload.constData(), std::size_t(payload.size()), what))
        return std::nullopt;
    return result;
}

template<>
std::optional<KRpcResponse> decodeResult(const QByteArray &payload, const std::string &what)
{
    if (const auto result = decodeResult<ZephIpcResult>(payload, what))
        return KRpcResponse{toQMap(result->answer)};
    return std::nullopt;
}

template<typename Result>
void callSlot(QObject *receiver, const QMetaMethod &slot, bool ok, const QString &requestId,
              const QByteArray &payload, const std::string &what)
{
    std::optional<Result> result = ok ? decodeResult<Result>(payload, what) : std::nullopt;
    ok = result.has_value();
    if (!ok)
        result.emplace();
    slot.invoke(receiver, Qt::DirectConnection, Q_ARG(bool, ok), Q_ARG(QString, requestId),
                QGenericArgument("result", &*result));
}

using SlotCaller = decltype(&callSlot<ZephIpcResult>);

// By meta-type id. Building the table registers both spellings of each type.
const QHash<int, SlotCaller> &slotCallers()
{
#define ZEPH_SLOT_CALLER(Type) {qRegisterMetaType<Type>(#Type), callSlot<Type>},
    static const QHash<int, SlotCaller> callers = {ZEPH_REPLY_TYPES(ZEPH_SLOT_CALLER)
                                                       ZEPH_SLOT_CALLER(KRpcResponse)};
#undef ZEPH_SLOT_CALLER
    return callers;
}

QMetaMethod findReplySlot(const QMetaObject &metaObject, const QByteArray &name)
{
    for (int index = metaObject.methodCount() - 1; index >= 0; --index) {
        const QMetaMethod method = metaObject.method(index);
        if (method.parameterCount() == 3 && method.name() == name
            && method.parameterType(0) == QMetaType::Bool
            && method.parameterType(1) == QMetaType::QString)
            return method;
    }
    return {};
}

// A class's methods are fixed, and a receiver asks for its reply slots again and again. Each
// thread keeps what it found, with the caller for the slot's result type, so that none waits for
// another and no type is looked up by its name again.
struct ReplySlot
{
    QMetaMethod slot;
    SlotCaller caller = nullptr;
};

ReplySlot knownReplySlot(const QMetaObject &metaObject, const QString &name)
{
    thread_local QHash<QPair<const QMetaObject *, QString>, ReplySlot> known;
    const QPair<const QMetaObject *, QString> key(&metaObject, name);
    const auto found = known.constFind(key);
    if (found != known.cend())
        return *found;
    // The callers' table registers every result type before a slot's parameter is looked up.
    const auto &callers = slotCallers();
    ReplySlot replySlot{findReplySlot(metaObject, name.toLatin1())};
    if (replySlot.slot.isValid())
        replySlot.caller = callers.value(replySlot.slot.parameterType(2));
    return *known.insert(key, replySlot);
}

} // namespace

std::unique_ptr<ReplyRoute> ReplyRoute::create(const QString &requestId, QObject *receiver,
                                               const QString &slotName, Qt::ConnectionType type,
                                               const QString &method)
{
    if (!receiver)
        return nullptr;
    const ReplySlot known = knownReplySlot(*receiver->metaObject(), slotName);
    const QMetaMethod slot = known.slot;
    const SlotCaller caller = known.caller;
    if (!caller)
        return nullptr;

    // A connection, unlike a guarded pointer, is safe against a deletion on another thread.
    std::unique_ptr<ReplyRoute> route(new ReplyRoute);
    connect(
        route.get(), &ReplyRoute::reply, receiver,
        [=, what = (method.isEmpty() ? slotName : method).toStdString() + " reply"](
            bool ok, const QByteArray &payload) {
            caller(receiver, slot, ok, requestId, payload, what);
        },
        type);
    return route;
}
