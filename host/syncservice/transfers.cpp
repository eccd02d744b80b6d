#include "syncservice/transfers.h"

#include "syncservice/refusal.h"

#include <pelo/profile.h>

#include <QDateTime>
#include <QDir>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace syncservice {
namespace {

constexpr int stepsPerFile = 10;
constexpr qint64 largestStep = 8 * 1024 * 1024;
constexpr size_t mostAtOnce = 16;
constexpr qint64 largestRead = 256 * 1024;
constexpr int inputOutputError = 1;
// How often a read that waits for the disk to take what was read looks again.
constexpr int diskWaitMs = 1;

// Opens what is at the file's name for reading, as long as it is a regular file. The name was
// checked when the transfer was asked for, but may have become anything since: opening a fifo
// would wait for a writer, with every request behind it, and a fifo or device never gives the
// whole file. Not waiting on the open leaves only the kind to look at. The cloud's own files are
// the user's alone, and never read through a link; the user's documents may be reached by one.
enum class Source { UsersDocument, CloudFile };

QString openRegularFile(QFile &file, Source source)
{
    const bool isCloudFile = source == Source::CloudFile;
    const int descriptor =
        ::open(QFile::encodeName(file.fileName()).constData(),
               O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (isCloudFile ? O_NOFOLLOW : 0));
    if (descriptor < 0 && isCloudFile && errno == ELOOP)
        return "The cloud's file is a link, which is not followed.";
    if (descriptor < 0)
        return qt_error_string(errno);
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return "The file is no longer a regular file.";
    }
    if (isCloudFile && status.st_uid != ::geteuid()) {
        ::close(descriptor);
        return "The cloud's file belongs to another account, and is not read.";
    }
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return file.errorString();
    }
    return {};
}

} // namespace

Transfers::Transfers(CloudStore &store)
    : m_store(store)
{
    m_timer.callOnTimeout(this, &Transfers::step);
    // At each turn of the event loop, after the requests that came meanwhile.
    m_takeTimer.setInterval(0);
    m_takeTimer.callOnTimeout(this, &Transfers::takePieces);
}

std::optional<Transfers::Version> Transfers::versionOf(const QFile &file)
{
    struct stat status = {};
    if (::fstat(file.handle(), &status) != 0)
        return std::nullopt;
    return Version{status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

Transfer Transfers::upload(const QString &localPath, const CloudFile &file)
{
    return start(Transfer::Upload, file, localPath);
}

Transfer Transfers::download(const CloudFile &file, const QString &localPath)
{
    return start(Transfer::Download, file, localPath);
}

int Transfers::placeOf(const QString &id) const
{
    bool isNumber = false;
    const int place = id.toInt(&isNumber) - 1;
    return isNumber && place >= 0 && place < m_transfers.size() && m_transfers[place].id == id
        ? place
        : -1;
}

std::optional<Transfer> Transfers::find(const QString &id) const
{
    const int place = placeOf(id);
    return place < 0 ? std::nullopt : std::optional(m_transfers[place]);
}

std::optional<Transfer> Transfers::latest(Transfer::Direction direction,
                                          const QString &localPath) const
{
    const int place = m_latest.value({direction, QDir::cleanPath(localPath)}, -1);
    return place < 0 ? std::nullopt : std::optional(m_transfers[place]);
}

bool Transfers::isTakingFile(const QString &id) const
{
    const auto copy = m_copies.find(id);
    return copy != m_copies.end()
        && (copy->second.source.isOpen() || !copy->second.diskWrite
            || !copy->second.diskWrite->outcome());
}

void Transfers::cancel(const QString &id)
{
    if (Transfer *transfer = lookUp(id); transfer && transfer->isActive())
        setState(*transfer, Transfer::Cancelled);
}

void Transfers::fail(const QString &id, int errorCode, const QString &tips)
{
    if (Transfer *transfer = lookUp(id); transfer && transfer->isActive()) {
        transfer->errorCode = errorCode;
        transfer->errorTips = tips;
        setState(*transfer, Transfer::Failed);
    }
}

void Transfers::retry(const QString &id)
{
    Transfer *transfer = lookUp(id);
    if (!transfer || transfer->isActive() || transfer->state == Transfer::Succeeded)
        return;
    transfer->percent = 0;
    transfer->errorCode = 0;
    transfer->errorTips.clear();
    transfer->sha1.clear();
    setState(*transfer, Transfer::Queued);
    startStepping();
}

Transfer Transfers::start(Transfer::Direction direction, const CloudFile &file,
                          const QString &localPath)
{
    const std::optional<Transfer> earlier = latest(direction, localPath);
    if (earlier && earlier->isActive()
        && (earlier->file.id == file.id
            || (direction == Transfer::Upload && earlier->file.groupId == file.groupId
                && earlier->file.parentId == file.parentId && earlier->file.name == file.name)))
        return *earlier;

    Transfer transfer;
    transfer.id = QString::number(m_transfers.size() + 1);
    transfer.direction = direction;
    transfer.file = file;
    transfer.localPath = QDir::cleanPath(localPath);
    m_latest.insert({direction, transfer.localPath}, m_transfers.size());
    m_transfers.append(transfer);
    emit created(transfer);
    startStepping();
    return transfer;
}

Transfer *Transfers::lookUp(const QString &id)
{
    const int place = placeOf(id);
    return place < 0 ? nullptr : &m_transfers[place];
}

void Transfers::startStepping()
{
    if (!m_timer.isActive())
        m_timer.start(pelo::profile::value("syncService/transferStepMs").toInt());
}

void Transfers::step()
{
    if (m_held)
        return;
    m_timer.stop();
    // By index, since a listener may add transfers.
    for (int index = 0; index < m_transfers.size(); ++index) {
        Transfer &transfer = m_transfers[index];
        const auto copy = m_copies.find(transfer.id);
        QString problem;
        if (copy != m_copies.end() && copy->second.diskWrite && !copy->second.source.isOpen()) {
            if (const std::optional<QString> written = copy->second.diskWrite->outcome())
                problem = written->isEmpty() ? moveBytes(transfer, copy->second) : *written;
        } else if (copy != m_copies.end()) {
            // Taking may have paused while the transfers were held.
            m_takeTimer.start();
        } else if (transfer.state == Transfer::Queued && m_copies.size() < mostAtOnce) {
            problem = open(transfer, m_copies[transfer.id]);
            if (problem.isEmpty())
                m_takeTimer.start();
        }
        if (!problem.isEmpty())
            fail(transfer.id, inputOutputError, problem);
        if (m_transfers[index].isActive())
            startStepping();
    }
}

QString Transfers::open(const Transfer &transfer, Copy &copy) const
{
    const QString content = CloudStore::contentPath(transfer.file.id);
    const bool isUpload = transfer.direction == Transfer::Upload;
    copy.source.setFileName(isUpload ? transfer.localPath : content);
    copy.target.setFileName(isUpload ? content : transfer.localPath);
    const Source source = isUpload ? Source::UsersDocument : Source::CloudFile;
    if (const QString problem = openRegularFile(copy.source, source); !problem.isEmpty())
        return problem;
    pelo::profile::makeFolder(QFileInfo(copy.target.fileName()).path());
    if (!copy.target.open(QIODevice::WriteOnly))
        return copy.target.errorString();
    // The cloud's files and the user's copies in the profile; a folder of the user's elsewhere
    // gets what the user would expect there.
    if (pelo::profile::holds(copy.target.fileName()))
        copy.target.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    copy.diskWrite.emplace(copy.target);
    copy.before = versionOf(copy.source);
    return {};
}

// A file that someone writes meanwhile would arrive torn, so it is taken before anything moves, and
// a change while it is read fails the transfer. The copy is written on a thread of its own: a disk
// that makes writers wait would otherwise hold up every request.
QString Transfers::takePiece(Copy &copy)
{
    if (const std::optional<QString> written = copy.diskWrite->outcome(); written)
        return *written;
    // One byte past the size at open shows a file that grows, which is then never read to its end.
    const qint64 left = copy.before ? copy.before->size - copy.size + 1 : largestRead;
    const QByteArray bytes = copy.source.read(std::clamp<qint64>(left, 1, largestRead));
    if (copy.source.error() != QFile::NoError)
        return copy.source.errorString();
    if (copy.before && copy.size + bytes.size() > copy.before->size) {
        copy.source.close();
        return "The file changed while it was read.";
    }
    copy.diskWrite->write(bytes);
    copy.hash.addData(bytes);
    copy.size += bytes.size();
    if (!copy.source.atEnd())
        return {};

    const std::optional<Version> after = versionOf(copy.source);
    copy.source.close();
    if (!copy.before || copy.before != after || copy.before->size != copy.size)
        return "The file changed while it was read.";
    copy.diskWrite->finish();
    return {};
}

void Transfers::takePieces()
{
    if (m_held)
        return m_takeTimer.stop();
    QStringList failed;
    QStringList problems;
    bool isTaking = false;
    bool isWaitingForTheDisk = true;
    for (auto &[id, copy] : m_copies) {
        if (!copy.source.isOpen())
            continue;
        if (copy.diskWrite->isBusy()) {
            isTaking = true;
            continue;
        }
        isWaitingForTheDisk = false;
        if (const QString problem = takePiece(copy); !problem.isEmpty()) {
            failed << id;
            problems << problem;
        }
        isTaking = isTaking || copy.source.isOpen();
    }
    if (!isTaking)
        m_takeTimer.stop();
    else
        m_takeTimer.setInterval(isWaitingForTheDisk ? diskWaitMs : 0);
    // Failing ends the copy, so not while the copies are walked.
    for (int index = 0; index < failed.size(); ++index)
        fail(failed[index], inputOutputError, problems[index]);
}

QString Transfers::moveBytes(Transfer &transfer, Copy &copy)
{
    copy.moved =
        std::min(copy.size, copy.moved + std::min(copy.size / stepsPerFile + 1, largestStep));
    if (copy.moved < copy.size) {
        transfer.percent = int(100 * copy.moved / copy.size);
        setState(transfer, Transfer::Running);
        return {};
    }

    if (transfer.direction == Transfer::Upload) {
        if (const QString problem = storeUpload(transfer, copy); !problem.isEmpty())
            return problem;
    } else if (const QString problem = desktop::commitWhole(copy.target, copy.size);
               !problem.isEmpty()) {
        return problem;
    }
    transfer.percent = 100;
    transfer.sha1 = copy.hash.result().toHex();
    setState(transfer, Transfer::Succeeded);
    return {};
}

// The content takes its place only once its record is stored, and the record goes back when it
// cannot, so that each is found with the other.
QString Transfers::storeUpload(Transfer &transfer, Copy &copy)
{
    if (const QString problem = desktop::flushWhole(copy.target, copy.size); !problem.isEmpty())
        return problem;

    // The record may have changed meanwhile, by getting a link for instance.
    const std::optional<CloudFile> previous = m_store.find(transfer.file.id);
    CloudFile file = previous.value_or(transfer.file);
    file.size = copy.size;
    file.modifyTime = QDateTime::currentSecsSinceEpoch();
    try {
        file = m_store.put(file);
    } catch (const Refusal &refusal) {
        copy.target.cancelWriting();
        copy.target.commit();
        return refusal.message;
    }
    if (const QString problem = desktop::commitWhole(copy.target, copy.size); !problem.isEmpty()) {
        try {
            if (previous)
                m_store.put(*previous);
            else
                m_store.remove(file.id);
        } catch (const Refusal &refusal) {
            return problem + "; nor could the record be put back: " + refusal.message;
        }
        return problem;
    }
    transfer.file = file;
    if (const QString outdated = CloudStore::cachePath(file); outdated != transfer.localPath)
        QFile::remove(outdated);
    return {};
}

void Transfers::setState(Transfer &transfer, Transfer::State state)
{
    transfer.state = state;
    if (!transfer.isActive())
        m_copies.erase(transfer.id);
    emit changed(transfer);
}

} // namespace syncservice
