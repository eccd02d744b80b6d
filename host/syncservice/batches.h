#pragma once

#include "syncservice/transfers.h"

namespace syncservice {

// The transfers that web pages have asked for, oldest first. Pages ask about them all at once.
struct Batches
{
    struct Upload
    {
        // As the request spelt them.
        QString path;
        QString groupId;
        QString parentId;
        QString transferId;
    };

    QList<Upload> uploads;
    QStringList downloadIds;
};

// The name itself, or else the first of "a (1).txt", "a (2).txt"... that is not taken.
QString freeName(const QString &name, const std::function<bool(const QString &)> &isTaken);

} // namespace syncservice
