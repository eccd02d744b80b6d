#include "support/crowd.h"

#include "support/fixture.h"
#include "support/second_account.h"

#include <QDeadlineTimer>

#include <signal.h>

Crowd::Crowd(const QStringList &arguments, const SecondAccount *account)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString program = programPath("crowd");
    if (account)
        m_process.start(account->program(), account->arguments(program, arguments));
    else
        // A session of its own keeps a paused crowd out of the test's process group, which the
        // kernel hangs up once it is orphaned while one of its processes is stopped.
        m_process.start("setsid",
                        QStringList{"setpriv", "--pdeathsig", "KILL", program} + arguments);
}

Crowd::~Crowd()
{
    finish();
}

QByteArray Crowd::finish()
{
    resume();
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(2000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
    const QList<QByteArray> lines = m_process.readAllStandardOutput().trimmed().split('\n');
    return lines.last().trimmed();
}

QByteArray Crowd::started(int limitMs)
{
    const QDeadlineTimer deadline(limitMs);
    while (!m_process.canReadLine() && !deadline.hasExpired()
           && m_process.state() != QProcess::NotRunning)
        m_process.waitForReadyRead(int(deadline.remainingTime()));
    return m_process.readLine().trimmed();
}

void Crowd::pause()
{
    ASSERT_GT(m_process.processId(), 0);
    suspendProcess(m_process.processId());
}

void Crowd::resume()
{
    if (m_process.state() == QProcess::Running)
        ::kill(pid_t(m_process.processId()), SIGCONT);
}
