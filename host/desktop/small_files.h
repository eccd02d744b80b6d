#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <utility>

namespace desktop {

// The whole content of a small file that is read often, with a few system calls and none of the
// machinery of QFile; empty when it cannot be read.
QByteArray readSmallFile(const QString &path);

// A small file that is read far more often than it changes. It is read again only when the system
// has reported a change to it since the last read, or when it cannot report one.
class WatchedFile
{
public:
    WatchedFile();
    ~WatchedFile();

    // The whole content as the file now stands, as readSmallFile gives it.
    QByteArray read(const QString &path);

private:
    Q_DISABLE_COPY_MOVE(WatchedFile)

    bool isUnchanged(const QString &path);
    bool takeReports();

    int m_notifier = -1;
    int m_watch = -1;
    QString m_path;
    QByteArray m_content;
};

// A file to which lines are appended, kept open between lines. Each line is one write in append
// mode, so that lines of several processes never interleave, and starts on a line of its own,
// never after an empty one. When
// the file has been removed or replaced, it is opened again; that is looked at no more than a few
// times a second, as a line is written far more often and a look costs as much as the write. Only
// the user may read or write the file: one that others could, when it is opened, is made private;
// one that is a link, or another account's, is not written.
//
// The file and the one before it, PATH.1, hold at most `bound` bytes: a line that would take the
// file past half of that moves it to PATH.1, in place of the one there, and starts a new one. So
// the newest lines stay, each of them whole.
class AppendedFile
{
public:
    AppendedFile(const QString &path, qint64 bound);
    ~AppendedFile();

    bool append(const QByteArray &line);
    // Whether the file has been made private since this was last asked.
    bool takeMadePrivate() { return std::exchange(m_madePrivate, false); }

private:
    Q_DISABLE_COPY_MOVE(AppendedFile)

    enum class LockMode { Shared, Alone };

    void open();
    // False when the lock could not be had in time, or at all.
    bool lock(LockMode mode) const;
    void unlock(bool locked) const;
    bool isFull(qint64 size) const;
    // True when the file was moved aside, by this writer or another, and is to be opened again.
    // Under the lock alone.
    bool makeRoomFor(qint64 size);
    bool isStillThere() const;
    bool endsInsideLine() const;

    const QByteArray m_name;
    const qint64 m_fileBound;
    int m_descriptor = -1;
    QElapsedTimer m_sinceLook;
    // Whether the file's end is to be looked at before the next line: after it is opened or looked
    // at, and after a write that was cut short.
    bool m_mayEndInsideLine = true;
    bool m_madePrivate = false;
};

} // namespace desktop
