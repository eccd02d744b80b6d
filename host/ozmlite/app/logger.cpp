#include "ozmlite/app/logger.h"

#include <pelo/profile.h>

#include <atomic>
#include <cstdio>

#include <pthread.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

namespace {

// Asked of the system once, and again in a child that a fork makes.
qint64 processId()
{
    static std::atomic<qint64> known{0};
    static const bool forgottenInChildren =
        pthread_atfork(nullptr, nullptr, [] { known.store(0, std::memory_order_relaxed); }) == 0;
    Q_UNUSED(forgottenInChildren);
    qint64 pid = known.load(std::memory_order_relaxed);
    if (pid == 0) {
        pid = ::getpid();
        known.store(pid, std::memory_order_relaxed);
    }
    return pid;
}

// As Qt::ISODateWithMs writes a time in UTC, from the same clock as QDateTime. A thread's lines
// come many to a second, so the date and time of its last second are written only once.
QByteArray utcTimestamp()
{
    struct timeval now = {};
    ::gettimeofday(&now, nullptr);
    const qint64 msecs = qint64(now.tv_sec) * 1000 + now.tv_usec / 1000;
    const qint64 seconds = msecs >= 0 ? msecs / 1000 : (msecs - 999) / 1000;
    const int msec = int(msecs - seconds * 1000);

    thread_local qint64 writtenSecond = -1;
    thread_local char secondText[64];
    if (seconds != writtenSecond) {
        const time_t whole = time_t(seconds);
        struct tm parts = {};
        ::gmtime_r(&whole, &parts);
        std::snprintf(secondText, sizeof secondText, "%04d-%02d-%02dT%02d:%02d:%02d",
                      parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                      parts.tm_min, parts.tm_sec);
        writtenSecond = seconds;
    }
    QByteArray text(secondText);
    text += '.';
    text += char('0' + msec / 100);
    text += char('0' + msec / 10 % 10);
    text += char('0' + msec % 10);
    text += 'Z';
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
    line += ",\"pid\":";
    line += QByteArray::number(processId());
    line += ",\"text\":";
    pelo::profile::appendJsonString(line, text);
    line += ",\"time\":\"";
    line += utcTimestamp();
    line += "\"}\n";
    pelo::profile::appendLine("log", line);
}
