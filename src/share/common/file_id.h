#pragma once

#include <QString>

namespace KNuvShare {

// A document that is not in the cloud has an empty id, "0", a negative number or some other text.
inline bool isCloudFileId(const QString &fileId)
{
    return fileId.toLongLong() >= 1;
}

} // namespace KNuvShare
