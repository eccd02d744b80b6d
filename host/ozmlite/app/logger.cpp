#include "ozmlite/app/logger.h"

#include <pelo/profile.h>

#include <QCoreApplication>
#include <QDateTime>

namespace {

// The module logs a few dozen lines for each window it opens, and a document model built for each
// line cost more than the rest of the line's way to the file.
void appendJsonString(QByteArray &line, const QString &text)
{
    line += '"';
    for (int i = 0; i < text.size(); ++i) {
        const char16_t code = text[i].unicode();
        if (code >= 0x80) {
            // A run at once, so that a surrogate pair is encoded whole.
            int end = i + 1;
            while (end < text.size() && text[end].unicode() >= 0x80)
                ++end;
            line += text.midRef(i, end - i).toUtf8();
            i = end - 1;
        } else if (code == '"' || code == '\\') {
            line += '\\';
            line += char(code);
        } else if (code == '\n') {
            line += "\\n";
        } else if (code == '\r') {
            line += "\\r";
        } else if (code == '\t') {
            line += "\\t";
        } else if (code < 0x20) {
            line += "\\u00" + QByteArray::number(code, 16).rightJustified(2, '0');
        } else {
            line += char(code);
        }
    }
    line += '"';
}

} // namespace

void KxLoggerLite::writeInfo(const QString &moduleName, const QString &text)
{
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    QByteArray line;
    line.reserve(64 + moduleName.size() + text.size() + now.size());
    line += "{\"module\":";
    appendJsonString(line, moduleName);
    line += ",\"pid\":" + QByteArray::number(QCoreApplication::applicationPid()) + ",\"text\":";
    appendJsonString(line, text);
    line += ",\"time\":";
    appendJsonString(line, now);
    line += "}\n";
    pelo::profile::appendLine("log", line);
}
