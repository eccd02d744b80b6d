#include "share/common/downloads_copy.h"

#include <QDir>
#include <QStandardPaths>

namespace KNuvShare {
namespace {

constexpr int highestNumber = 10000;

QString numberedName(const QString &name, int number)
{
    if (number == 0)
        return name;
    const int dot = name.lastIndexOf('.');
    return QString(name).insert(dot < 0 ? name.size() : dot, QString("(%1)").arg(number));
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

} // namespace KNuvShare
