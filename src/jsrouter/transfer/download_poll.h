#pragma once

#include "jsrouter/transfer/state_poll.h"

#include <zeph/types.h>

#include <QSet>

namespace JsEnvirionment {

// Follows all of the sync service's downloads as one, until they have been idle for a while.
class DownloadPoll : public StatePoll
{
    Q_OBJECT

public:
    // Those of the directories that have not been asked for since the poll last stopped.
    QStringList takeNewDirectories(const QStringList &ids);
    // Ends the poll, for the page that followed it has gone.
    void forget() { finish(); }

protected:
    void ask() override;

private slots:
    void slot_batchDownloadCloudFilesToPath(bool, const QString &,
                                            const DownloadCloudFilesResult &);
    void slot_getBatchDownloadCloudFilesState(bool, const QString &, const KRpcResponse &response);

private:
    void finish();

    int m_idleReplies = 0;
    QSet<QString> m_requestedDirectories;
};

} // namespace JsEnvirionment
