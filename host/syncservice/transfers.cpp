#include "syncservice/transfers.h"

#include "syncservice/refusal.h"

#include <pelo/profile.h>

#include <QDateTime>
#include <QDir>

namespace syncservice {
namespace {

constexpr int stepsPerFile = 10;
constexpr qint64 largestStep = 8 * 1024 * 1024;
constexpr size_t mostAtOnce = 16;
constexpr int inputOutputError = 1;

} // namespace

Transfers::Transfers(CloudStore &store)
    : m_store(store)
{
    m_timer.callOnTimeout(this, &Transfers::step);
}

Transfer Transfers::upload(const QString &localPath, const CloudFile &file)
{
    return start(Transfer::Upload, file, localPath);
}

Transfer Transfers::download(const CloudFile &file, const QString &localPath)
{
    return start(Transfer::Download, file, localPath);
}

std::optional<Transfer> Transfers::find(const QString &id) const
{
    for (const Transfer &transfer : m_transfers) {
        if (transfer.id == id)
            return transfer;
    }
    return std::nullopt;
}

std::optional<Transfer> Transfers::latest(Transfer::Direction direction,
                                          const QString &localPath) const
{
    const QString path = QDir::cleanPath(localPath);
    for (auto it = m_transfers.rbegin(); it != m_transfers.rend(); ++it) {
        if (it->direction == direction && it->localPath == path)
            return *it;
    }
    return std::nullopt;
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
    m_transfers.append(transfer);
    emit created(transfer);
    startStepping();
    return transfer;
}

Transfer *Transfers::lookUp(const QString &id)
{
    const auto found = std::find_if(m_transfers.begin(), m_transfers.end(),
                                    [&](const Transfer &transfer) { return transfer.id == id; });
    return found == m_transfers.end() ? nullptr : &*found;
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
        if (transfer.state == Transfer::Running
            || (transfer.state == Transfer::Queued && m_streams.size() < mostAtOnce)) {
            if (const QString problem = moveBytes(transfer); !problem.isEmpty())
                fail(transfer.id, inputOutputError, problem);
        }
        if (m_transfers[index].isActive())
            startStepping();
    }
}

QString Transfers::open(const Transfer &transfer, Streams &streams) const
{
    const QString content = CloudStore::contentPath(transfer.file.id);
    const bool isUpload = transfer.direction == Transfer::Upload;
    streams.source.setFileName(isUpload ? transfer.localPath : content);
    streams.target.setFileName(isUpload ? content : transfer.localPath);
    if (!streams.source.open(QIODevice::ReadOnly))
        return streams.source.errorString();
    QDir().mkpath(QFileInfo(streams.target.fileName()).path());
    return streams.target.open(QIODevice::WriteOnly) ? QString() : streams.target.errorString();
}

QString Transfers::moveBytes(Transfer &transfer)
{
    Streams &streams = m_streams[transfer.id];
    if (transfer.state == Transfer::Queued) {
        if (const QString problem = open(transfer, streams); !problem.isEmpty())
            return problem;
    }

    auto &[source, target] = streams;
    const QByteArray bytes = source.read(std::min(source.size() / stepsPerFile + 1, largestStep));
    if (source.error() != QFile::NoError)
        return source.errorString();
    if (target.write(bytes) != bytes.size())
        return target.errorString();
    if (!bytes.isEmpty() && !source.atEnd()) {
        transfer.percent = int(100 * source.pos() / std::max(source.size(), source.pos()));
        setState(transfer, Transfer::Running);
        return {};
    }

    if (!target.commit())
        return target.errorString();
    if (transfer.direction == Transfer::Upload) {
        if (const QString problem = storeUpload(transfer, source.pos()); !problem.isEmpty())
            return problem;
    }
    transfer.percent = 100;
    setState(transfer, Transfer::Succeeded);
    return {};
}

QString Transfers::storeUpload(Transfer &transfer, qint64 size)
{
    // The record may have changed meanwhile, by getting a link for instance.
    CloudFile file = m_store.find(transfer.file.id).value_or(transfer.file);
    file.size = size;
    file.modifyTime = QDateTime::currentSecsSinceEpoch();
    try {
        transfer.file = m_store.put(file);
    } catch (const Refusal &refusal) {
        return refusal.message;
    }
    if (const QString outdated = CloudStore::cachePath(file); outdated != transfer.localPath)
        QFile::remove(outdated);
    return {};
}

void Transfers::setState(Transfer &transfer, Transfer::State state)
{
    transfer.state = state;
    if (!transfer.isActive())
        m_streams.erase(transfer.id);
    emit changed(transfer);
}

} // namespace syncservice
