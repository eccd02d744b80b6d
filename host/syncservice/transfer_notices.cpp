/*
 * Translates the signals of Transfers into the messages that clients expect and pushes them
 * through the server. Each change can go out in several forms: maps for subscribers, the
 * recent-file state and task progress for downloads, and a result for uploads that ended. The
 * small push functions at the end do the wrapping, each adding one layer before Server::push()
 * queues the frame.
 */
#include "syncservice/transfer_notices.h"

#include "syncservice/method_table.h"
#include "syncservice/server.h"

#include <QFileInfo>

using namespace nuv::zeph;

namespace syncservice {
namespace {

enum RecentFileState { Downloading = 2, DownloadFailed = 5, Downloaded = 6 };

} // namespace

TransferNotices::TransferNotices(const Transfers &transfers, Server &server)
    : m_server(server)
{
    connect(&transfers, &Transfers::created, this, [this](const Transfer &transfer) {
        pushToSubscribers("notifyTransTaskCreation", transfer);
    });
    // Emitted for each step of progress too, not just for a new state, so the percentages reach
    // the clients this way.
    connect(&transfers, &Transfers::changed, this, &TransferNotices::announceChange);
}

void TransferNotices::setSubscribed(const QString &subscriber, bool subscribed)
{
    // A set, so subscribing twice under one name counts once and a single removal ends it.
    if (subscribed)
        m_subscribers.insert(subscriber);
    else
        m_subscribers.remove(subscriber);
}

void TransferNotices::announceDownloaded(const CloudFile &file, const QString &localPath)
{
    pushRecentFile(file, localPath, Downloaded);
}

int TransferNotices::assistantStatus(const Transfer &transfer)
{
    // These differ from the plain enum value that pushToSubscribers() sends as "status", so the
    // two must not be exchanged.
    static const QMap<Transfer::State, int> statuses = {
        {Transfer::Queued, 1},    {Transfer::Cancelled, 2}, {Transfer::Running, 3},
        {Transfer::Succeeded, 4}, {Transfer::Failed, 5},
    };
    return statuses[transfer.state];
}

void TransferNotices::announceChange(const Transfer &transfer)
{
    // Only a client's action cancels a transfer or queues it again.
    if (transfer.state == Transfer::Cancelled || transfer.state == Transfer::Queued)
        pushToSubscribers("notifyTransFileActioned", transfer);
    pushToSubscribers("notifyTransFileStateChanged", transfer);
    if (transfer.state == Transfer::Succeeded)
        pushToSubscribers("notifyTransFileNeedFresh", transfer);

    if (transfer.direction == Transfer::Download) {
        announceDownload(transfer);
    } else if (transfer.state == Transfer::Failed || transfer.state == Transfer::Succeeded) {
        // Uploads are reported here only when they fail or succeed; progress and cancelling reach
        // subscribers alone.
        const QJsonObject item{{"filePath", transfer.localPath}, {"errorCode", transfer.errorCode}};
        pushReadMessage("notifyFileStateChanged", {{"fileStateItemInfo", item}});
    }
}

void TransferNotices::announceDownload(const Transfer &transfer)
{
    // There is no state of its own for a cancelled download, which is therefore told as
    // DownloadFailed.
    const int endState = transfer.state == Transfer::Succeeded ? Downloaded : DownloadFailed;
    pushRecentFile(transfer.file, transfer.localPath, transfer.isActive() ? Downloading : endState);

    // Only the folder is sent, in Base64: for "/tmp/a.docx" it is "/tmp", sent as "L3RtcA==". The
    // task around it goes out as plain JSON, unlike the read messages, which are encoded whole.
    const QString folder = QFileInfo(transfer.localPath).path();
    const QJsonObject task{{"syncTaskId", transfer.id},
                           {"status", assistantStatus(transfer)},
                           {"progress", transfer.percent},
                           {"localPath", QString(folder.toUtf8().toBase64())}};
    pushActions(defaultActionsPush, "shareAndCooperationTaskInfoChanged", jsonText(task).toUtf8());
}

void TransferNotices::pushToSubscribers(const char *type, const Transfer &transfer)
{
    // Subscribers decide only whether anything is sent. The push itself goes to every connected
    // client, not just to those that subscribed.
    if (m_subscribers.isEmpty())
        return;
    const QJsonObject item{
        {"taskID", transfer.id},
        {"fileId", transfer.file.id},
        {"groupId", transfer.file.groupId},
        {"status", int(transfer.state)},
        {"progress", transfer.percent},
        {"errorCode", transfer.errorCode},
        {"errorTips", transfer.errorTips},
    };
    pushReadMessage(type, {{"fileInfo", item}});
}

void TransferNotices::pushRecentFile(const CloudFile &file, const QString &localPath, int state)
{
    RecentFileStates states;
    CloudItem &item = states.items.emplace_back();
    item.fileId = file.id.toStdString();
    item.state = state;
    // Folder and name both come from the local path, so they fit the file on this machine even
    // where the cloud's record has another name.
    item.folder = QFileInfo(localPath).path().toStdString();
    item.fileName = QFileInfo(localPath).fileName().toStdString();
    m_server.push(recentFilesPush, encode(states));
}

void TransferNotices::pushReadMessage(const char *type, const QJsonObject &data)
{
    // The whole JSON text is encoded in Base64 here, so callers pass it as an object and must not
    // encode it themselves.
    pushActions(readMessagePush, type, jsonText(data).toUtf8().toBase64());
}

void TransferNotices::pushActions(const char *channel, const char *type, const QByteArray &data)
{
    // Every map has just these two entries; the channel, not the map, tells read messages from the
    // default actions.
    ActionsMap map;
    map.entries = {{"type", type}, {"data", data.toStdString()}};
    m_server.push(channel, encode(map));
}

} // namespace syncservice
