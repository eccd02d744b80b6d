#include "support/host_process.h"

#include "support/fixture.h"

#include <QDir>
#include <QJsonDocument>

#include <csignal>

namespace {

constexpr int exitLimitMs = 60000;

// The resource folder is found from the real place of libpelo, and only programs that really lie
// beside that are started. So other resources need copies of both, among links to the rest.
QString privateInstallation()
{
    return pelo::profile::path("installation");
}

void copyEntries(const QString &folder, const QString &pattern)
{
    const QDir built(programPath("../" + folder));
    const QDir target(privateInstallation() + '/' + folder);
    target.mkpath(".");
    for (const QString &name : built.entryList({pattern})) {
        if (name != "nuvbench")
            QFile::copy(built.filePath(name), target.filePath(name));
    }
}

void linkMissingEntries(const QString &folder)
{
    const QDir built(programPath("../" + folder));
    const QDir target(privateInstallation() + '/' + folder);
    target.mkpath(".");
    for (const QString &name : built.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        QFile::link(built.filePath(name), target.filePath(name));
}

QString hostProgram()
{
    const QString copy = privateInstallation() + "/bin/nuvhost";
    return QFile::exists(copy) ? copy : programPath("nuvhost");
}

} // namespace

HostProcess::HostProcess(const QString &callerType, Start start, Errors errors)
{
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process,
                     [this] { readEvents(); });
    if (errors == ForwardErrors)
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The death signal ends even a suspended process when the test crashes. A session of its own
    // keeps a suspended process out of the test's process group, which the kernel hangs up, with
    // every process in it, once the group is orphaned while one of them is stopped.
    m_process.start(
        "setsid",
        {"setpriv", "--pdeathsig", "KILL", hostProgram(), "--caller", callerType, "serve"});
    if (start == WaitUntilReady)
        takeEvent("ready");
}

HostProcess::~HostProcess()
{
    if (m_process.state() != QProcess::NotRunning)
        finish();
}

void HostProcess::installRules(const QByteArray &rules)
{
    const QString resources = "share/knuvcloudmodule";
    writeFile(privateInstallation() + '/' + resources + "/nuvcloudwidgets.ini", rules);
    copyEntries("bin", "nuv*");
    copyEntries("lib", "libpelo.so*");
    for (const QString &folder : QStringList{resources, "share", "lib"})
        linkMissingEntries(folder);
}

void HostProcess::send(const QJsonObject &command)
{
    m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
}

QJsonObject HostProcess::takeEvent(const QString &name)
{
    const auto find = [&] {
        return std::find_if(m_events.begin(), m_events.end(),
                            [&](const QJsonObject &event) { return event["event"] == name; });
    };
    const auto settled = [&] {
        return find() != m_events.end() || m_process.state() == QProcess::NotRunning;
    };
    if (!waitUntil(settled, exitLimitMs) || find() == m_events.end()) {
        ADD_FAILURE() << "nuvhost sent no event " << name.toStdString() << ending().toStdString();
        return {};
    }
    return m_events.takeAt(int(find() - m_events.begin()));
}

QList<QJsonObject> HostProcess::takeEvents(const QString &name)
{
    QList<QJsonObject> taken;
    for (const QJsonObject &event : std::exchange(m_events, {}))
        (event["event"] == name ? taken : m_events).append(event);
    return taken;
}

QString HostProcess::show(QJsonObject request)
{
    request.insert("op", "show");
    send(request);
    return takeEvent("shown")["id"].toString();
}

bool HostProcess::exists(int type, bool remote)
{
    send({{"op", "exists"}, {"type", type}, {"remote", remote}});
    return takeEvent("exists")["value"].toBool();
}

QList<QJsonObject> HostProcess::closeOwnWindows()
{
    send({{"op", "closeAll"}});
    // Commands run in order, so this answer comes after the last "closed".
    exists(1, false);
    return takeEvents("closed");
}

void HostProcess::finish()
{
    resume();
    m_process.closeWriteChannel();
    expectCleanExit();
}

void HostProcess::terminate()
{
    resume();
    sendSignal(SIGTERM);
    expectCleanExit();
}

void HostProcess::expectCleanExit()
{
    if (!waitUntil([this] { return m_process.state() == QProcess::NotRunning; }, exitLimitMs))
        kill();
    EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_process.exitCode(), 0);
}

QByteArray HostProcess::errors()
{
    return m_process.readAllStandardError();
}

void HostProcess::kill()
{
    m_process.kill();
    m_process.waitForFinished(exitLimitMs);
}

void HostProcess::suspend()
{
    suspendProcess(pid());
}

void HostProcess::resume()
{
    sendSignal(SIGCONT);
}

void HostProcess::readEvents()
{
    while (m_process.canReadLine())
        m_events.append(json(m_process.readLine()));
}

// How the process ended, for a failure's message.
QString HostProcess::ending() const
{
    if (m_process.state() != QProcess::NotRunning)
        return {};
    if (m_process.exitStatus() == QProcess::CrashExit)
        return QString(": it was ended by signal %1").arg(m_process.exitCode());
    return QString(": it exited with %1").arg(m_process.exitCode());
}

void HostProcess::sendSignal(int number)
{
    // The id is 0 once the process has ended, and would then mean the whole process group.
    if (pid() > 0)
        ::kill(pid_t(pid()), number);
}
