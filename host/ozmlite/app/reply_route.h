#pragma once

#include <QObject>

#include <memory>

// The way back to the slot (bool ok, QString requestId, R result) that a request named. It may be
// used and destroyed on any thread, also while the receiver is being destroyed on its own.
class ReplyRoute : public QObject
{
    Q_OBJECT

public:
    // Null when the receiver has no such slot. `method` names the request in the line of a reply
    // that is refused.
    static std::unique_ptr<ReplyRoute> create(const QString &requestId, QObject *receiver,
                                              const QString &slotName,
                                              Qt::ConnectionType type = Qt::AutoConnection,
                                              const QString &method = {});

signals:
    // Calls the slot in the receiver's thread. A payload that is no R counts as a failure.
    void reply(bool ok, const QByteArray &payload);

private:
    ReplyRoute() = default;
};
