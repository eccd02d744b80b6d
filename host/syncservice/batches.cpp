/*
 * Numbers a name before its last dot until isTaken lets it pass; a leading dot starts no suffix,
 * so ".env" becomes ".env (1)".
 */
#include "syncservice/batches.h"

namespace syncservice {

QString freeName(const QString &name, const std::function<bool(const QString &)> &isTaken)
{
    const int dot = name.lastIndexOf('.');
    QString candidate = name;
    for (int number = 1; isTaken(candidate); ++number)
        candidate = QString(name).insert(dot > 0 ? dot : name.size(), QString(" (%1)").arg(number));
    return candidate;
}

} // namespace syncservice
