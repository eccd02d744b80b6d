/*
 * Starts a helper process in a session of its own, steers it by signals and follows its progress
 * through the lines it prints. The constructor waits for the line "ready", so a test can rely on
 * the process being up.
 */
#include "claimant.h"

#include "support/fixture.h"

#include <pelo/profile.h>

#include <QFile>
#include <QJsonDocument>

#include <csignal>

std::string logTail()
{
    QByteArray tail;
    for (const QJsonObject &record : pelo::profile::records("log"))
        tail += QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
    return tail.right(20000).toStdString();
}

Claimant::Claimant(Step step)
{
    // Beside the private installation's libraries, which find its rules.
    const QString program = pelo::profile::path("installation/bin/claimant_peer");
    QFile::copy(programPath("claimant_peer"), program);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A stopped process in a session of its own, as a suspended host is.
    QStringList arguments{"setpriv", "--pdeathsig", "KILL", program, "high"};
    if (step == BeforeItsClaim)
        arguments << "before-claim";
    // setsid and setpriv each replace themselves with the next program, so processId() is the
    // claimant's own.
    m_process.start("setsid", arguments);
    EXPECT_TRUE(waitUntil([this] { return lines().contains("ready"); }));
}

Claimant::~Claimant()
{
    resume();
    m_process.kill();
    m_process.waitForFinished();
}

bool Claimant::isStopped() const
{
    // The state is the third field, hence value(2).
    QFile stat(QString("/proc/%1/stat").arg(m_process.processId()));
    return stat.open(QIODevice::ReadOnly) && stat.readAll().split(' ').value(2) == "T";
}

bool Claimant::comesToStop()
{
    return waitUntil([this] { return isStopped(); });
}

void Claimant::resume()
{
    signal(SIGCONT);
}

void Claimant::kill()
{
    m_process.kill();
    m_process.waitForFinished();
}

QStringList Claimant::lines()
{
    // Output gathers in m_read, so each call returns every line since the start.
    m_read += QString::fromUtf8(m_process.readAllStandardOutput());
    return m_read.split('\n', Qt::SkipEmptyParts);
}

void Claimant::signal(int number)
{
    // Once the process has ended, its number may belong to another.
    if (m_process.state() == QProcess::Running)
        ::kill(pid_t(m_process.processId()), number);
}
