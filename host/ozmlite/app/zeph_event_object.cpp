/*
 * Turns a push of the sync service into a Qt signal, chosen by the push's method, or into nothing
 * if its payload does not decode.
 */
#include "ozmlite/app/zeph_event_object.h"

#include <zeph/wire.h>

using namespace nuv::zeph;

KZephEventObject::KZephEventObject(QObject *parent)
    : QObject(parent)
{
    // Qt must know these types before a queued connection can copy them to a receiver in another
    // thread.
    qRegisterMetaType<NotifyUserThumbnailArg>("NotifyUserThumbnailArg");
    qRegisterMetaType<QVector<CloudItem>>();
    qRegisterMetaType<QMap<QString, QString>>();
}

void KZephEventObject::dispatch(const Message &push)
{
    const std::string what = push.method + " push";
    if (push.method == thumbnailPush) {
        if (const auto thumbnails = decode<NotifyUserThumbnailArg>(push.payload, what))
            emit signal_notifyUserThumbnail(*thumbnails);
    } else if (push.method == recentFilesPush) {
        if (const auto states = decode<RecentFileStates>(push.payload, what))
            emit signal_notifyRecentFileStateChanged({states->items.begin(), states->items.end()});
    } else if (const auto map = decode<ActionsMap>(push.payload, what)) {
        // A method that matches none of the names also reaches this branch, and is dropped even if
        // its payload decodes.
        if (push.method == readMessagePush)
            emit signal_notifyActionsMapForReadMessage(toQMap(map->entries));
        else if (push.method == defaultActionsPush)
            emit signal_notifyActionsMapDefault(toQMap(map->entries));
    }
}
