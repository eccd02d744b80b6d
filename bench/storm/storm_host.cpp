#include "storm_host.h"

#include "storm.h"

#include <pelo/profile.h>

#include <QCoreApplication>
#include <QJsonDocument>

#include <csignal>

StormHost::StormHost(const QString &callerType, int generation)
    : m_callerType(callerType)
    , m_generation(generation)
{
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &StormHost::readEvents);
    m_process.setStandardErrorFile(pelo::profile::path("storm-errors.log"), QIODevice::Append);
    // The death signal ends even a frozen host when the storm itself is killed. A session of its
    // own keeps a frozen host out of the storm's process group, which the kernel hangs up, with
    // every process in it, once the group is orphaned while one of them is stopped.
    m_process.start("setsid",
                    {"setpriv", "--pdeathsig", "KILL", stormProgram("nuvhost"), "--caller",
                     callerType, "serve"});
}

StormHost::~StormHost()
{
    if (isRunning())
        kill();
}

void StormHost::send(const QJsonObject &command)
{
    if (command["op"] == "show")
        ++m_windowsAsked;
    if (command["op"] == "exists")
        m_lastExists = -1;
    m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
}

void StormHost::freeze()
{
    if (pid() > 0)
        ::kill(pid_t(pid()), SIGSTOP);
    m_frozen = true;
}

void StormHost::thaw()
{
    if (pid() > 0)
        ::kill(pid_t(pid()), SIGCONT);
    m_frozen = false;
}

void StormHost::kill()
{
    m_process.kill();
    m_process.waitForFinished(10000);
    m_frozen = false;
}

bool StormHost::finish(int limitMs)
{
    thaw();
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(limitMs)) {
        kill();
        return false;
    }
    return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

void StormHost::readEvents()
{
    while (m_process.canReadLine()) {
        const QJsonObject event = QJsonDocument::fromJson(m_process.readLine()).object();
        const QString name = event["event"].toString();
        if (name == "ready") {
            m_ready = true;
        } else if (name == "shown") {
            m_requests.insert(event["id"].toString());
        } else if (name == "closed") {
            ++m_results[event["id"].toString()];
            m_emptyResults += event["result"].toObject().isEmpty() ? 1 : 0;
            m_lastResultAt = stormClock().elapsed();
        } else if (name == "exists") {
            m_lastExists = event["value"].toBool() ? 1 : 0;
        } else if (name == "error") {
            ++m_errors;
        }
    }
}
