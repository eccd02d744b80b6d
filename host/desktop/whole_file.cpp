#include "desktop/whole_file.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace desktop {

namespace {

// Enough to keep the disk busy, little enough to hold in memory for each transfer.
constexpr size_t mostWaitingPieces = 4;

// Writes all of it, unless the disk refuses; returns 0 or the error.
int writeAll(int descriptor, const QByteArray &piece)
{
    for (qint64 written = 0; written < piece.size();) {
        const ssize_t result =
            ::write(descriptor, piece.constData() + written, size_t(piece.size() - written));
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            return result < 0 ? errno : EIO;
        written += result;
    }
    return 0;
}

} // namespace

struct DiskWrite::Shared
{
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<QByteArray> pieces;
    bool finished = false;
    bool dropped = false;
    bool done = false;
    QString problem;

    void fail(int error)
    {
        if (problem.isEmpty())
            problem = QString::fromLocal8Bit(std::strerror(error));
    }
};

DiskWrite::DiskWrite(QSaveFile &file)
    : m_shared(std::make_shared<Shared>())
{
    if (!file.flush()) {
        m_shared->problem = file.errorString();
        m_shared->done = true;
        return;
    }
    const int descriptor = ::dup(file.handle());
    if (descriptor < 0) {
        m_shared->fail(errno);
        m_shared->done = true;
        return;
    }
    std::thread([descriptor, shared = m_shared] {
        std::unique_lock lock(shared->mutex);
        for (;;) {
            shared->wake.wait(lock, [&] {
                return shared->dropped || shared->finished || !shared->pieces.empty();
            });
            if (shared->dropped || shared->pieces.empty())
                break;
            const QByteArray piece = std::move(shared->pieces.front());
            shared->pieces.pop_front();
            // After a failure the rest has nowhere to go.
            if (!shared->problem.isEmpty())
                continue;
            lock.unlock();
            const int error = writeAll(descriptor, piece);
            lock.lock();
            if (error)
                shared->fail(error);
        }
        const bool toDisk = !shared->dropped && shared->problem.isEmpty();
        lock.unlock();
        const int error = toDisk && ::fdatasync(descriptor) != 0 ? errno : 0;
        ::close(descriptor);
        lock.lock();
        if (error)
            shared->fail(error);
        shared->done = true;
    }).detach();
}

DiskWrite::~DiskWrite()
{
    const std::lock_guard lock(m_shared->mutex);
    m_shared->dropped = true;
    m_shared->pieces.clear();
    m_shared->wake.notify_one();
}

bool DiskWrite::isBusy() const
{
    const std::lock_guard lock(m_shared->mutex);
    return m_shared->pieces.size() >= mostWaitingPieces;
}

void DiskWrite::write(const QByteArray &piece)
{
    const std::lock_guard lock(m_shared->mutex);
    m_shared->pieces.push_back(piece);
    m_shared->wake.notify_one();
}

void DiskWrite::finish()
{
    const std::lock_guard lock(m_shared->mutex);
    m_shared->finished = true;
    m_shared->wake.notify_one();
}

std::optional<QString> DiskWrite::outcome() const
{
    const std::lock_guard lock(m_shared->mutex);
    if (!m_shared->done && m_shared->problem.isEmpty())
        return std::nullopt;
    return m_shared->problem;
}

QString flushWhole(QSaveFile &file, qint64 size)
{
    // Qt's commit() reports success when the last of its buffer could not be written, and then
    // puts the cut file in the old one's place. So the buffer goes out, and is measured, first.
    if (!file.isOpen())
        return file.errorString();
    if (!file.flush() || file.error() != QFileDevice::NoError || file.size() != size) {
        const QString problem = file.error() != QFileDevice::NoError
            ? file.errorString()
            : QString("%1 could not be written whole").arg(file.fileName());
        file.cancelWriting();
        file.commit();
        return problem;
    }
    return {};
}

QString commitWhole(QSaveFile &file, qint64 size)
{
    if (const QString problem = flushWhole(file, size); !problem.isEmpty())
        return problem;
    if (!file.commit())
        return file.errorString();
    if (QFileInfo(file.fileName()).size() != size)
        return QString("%1 was changed while it was written").arg(file.fileName());
    return {};
}

QString replaceFile(const QString &path, const QByteArray &content)
{
    // A save file writes where a link leads; a link stands where only the user could have put it,
    // and is still not written through.
    if (QFileInfo(path).isSymLink())
        return QString("%1 is a link, which is not followed").arg(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // The new file takes the old one's permissions, or those that the umask leaves.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (file.write(content) != content.size()) {
        const QString problem = file.errorString();
        file.cancelWriting();
        file.commit();
        return problem;
    }
    return commitWhole(file, content.size());
}

} // namespace desktop
