/*
 * Asks the sync service about a set of cloud files in one request, keyed by file id, and reads a
 * file's state from the reply under the same key.
 */
#include "share/common/file_state_query.h"

#include "core/conversions.h"
#include "zephclient/service_call.h"

namespace KNuvShare {

QString queryFileState(const QStringList &fileIds, QObject *receiver, const QString &replySlot)
{
    ServiceArguments arguments;
    for (const QString &id : fileIds)
        arguments[id] = KCloudModuleUtil::jsonObjectToString({{"fileType", "cloud"}});
    return callServiceOrFail("queryFileState", arguments, receiver, replySlot);
}

std::optional<CachedFile> cachedFile(const ServiceReply &reply, const QString &fileId)
{
    if (!reply.contains(fileId))
        return std::nullopt;
    const QJsonObject state = KCloudModuleUtil::stringToJsonObject(reply.value(fileId));
    // Only the text "1" counts as downloaded; a missing value, a JSON true or the number 1 gives
    // false.
    return CachedFile{state["cacheFilePath"].toString(), state["isDownloaded"] == "1"};
}

} // namespace KNuvShare
