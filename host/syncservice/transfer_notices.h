#pragma once

#include "syncservice/transfers.h"

#include <QJsonObject>
#include <QSet>

namespace syncservice {

class Server;

// Tells the clients how transfers are getting on, in each of the forms that they listen for.
class TransferNotices : public QObject
{
public:
    TransferNotices(const Transfers &transfers, Server &server);

    // The "notifyTrans..." maps are sent only while someone is subscribed.
    void setSubscribed(const QString &subscriber, bool subscribed);
    // Pushes the recent-file state of a file that is on this machine.
    void announceDownloaded(const CloudFile &file, const QString &localPath);

    // A transfer's state in the sync assistant's numbers.
    static int assistantStatus(const Transfer &transfer);

private:
    void announceChange(const Transfer &transfer);
    void announceDownload(const Transfer &transfer);
    void pushToSubscribers(const char *type, const Transfer &transfer);
    void pushRecentFile(const CloudFile &file, const QString &localPath, int state);
    void pushReadMessage(const char *type, const QJsonObject &data);
    void pushActions(const char *channel, const char *type, const QByteArray &data);

    Server &m_server;
    QSet<QString> m_subscribers;
};

} // namespace syncservice
