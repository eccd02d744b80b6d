#include "ozmlite/app/logger.h"

#include <pelo/profile.h>

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>

namespace {

// As Qt::ISODateWithMs writes a time in UTC, for a fraction of the cost.
QByteArray utcTimestamp()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDate date = now.date();
    const QTime time = now.time();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", date.year(),
                  date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec());
    return text;
}

} // namespace

// The module logs a few dozen lines for each window it opens, and a document model built for each
// line cost more than the rest of the line's way to the file.
void KxLoggerLite::writeInfo(const QString &moduleName, const QString &text)
{
    QByteArray line;
    line.reserve(96 + moduleName.size() + text.size() * 3);
    line += "{\"module\":";
    pelo::profile::appendJsonString(line, moduleName);
    line += ",\"pid\":" + QByteArray::number(QCoreApplication::applicationPid()) + ",\"text\":";
    pelo::profile::appendJsonString(line, text);
    line += ",\"time\":\"" + utcTimestamp() + "\"}\n";
    pelo::profile::appendLine("log", line);
}
