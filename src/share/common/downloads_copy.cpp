#include "share/common/downloads_copy.h"

#include "core/log.h"

#include <desktop/ownership.h>
#include <desktop/unnamed_file.h>

#include <QDir>
#include <QFutureWatcher>
#include <QMutex>
#include <QSet>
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

// Something the user can see in a name: no space, mark, control or format character.
bool hasVisibleCharacter(const QString &text)
{
    const QVector<uint> characters = text.toUcs4();
    return std::any_of(characters.begin(), characters.end(), [](uint character) {
        return QChar::isPrint(character) && !QChar::isSpace(character) && !QChar::isMark(character);
    });
}

// Drops whole characters from the end of `text` until it takes no more than `room` bytes.
QString cutToFit(const QString &text, int room)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.toEnd();
    int end = text.size();
    while (end > 0 && encodedSize(text.left(end)) > room)
        end = characters.toPreviousBoundary();
    return text.left(qMax(end, 0));
}

// `stem`, shortened at its end where it and `tail` do not fit in a name. A shortened stem keeps a
// character that can be seen, or else the name would be hidden or bare: where its first characters
// are marks that join into one long character, the marks go. Empty when nothing visible fits.
QString fittedStem(const QString &stem, const QString &tail)
{
    const int room = longestNameBytes - encodedSize(tail);
    if (encodedSize(stem) <= room)
        return stem;
    if (const QString cut = cutToFit(stem, room); hasVisibleCharacter(cut))
        return cut;
    QString unmarked;
    for (const uint character : stem.toUcs4()) {
        if (!QChar::isMark(character))
            unmarked += QString::fromUcs4(&character, 1);
    }
    const QString cut = cutToFit(unmarked, room);
    return hasVisibleCharacter(cut) ? cut : QString();
}

// "plan(2).docx" for number 2. A name that the file system would refuse as too long loses
// characters at the end of its stem; the extension and the number stay. Empty when no such name
// fits.
QString numberedName(const QString &name, int number)
{
    const int dot = name.lastIndexOf('.');
    const int stemEnd = dot < 0 ? name.size() : dot;
    const QString tail =
        (number == 0 ? QString() : QString("(%1)").arg(number)) + name.mid(stemEnd);
    if (encodedSize(tail) > longestNameBytes)
        return {};
    const QString stem = fittedStem(name.left(stemEnd), tail);
    return stem.isEmpty() && stemEnd > 0 ? QString() : stem + tail;
}

bool isTaken(const QString &path)
{
    const QFileInfo file(path);
    return file.exists() || file.isSymLink();
}

// A copy into Downloads takes its name only once it is whole, so two copies of one name under way
// at once would both count on the same free name. Each claims its name when it starts, and the
// others pass over the names claimed, so that copies asked for together are numbered in the order
// asked. Another process may still take a name first; the copy then moves on.
class NameClaim
{
public:
    NameClaim(const QString &folder, const QString &name)
        : m_folder(folder + '/')
        , m_name(name)
    {
        const QMutexLocker locker(&mutex());
        for (; m_number <= highestNumber; ++m_number) {
            m_fileName = numberedName(m_name, m_number);
            const QString path = m_folder + m_fileName;
            if (!m_fileName.isEmpty() && !isTaken(path) && !claimed().contains(path)) {
                claim();
                return;
            }
        }
        m_fileName.clear();
    }

    ~NameClaim()
    {
        const QMutexLocker locker(&mutex());
        release();
    }

    // Empty when no name is left.
    QString fileName() const { return m_fileName; }
    int number() const { return m_number; }

    // To the next name that no other copy of this process has claimed.
    void moveOn()
    {
        const QMutexLocker locker(&mutex());
        release();
        while (++m_number <= highestNumber) {
            m_fileName = numberedName(m_name, m_number);
            if (m_fileName.isEmpty())
                break;
            if (!claimed().contains(m_folder + m_fileName)) {
                claim();
                return;
            }
        }
        m_fileName.clear();
    }

private:
    Q_DISABLE_COPY_MOVE(NameClaim)

    static QMutex &mutex()
    {
        static QMutex mutex;
        return mutex;
    }

    static QSet<QString> &claimed()
    {
        static QSet<QString> paths;
        return paths;
    }

    void claim() { claimed().insert(m_folder + m_fileName); }

    void release()
    {
        if (!m_fileName.isEmpty())
            claimed().remove(m_folder + m_fileName);
    }

    const QString m_folder;
    const QString m_name;
    int m_number = 0;
    QString m_fileName;
};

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
    desktop::makeFoldersOthersCannotWrite(folder);
    return folder;
}

namespace {

// A copy that has been asked for: its checks made and its name claimed, where it was asked for, so
// that copies asked for in a row are numbered in that order whichever thread then makes them.
struct PlannedCopy
{
    QString source;
    QString fileName;
    QString folder;
    // Null where the copy is not to be made; `copy` then says why.
    std::unique_ptr<NameClaim> claim;
    DownloadsCopy copy;
};

DownloadsCopy failedCopy(DownloadsCopy copy, const QString &fileName, const QString &problem)
{
    copy.problem = problem;
    LOG_PLAIN("the copy of %1 into Downloads failed: %2", fileName, problem);
    return copy;
}

PlannedCopy planCopy(const QString &source, const QString &fileName)
{
    PlannedCopy plan{source, fileName, {}, {}, {}};
    const QString name = plainFileName(fileName);
    if (name.isEmpty() || source.isEmpty())
        return plan;
    if (numberedName(name, 0).isEmpty()) {
        plan.copy = failedCopy(plan.copy, fileName,
                               QString("the name cannot be shortened to the %1 bytes that a file "
                                       "system takes and keep a character of its own")
                                   .arg(longestNameBytes));
        return plan;
    }
    plan.folder = downloadsFolder();
    plan.claim = std::make_unique<NameClaim>(plan.folder, name);
    return plan;
}

DownloadsCopy makeCopy(PlannedCopy &plan)
{
    DownloadsCopy copy = plan.copy;
    if (!plan.claim)
        return copy;
    NameClaim &claim = *plan.claim;
    const QString &folder = plan.folder;
    const auto failed = [&](const QString &problem) {
        return failedCopy(copy, plan.fileName, problem);
    };
    copy.path = folder + '/' + claim.fileName();
    copy.namesTried = claim.number() + 1;
    desktop::UnnamedFile file(folder);
    if (!file.copyFrom(plan.source))
        return failed(file.problem());
    for (; !claim.fileName().isEmpty(); claim.moveOn()) {
        copy.path = folder + '/' + claim.fileName();
        copy.namesTried = claim.number() + 1;
        const desktop::UnnamedFile::Naming naming = file.name(claim.fileName());
        if (naming == desktop::UnnamedFile::Failed)
            return failed(file.problem());
        if (naming == desktop::UnnamedFile::Named) {
            copy.succeeded = true;
            return copy;
        }
    }
    return failed("no free name is left for it");
}

} // namespace

DownloadsCopy copyToDownloads(const QString &source, const QString &fileName)
{
    PlannedCopy plan = planCopy(source, fileName);
    return makeCopy(plan);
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
    // The name is taken here, in the order asked; the bytes move on the pool.
    auto plan = std::make_shared<PlannedCopy>(planCopy(source, fileName));
    watcher->setFuture(QtConcurrent::run([plan] { return makeCopy(*plan); }));
}

} // namespace KNuvShare
