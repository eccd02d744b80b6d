#include "ozmlite/app/logger.h"

#include <pelo/profile.h>

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>

namespace {

// The module logs a few dozen lines for each window it opens, and a document model built for each
// line cost more than the rest of the line's way to the file. UTF-8 leaves the bytes of ASCII
// characters as they are, so only those need escaping.
void appendJsonString(QByteArray &line, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    line.reserve(line.size() + utf8.size() + 2);
    line += '"';
    int plainFrom = 0;
    for (int i = 0; i < utf8.size(); ++i) {
        const char byte = utf8[i];
        if (byte != '"' && byte != '\\' && (byte < 0 || byte >= 0x20))
            continue;
        line.append(utf8.constData() + plainFrom, i - plainFrom);
        plainFrom = i + 1;
        if (byte == '"' || byte == '\\') {
            line += '\\';
            line += byte;
        } else if (byte == '\n') {
            line += "\\n";
        } else if (byte == '\r') {
            line += "\\r";
        } else if (byte == '\t') {
            line += "\\t";
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(byte));
            line += escaped;
        }
    }
    line.append(utf8.constData() + plainFrom, utf8.size() - plainFrom);
    line += '"';
}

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

void KxLoggerLite::writeInfo(const QString &moduleName, const QString &text)
{
    QByteArray line;
    line.reserve(96 + moduleName.size() + text.size() * 3);
    line += "{\"module\":";
    appendJsonString(line, moduleName);
    line += ",\"pid\":" + QByteArray::number(QCoreApplication::applicationPid()) + ",\"text\":";
    appendJsonString(line, text);
    line += ",\"time\":\"" + utcTimestamp() + "\"}\n";
    pelo::profile::appendLine("log", line);
}
