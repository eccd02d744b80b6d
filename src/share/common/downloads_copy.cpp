#include "share/common/downloads_copy.h"

#include "core/log.h"

#include <QDir>
#include <QFutureWatcher>
#include <QStandardPaths>
#include <QTextBoundaryFinder>
#include <QtConcurrent>

namespace KNuvShare {
namespace {

constexpr int highestNumber = 10000;
// What the usual file systems take for one name, counted in the bytes of its encoded form.
constexpr int longestNameBytes = 255;

int encodedSize(const QString &text)
{
    return QFile::encodeName(text).size();
}

// Drops whole characters from the end of `stem` until `stem` and `tail` fit in a name.
QString fittedStem(const QString &stem, const QString &tail)
{
    const int room = longestNameBytes - encodedSize(tail);
    if (encodedSize(stem) <= room)
        return stem;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, stem);
    characters.toEnd();
    int end = stem.size();
    while (end > 0 && encodedSize(stem.left(end)) > room)
        end = characters.toPreviousBoundary();
    return stem.left(qMax(end, 0));
}

// "plan(2).docx" for number 2. A name that the file system would refuse as too long loses
// characters at the end of its stem; the extension and the number stay.
QString numberedName(const QString &name, int number)
{
    const int dot = name.lastIndexOf('.');
    const int stemEnd = dot < 0 ? name.size() : dot;
    const QString tail =
        (number == 0 ? QString() : QString("(%1)").arg(number)) + name.mid(stemEnd);
    return fittedStem(name.left(stemEnd), tail) + tail;
}

bool isTaken(const QString &path)
{
    const QFileInfo file(path);
    return file.exists() || file.isSymLink();
}

} // namespace

QString plainFileName(const QString &name)
{
    const QString last = name.section('/', -1);
    // A null character would end the name on disk short of the one that is reported.
    return last == "." || last == ".." || last.contains(QChar(0)) ? QString() : last;
}

QString downloadsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    QDir().mkpath(folder);
    return folder;
}

DownloadsCopy copyToDownloads(const QString &source, const QString &fileName)
{
    DownloadsCopy copy;
    const QString name = plainFileName(fileName);
    if (name.isEmpty() || source.isEmpty())
        return copy;

    const QString folder = downloadsFolder();
    do {
        copy.path = folder + '/' + numberedName(name, copy.namesTried++);
    } while (isTaken(copy.path) && copy.namesTried <= highestNumber);
    copy.succeeded = QFile::copy(source, copy.path);
    return copy;
}

void copyToDownloadsInBackground(const QString &source, const QString &fileName, QObject *receiver,
                                 std::function<void(const DownloadsCopy &)> done)
{
    // The watcher belongs to the receiver: destroying it forgets the result, never a dangling call.
    auto *watcher = new QFutureWatcher<DownloadsCopy>(receiver);
    const auto delivered = std::make_shared<bool>(false);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, delivered, done = std::move(done)] {
                         *delivered = true;
                         watcher->deleteLater();
                         done(watcher->result());
                     });
    QObject::connect(watcher, &QObject::destroyed, watcher, [delivered, fileName] {
        if (!*delivered)
            LOG_PLAIN("the copy of %1 into Downloads goes on, but whoever asked for it has gone",
                      fileName);
    });
    watcher->setFuture(QtConcurrent::run(copyToDownloads, source, fileName));
}

} // namespace KNuvShare
