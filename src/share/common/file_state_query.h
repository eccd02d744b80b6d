#pragma once

#include "zephclient/service_reply.h"

#include <optional>

// Asking the sync service whether it holds copies of cloud files.
namespace KNuvShare {

// Returns the request's id. The reply always comes, as a ZephIpcResult.
QString queryFileState(const QStringList &fileIds, QObject *receiver, const QString &replySlot);

struct CachedFile
{
    QString path;
    bool isDownloaded = false;

    bool holdsContent() const { return isDownloaded && !path.isEmpty(); }
};

// Nothing when the reply does not mention the file.
std::optional<CachedFile> cachedFile(const ServiceReply &reply, const QString &fileId);

} // namespace KNuvShare
