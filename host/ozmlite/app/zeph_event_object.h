#pragma once

#include <zeph/types.h>

#include <QObject>
#include <QVector>

// Carries the sync service's pushes as signals, emitted in the application's thread.
class KZephEventObject : public QObject
{
    Q_OBJECT

public:
    explicit KZephEventObject(QObject *parent);

    void dispatch(const nuv::zeph::Message &push);

signals:
    void signal_notifyUserThumbnail(const NotifyUserThumbnailArg &thumbnails);
    void signal_notifyRecentFileStateChanged(const QVector<nuv::zeph::CloudItem> &items);
    // Each map names its event under "type" and holds JSON under "data": in Base64 for the first
    // signal, plain for the second.
    void signal_notifyActionsMapForReadMessage(const QMap<QString, QString> &map);
    void signal_notifyActionsMapDefault(const QMap<QString, QString> &map);
};
