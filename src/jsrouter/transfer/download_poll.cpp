#include "jsrouter/transfer/download_poll.h"

#include "core/log.h"
#include "zephclient/service_call.h"

namespace JsEnvirionment {
namespace {

constexpr int idleRepliesTolerated = 5;

} // namespace

QStringList DownloadPoll::takeNewDirectories(const QStringList &ids)
{
    QStringList newIds;
    for (const QString &id : ids) {
        if (!m_requestedDirectories.contains(id))
            newIds << id;
        m_requestedDirectories << id;
    }
    return newIds;
}

void DownloadPoll::ask()
{
    sendRequest("getBatchDownloadCloudFilesState", QStringList{QString()}, this,
                "slot_getBatchDownloadCloudFilesState");
}

void DownloadPoll::slot_batchDownloadCloudFilesToPath(bool, const QString &,
                                                      const DownloadCloudFilesResult &)
{
    start();
}

// The service spells the key "jsonConten". Its value is "state|payload".
void DownloadPoll::slot_getBatchDownloadCloudFilesState(bool, const QString &,
                                                        const KRpcResponse &response)
{
    const QString text = response.values.value("jsonConten");
    const int separator = text.indexOf('|');
    if (separator < 0) {
        // Also what a service that did not answer in time gives.
        LOG_CLASS("a reply without the downloads' state ends the poll");
        return finish();
    }

    const bool idle = QStringList{"finished", "notask", "prestart"}.contains(text.left(separator));
    if (idle && m_idleReplies >= idleRepliesTolerated)
        finish();
    m_idleReplies = idle ? m_idleReplies + 1 : 0;
    emit reported(text.mid(separator + 1));
}

void DownloadPoll::finish()
{
    stop();
    m_idleReplies = 0;
    m_requestedDirectories.clear();
}

} // namespace JsEnvirionment
