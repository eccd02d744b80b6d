#include "pelo/log_writer.h"

#include "pelo/profile.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

namespace pelo::profile::logWriter {
namespace {

// One write takes the lines of this many bytes at most, so that the journal's file stays within
// its bound by whole lines.
constexpr int largestWrite = 64 * 1024;
constexpr std::chrono::milliseconds gatherTime(2);

struct Line
{
    const char *journal;
    // A line of the log: its text, or what puts it together.
    QString module;
    QString text;
    std::function<QString()> composeText;
    // A line of another journal.
    std::function<void(QByteArray &line)> spell;
    qint64 msecsSinceEpoch;
    WhenLost whenLost;
};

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

qint64 msecsSinceEpoch()
{
    struct timeval now = {};
    ::gettimeofday(&now, nullptr);
    return qint64(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

// As Qt::ISODateWithMs writes a time in UTC. Lines come many to a second, so the date and time of
// the last second are spelt out only once.
void appendUtcTimestamp(QByteArray &line, qint64 msecs)
{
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
    line += secondText;
    line += '.';
    line += char('0' + msec / 100);
    line += char('0' + msec / 10 % 10);
    line += char('0' + msec % 10);
    line += 'Z';
}

// The keys in the order in which a JSON document of Qt would write them.
void appendFormatted(QByteArray &out, const Line &line, qint64 pid)
{
    out += "{\"module\":";
    appendJsonString(out, line.module);
    out += ",\"pid\":";
    out += QByteArray::number(pid);
    out += ",\"text\":";
    appendJsonString(out, line.text);
    out += ",\"time\":\"";
    appendUtcTimestamp(out, line.msecsSinceEpoch);
    out += "\"}\n";
}

void reportLost(const std::vector<Line> &lines, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i) {
        if (!lines[i].spell && lines[i].whenLost == WhenLost::ToStandardError) {
            std::fprintf(stderr, "%s: %s\n", qUtf8Printable(lines[i].module),
                         qUtf8Printable(lines[i].text));
        }
    }
}

// Consecutive lines of one journal go in one write.
void write(std::vector<Line> &lines)
{
    const qint64 pid = processId();
    QByteArray out;
    size_t from = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        Line &line = lines[i];
        if (line.spell) {
            line.spell(out);
        } else {
            if (line.composeText)
                line.text = line.composeText();
            appendFormatted(out, line, pid);
        }
        if (out.size() < largestWrite && i + 1 < lines.size()
            && std::strcmp(lines[i + 1].journal, line.journal) == 0) {
            continue;
        }
        if (!appendLine(QString::fromLatin1(line.journal), out))
            reportLost(lines, from, i + 1);
        out.clear();
        from = i + 1;
    }
}

void writeAtOnce(Line line)
{
    std::vector<Line> lines;
    lines.push_back(std::move(line));
    write(lines);
}

class Writer
{
public:
    void add(Line line)
    {
        // A child that a fork made has no writer thread, and perhaps a lock that another thread
        // of its parent held.
        if (processId() != m_owner)
            return writeAtOnce(std::move(line));

        std::unique_lock<std::mutex> locker(m_mutex);
        ensureStarted();
        // The writer's own lines, such as one that says that it made the journal private, may
        // not wait for it.
        const bool isWriter = std::this_thread::get_id() == m_thread.get_id();
        m_roomMade.wait(locker,
                        [&] { return m_stopping || isWriter || m_inFlight < linesInFlight; });
        if (m_stopping) {
            locker.unlock();
            return writeAtOnce(std::move(line));
        }
        m_queue.push_back(std::move(line));
        ++m_inFlight;
        ++m_added;
        // An awake writer takes the line with the next ones: waking it costs more than the rest.
        const bool wake = !m_awake;
        m_awake = true;
        locker.unlock();
        if (wake)
            m_work.notify_one();
    }

    void flush()
    {
        if (processId() != m_owner)
            return;
        std::unique_lock<std::mutex> locker(m_mutex);
        const quint64 target = m_added;
        if (m_written < target) {
            m_flushing = true;
            m_work.notify_one();
        }
        m_roomMade.wait(locker, [&] { return m_stopping || m_written >= target; });
    }

    // At the end of the process, whatever its other threads still do.
    void stop()
    {
        std::unique_lock<std::mutex> locker(m_mutex);
        if (m_stopping || !m_thread.joinable())
            return;
        m_stopping = true;
        locker.unlock();
        m_work.notify_one();
        m_thread.join();
    }

private:
    void ensureStarted()
    {
        if (m_thread.joinable() || m_stopping)
            return;
        m_thread = std::thread([this] { run(); });
        std::atexit([] { instance().stop(); });
    }

    void run()
    {
        std::unique_lock<std::mutex> locker(m_mutex);
        for (;;) {
            m_work.wait(locker, [&] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty())
                break;
            // Lines come in bursts. The writer gathers a burst's lines a little while before it
            // writes them, unless someone waits for them or there is no more room.
            m_work.wait_for(locker, gatherTime, [&] {
                return m_stopping || m_flushing || m_inFlight >= linesInFlight / 2;
            });
            std::vector<Line> lines;
            lines.swap(m_queue);
            m_flushing = false;
            locker.unlock();
            write(lines);
            locker.lock();
            m_inFlight -= int(lines.size());
            m_written += lines.size();
            m_awake = !m_queue.empty();
            m_roomMade.notify_all();
        }
        // Lines added from now on are written by those who add them.
        m_roomMade.notify_all();
    }

public:
    static Writer &instance()
    {
        // Never freed: a line may still be logged while the program's statics go.
        static auto *const writer = new Writer;
        return *writer;
    }

private:
    const qint64 m_owner = processId();
    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_roomMade;
    std::vector<Line> m_queue;
    std::thread m_thread;
    int m_inFlight = 0;
    quint64 m_added = 0;
    quint64 m_written = 0;
    // Whether the writer has been woken, and has not yet written all that was added.
    bool m_awake = false;
    bool m_flushing = false;
    bool m_stopping = false;
};

} // namespace

void add(const QString &module, const QString &text, WhenLost whenLost)
{
    Writer::instance().add({"log", module, text, {}, {}, msecsSinceEpoch(), whenLost});
}

void add(const QString &module, std::function<QString()> text, WhenLost whenLost)
{
    Writer::instance().add({"log", module, {}, std::move(text), {}, msecsSinceEpoch(), whenLost});
}

void addLine(const char *journal, std::function<void(QByteArray &line)> spell)
{
    Writer::instance().add({journal, {}, {}, {}, std::move(spell), 0, WhenLost::Dropped});
}

void flush()
{
    Writer::instance().flush();
}

} // namespace pelo::profile::logWriter
