#pragma once

#include "jsrouter/transfer/state_poll.h"

#include <zeph/types.h>

#include <QHash>
#include <QJsonObject>
#include <QSet>

namespace JsEnvirionment {

// Follows one page's uploads until none is in progress, and reports {"queued", "failed",
// "success"}. A task's key is its file's path, with "&1", "&2"... for further uploads of that file.
class UploadPoll : public StatePoll
{
    Q_OBJECT

public:
    void addUploadTaskKeys(const QStringList &files);
    // Hidden files count; symbolic links do not.
    void addFolderUploadTaskKeys(const QString &folderPath);
    // Ends the poll and forgets its uploads, for the page that followed them has gone; a reply
    // still under way is dropped. Returns how many were in progress.
    int forget();

protected:
    void ask() override;

private slots:
    void slot_getBatchUploadFileListState(bool ok, const QString &requestId,
                                          const KRpcResponse &response);

private:
    QSet<QString> m_keys;
    // The keys that each request under way asks for. Only a reply that answers for every key may
    // end the poll: an upload started while the request was under way is yet to be heard of.
    QHash<QString, QSet<QString>> m_askedKeys;
    QSet<QString> m_forgottenRequests;
    // The last report of each task that is queued or uploading, or stopped after that.
    QHash<QString, QJsonObject> m_inProgress;
    QSet<QString> m_reportedSuccesses;
    int m_failedReplies = 0;
};

} // namespace JsEnvirionment
