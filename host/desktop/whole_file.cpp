#include "desktop/whole_file.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <thread>

#include <unistd.h>

namespace desktop {

DiskWrite::DiskWrite(QSaveFile &file)
{
    if (!file.flush()) {
        m_problem = file.errorString();
        return;
    }
    const int descriptor = ::dup(file.handle());
    if (descriptor < 0) {
        m_error->store(errno);
        return;
    }
    std::thread([descriptor, error = m_error] {
        const int result = ::fdatasync(descriptor) == 0 ? 0 : errno;
        ::close(descriptor);
        error->store(result);
    }).detach();
}

std::optional<QString> DiskWrite::outcome() const
{
    if (!m_problem.isEmpty())
        return m_problem;
    const int error = m_error->load();
    if (error == underWay)
        return std::nullopt;
    return error == 0 ? QString() : QString::fromLocal8Bit(std::strerror(error));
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
