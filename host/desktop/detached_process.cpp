#include "desktop/detached_process.h"

#include "desktop/ownership.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVector>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace desktop {
namespace {

// Holds what posix_spawn needs, all of it made before the child exists. A child of a process with
// threads that allocated memory between fork and exec could wait for ever for a lock that another
// thread held at the fork; with the sanitizers that happens.
class SpawnRequest
{
public:
    SpawnRequest(const QString &workingDirectory, QList<QByteArray> environment)
        : m_folder(QFile::encodeName(workingDirectory))
        , m_environmentTexts(std::move(environment))
    {
        for (QByteArray &text : m_environmentTexts)
            m_environment.append(text.data());
        m_environment.append(nullptr);
        posix_spawn_file_actions_init(&m_actions);
        posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&m_actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&m_actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addchdir_np(&m_actions, m_folder.constData());

        // Qt ignores SIGPIPE, and an ignored signal would stay ignored in the program.
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        sigset_t unblocked;
        sigemptyset(&unblocked);
        posix_spawnattr_init(&m_attributes);
        posix_spawnattr_setsigdefault(&m_attributes, &defaults);
        posix_spawnattr_setsigmask(&m_attributes, &unblocked);
        posix_spawnattr_setflags(
            &m_attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }

    ~SpawnRequest()
    {
        posix_spawnattr_destroy(&m_attributes);
        posix_spawn_file_actions_destroy(&m_actions);
    }

    SpawnRequest(const SpawnRequest &) = delete;
    SpawnRequest &operator=(const SpawnRequest &) = delete;

    // The error number, or 0.
    int spawn(pid_t *child, char *const *argv) const
    {
        return posix_spawn(child, argv[0], &m_actions, &m_attributes, argv, m_environment.data());
    }

private:
    QByteArray m_folder;
    QList<QByteArray> m_environmentTexts;
    QVector<char *> m_environment;
    posix_spawn_file_actions_t m_actions;
    posix_spawnattr_t m_attributes;
};

// What the C library searches where $PATH is not set.
constexpr char defaultPath[] = "/bin:/usr/bin";

constexpr char pathEntry[] = "PATH=";

bool isExecutableFile(const QString &path)
{
    const QFileInfo file(path);
    return file.isFile() && file.isExecutable();
}

QStringList searchFolders()
{
    return qEnvironmentVariable("PATH", defaultPath).split(':');
}

// A program looks its own helpers up on $PATH, where an empty or relative entry stands for the
// working folder: it gets only the folders into which no other account can have put a program.
// An empty $PATH would stand for the working folder too.
QByteArray childSearchPath()
{
    QStringList kept;
    for (const QString &folder : searchFolders()) {
        if (QDir::isAbsolutePath(folder) && !kept.contains(folder) && isBeyondOthersReach(folder))
            kept.append(folder);
    }
    return QFile::encodeName(kept.isEmpty() ? QString(defaultPath) : kept.join(':'));
}

// Ours, with that $PATH.
QList<QByteArray> childEnvironment()
{
    QList<QByteArray> result;
    for (char **entry = environ; *entry; ++entry) {
        if (std::strncmp(*entry, pathEntry, sizeof pathEntry - 1) != 0)
            result.append(*entry);
    }
    result.append(pathEntry + childSearchPath());
    return result;
}

// The home folder, which is the user's own; the working folder that we were given may be the
// temporary folder, or one that another account chose for us.
QString childWorkingFolder(const QString &requested)
{
    if (!requested.isEmpty())
        return requested;
    const QString home = QDir::homePath();
    return QFileInfo(home).isDir() ? home : QDir::rootPath();
}

} // namespace

QString findProgram(const QString &program)
{
    if (program.contains('/'))
        return QDir::isAbsolutePath(program) ? program : QString();
    if (program.isEmpty())
        return {};

    // posix_spawnp would take an empty or relative entry of $PATH, as the shell does, for the
    // working folder, which may be a shared one such as the temporary folder or Downloads.
    for (const QString &folder : searchFolders()) {
        if (!QDir::isAbsolutePath(folder))
            continue;
        const QString candidate = QDir(folder).filePath(program);
        if (isExecutableFile(candidate))
            return candidate;
    }
    return {};
}

bool startDetached(const QString &program, const QStringList &arguments,
                   const QString &workingDirectory, qint64 *processId)
{
    const QString path = findProgram(program);
    if (path.isEmpty())
        return false;
    QList<QByteArray> texts{QFile::encodeName(path)};
    for (const QString &argument : arguments)
        texts.append(argument.toLocal8Bit());
    QVector<char *> argv;
    for (QByteArray &text : texts)
        argv.append(text.data());
    argv.append(nullptr);

    pid_t child = 0;
    const SpawnRequest request(childWorkingFolder(workingDirectory), childEnvironment());
    if (request.spawn(&child, argv.data()) != 0)
        return false;
    if (processId)
        *processId = child;

    // Nobody else waits for the child, which may end long before we do and must not stay a zombie.
    std::thread([child] {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {}
    }).detach();
    return true;
}

} // namespace desktop
