#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

namespace desktop {

// The whole content of a small file that is read often, with a few system calls and none of the
// machinery of QFile; empty when it cannot be read.
QByteArray readSmallFile(const QString &path);

// A file to which lines are appended, kept open between lines. Each line is one write in append
// mode, so that lines of several processes never interleave. When the file has been removed or
// replaced, it is opened again; that is looked at no more than a few times a second, as a line is
// written far more often and a look costs as much as the write.
class AppendedFile
{
public:
    explicit AppendedFile(const QString &path);
    ~AppendedFile();

    bool append(const QByteArray &line);

private:
    Q_DISABLE_COPY_MOVE(AppendedFile)

    bool isStillThere() const;

    const QByteArray m_name;
    int m_descriptor = -1;
    QElapsedTimer m_sinceLook;
};

} // namespace desktop
