#include "pelo/process.h"

#include "pelo/dirs.h"
#include "pelo/profile.h"

#include <desktop/detached_process.h>
#include <desktop/file_manager.h>
#include <desktop/ownership.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QUrl>

namespace pelo {
namespace {

// The file manager is the user's choice in host.json, and may be a program of the system. A name
// without a folder is looked up on $PATH, never in the working folder. The whole way to it counts:
// a link that another account could have put in a folder on $PATH decides what runs as much as the
// program that it leads to.
bool startFileManager(const QString &fileManager, const QString &folder)
{
    const QString found = desktop::findProgram(fileManager);
    const QString program = QFileInfo(found).canonicalFilePath();
    if (program.isEmpty()) {
        profile::log("pelo", QString("the file manager %1 is not found").arg(fileManager));
        return false;
    }
    if (!ksafe::KProcess::checkApplicationSafe(program) && !desktop::isBeyondOthersReach(found)) {
        profile::log("pelo",
                     QString("the file manager %1 is not started: another account may have "
                             "changed it")
                         .arg(program));
        return false;
    }
    return desktop::startDetached(program, {folder});
}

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
            || startFileManager(fileManager, folder));
    noteCommand("fileManager", {path}, started);
    return target.exists() && (started || fileManager.isEmpty());
}

} // namespace ksafe

bool kunsafe::KShellExecuteExW(const QString &program, const QString &parameters)
{
    return ksafe::KProcess::StartDetach(program, QProcess::splitCommand(parameters));
}

} // namespace pelo
