#pragma once

#include "jsrouter/transfer/state_poll.h"

#include <zeph/types.h>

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

protected:
    void ask() override;

private slots:
    void slot_getBatchUploadFileListState(bool, const QString &, const KRpcResponse &response);

private:
    QSet<QString> m_keys;
    QSet<QString> m_inProgress;
    QSet<QString> m_reportedSuccesses;
};

} // namespace JsEnvirionment
