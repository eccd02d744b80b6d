#include "share/procedures/download_monitor.h"

#include "core/conversions.h"
#include "zephclient/service_call.h"
#include "zephclient/service_reply.h"

#include <QJsonArray>
#include <QPointer>
#include <QUuid>

using Monitor = KNuvCloudModuleFileDownloadProcessMonitor;

namespace {

enum TransferStatus {
    StatusBroken = 1,
    StatusPaused = 3,
    StatusFailed = 5,
    StatusCancelled = 6,
    StatusCompleted = 7,
};

// The one error whose "errorTips" are meant for the user.
constexpr int errorWithTips = 37;

bool isSame(const QJsonValue &value, const QString &text)
{
    return value.toString().compare(text, Qt::CaseInsensitive) == 0;
}

} // namespace

bool Monitor::TransferFilter::accepts(const QJsonObject &item) const
{
    if (!taskId.isEmpty())
        return isSame(item["taskID"], taskId);
    return isSame(item["fileId"], fileId) && isSame(item["groupId"], groupId);
}

Monitor::KNuvCloudModuleFileDownloadProcessMonitor(QObject *parent)
    : QObject(parent)
    , m_callFrom("KNewShare_" + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    connect(KZephUtil::instance(), &KZephUtil::signal_notifyActionsMapForReadMessage, this,
            &Monitor::slot_notifyActionsMapForReadMessage);
}

Monitor::~KNuvCloudModuleFileDownloadProcessMonitor()
{
    if (m_subscribed || !m_pendingRequestId.isEmpty())
        sendSubscription(false);
}

void Monitor::subscribe()
{
    sendSubscription(true);
}

void Monitor::watch(const QString &fileId, const QString &groupId, const QString &taskId)
{
    if (fileId.isEmpty() || groupId.isEmpty())
        return;
    m_taskId = taskId;
    m_ended = false;
    m_filter = {fileId, groupId, taskId};
}

void Monitor::sendSubscription(bool subscribe)
{
    constexpr char method[] = "subscribeTransNotify";
    const ServiceArguments arguments = {
        {"userID", KZephUtil::instance()->getUserId()},
        {"taskIDs", "0"},
        {"subscribe", flagText(subscribe)},
        {"callFrom", m_callFrom},
    };
    if (subscribe) {
        m_pendingRequestId =
            callServiceOrFail(method, arguments, this, "slot_subscribeTransNotifyFinished");
    } else {
        m_subscribed = false;
        callService(method, arguments);
    }
}

void Monitor::slot_subscribeTransNotifyFinished(bool ok, const QString &replyId,
                                                const ZephIpcResult &result)
{
    if (replyId != m_pendingRequestId)
        return;
    m_pendingRequestId.clear();
    m_subscribed = ServiceReply(ok, result).succeeded();
    emit sig_subscribeTransNotifyResult(m_subscribed);
}

void Monitor::slot_notifyActionsMapForReadMessage(const QMap<QString, QString> &map)
{
    static const QMap<QString, EventKind> kinds = {
        {"notifyTransTaskCreation", TaskCreated},
        {"notifyTransFileStateChanged", FileStateChanged},
        {"notifyTransFileNeedFresh", FileNeedsRefresh},
        {"notifyTransFileActioned", FileActioned},
    };
    const auto kind = kinds.find(map["type"]);
    if (m_ended || !m_filter || kind == kinds.end())
        return;

    const QJsonValue fileInfo = actionMapData(map).value("fileInfo");
    const QJsonArray items = fileInfo.isObject() ? QJsonArray{fileInfo} : fileInfo.toArray();
    const QPointer<Monitor> self(this);
    for (const QJsonValue &element : items) {
        const QJsonObject item = element.toObject();
        if (!m_filter->accepts(item))
            continue;
        emit sig_fileTransEvent(*kind, KCloudModuleUtil::jsonObjectToString(item));
        if (*kind == TaskCreated && m_taskId.isEmpty())
            watch(item["fileId"].toString(), item["groupId"].toString(), item["taskID"].toString());
        else if (*kind == FileStateChanged)
            handleStateChange(item);
        // A window may drop its downloader when it hears of the end.
        if (!self)
            return;
    }
}

void Monitor::handleStateChange(const QJsonObject &item)
{
    const int status = item["status"].toInt();
    const bool hadTask = !m_taskId.isEmpty();
    if (status == StatusCompleted || status == StatusCancelled)
        m_taskId.clear();
    if (m_ended)
        return;

    switch (status) {
    case StatusCompleted:
        markEnded();
        emit sig_fileTransEnd(Completed, {});
        break;
    case StatusBroken:
    case StatusFailed:
        if (item["errorCode"].toInt() == errorWithTips)
            emit sig_fileTransEnd(FailedWithTips, item["errorTips"].toString());
        else
            emit sig_fileTransEnd(Failed, {});
        break;
    case StatusCancelled:
        if (hadTask)
            markEnded();
        emit sig_fileTransEnd(Cancelled, {});
        break;
    case StatusPaused:
        emit sig_fileTransEnd(Paused, {});
        break;
    }
}

void Monitor::markEnded()
{
    m_ended = true;
    // A cancellation now would also undo the subscription that is on its way for the next download.
    if (m_subscribed && m_pendingRequestId.isEmpty())
        sendSubscription(false);
}
