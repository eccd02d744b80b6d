#pragma once

#include <zeph/types.h>

#include <QJsonObject>
#include <QObject>

#include <optional>

// Picks, from the sync service's transfer notices, those about one file: by file and group at
// first, and by task once the service has named it. Lives in its owner's thread.
class KNuvCloudModuleFileDownloadProcessMonitor : public QObject
{
    Q_OBJECT

public:
    enum EventKind {
        TaskCreated = 1,
        FileStateChanged = 2,
        FileNeedsRefresh = 3,
        FileActioned = 4
    };
    enum EndCode { Completed = 0, Failed = -1, Cancelled = -2, Paused = -3, FailedWithTips = 10 };

    explicit KNuvCloudModuleFileDownloadProcessMonitor(QObject *parent);
    ~KNuvCloudModuleFileDownloadProcessMonitor() override;

    // Always answered later, by sig_subscribeTransNotifyResult.
    void subscribe();
    // Does nothing unless both the file and its group are given.
    void watch(const QString &fileId, const QString &groupId, const QString &taskId);

signals:
    void sig_subscribeTransNotifyResult(bool ok);
    void sig_fileTransEvent(int kind, const QString &itemJson);
    void sig_fileTransEnd(int code, const QString &message);

private slots:
    void slot_notifyActionsMapForReadMessage(const QMap<QString, QString> &map);
    void slot_subscribeTransNotifyFinished(bool ok, const QString &replyId,
                                           const ZephIpcResult &result);

private:
    struct TransferFilter
    {
        QString fileId;
        QString groupId;
        QString taskId;

        bool accepts(const QJsonObject &item) const;
    };

    void sendSubscription(bool subscribe);
    void handleStateChange(const QJsonObject &item);
    void markEnded();

    QString m_taskId;
    bool m_ended = false;
    bool m_subscribed = false;
    const QString m_callFrom;
    QString m_pendingRequestId;
    std::optional<TransferFilter> m_filter;
};
