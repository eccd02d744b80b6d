#include "pelo/process.h"

#include "pelo/dirs.h"
#include "pelo/profile.h"

#include <desktop/detached_process.h>
#include <desktop/file_manager.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QUrl>

namespace pelo {
namespace {

void noteCommand(const QString &program, const QStringList &arguments, bool started)
{
    profile::appendRecord("commands",
                          {{"program", program},
                           {"arguments", QJsonArray::fromStringList(arguments)},
                           {"started", started}});
}

} // namespace

namespace ksafe {

bool KProcess::StartDetach(const QString &program, const QStringList &arguments,
                           const QString &workingDirectory, qint64 *processId)
{
    const bool started = checkApplicationSafe(program)
        && desktop::startDetached(program, arguments, workingDirectory, processId);
    noteCommand(program, arguments, started);
    return started;
}

bool KProcess::checkApplicationSafe(const QString &path)
{
    const QFileInfo file(path);
    return file.isAbsolute() && file.isFile() && file.isExecutable()
        && file.canonicalFilePath().startsWith(dirs::program({}));
}

bool KProcess::checkUrl(const QString &url)
{
    const QUrl parsed(url);
    return parsed.isValid() && !parsed.host().isEmpty()
        && (parsed.scheme() == "http" || parsed.scheme() == "https");
}

bool exploreTo(const QString &path, bool)
{
    const QFileInfo target(path);
    const QString fileManager = profile::value("fileManager").toString();
    const QString folder = target.isDir() ? target.absoluteFilePath() : target.absolutePath();
    const bool started = target.exists() && !fileManager.isEmpty()
        && (desktop::showInFileManager(target.absoluteFilePath())
            || desktop::startDetached(fileManager, {folder}));
    noteCommand("fileManager", {path}, started);
    return target.exists() && (started || fileManager.isEmpty());
}

} // namespace ksafe

bool kunsafe::KShellExecuteExW(const QString &program, const QString &parameters)
{
    return ksafe::KProcess::StartDetach(program, QProcess::splitCommand(parameters));
}

} // namespace pelo
