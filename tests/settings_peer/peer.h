#pragma once

#include "support/fixture.h"

#include <QProcess>

// Runs the program of this folder for as long as the object lives.
class SettingsPeer
{
public:
    SettingsPeer() { m_process.start(programPath("settings_peer"), QStringList()); }

    ~SettingsPeer()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished();
    }

    void send(const QString &command)
    {
        m_process.write(command.toUtf8() + '\n');
        m_process.waitForBytesWritten();
    }

    QString answer()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead())
                return "no answer";
        }
        return m_process.readLine().trimmed();
    }

    QString ask(const QString &command)
    {
        send(command);
        return answer();
    }

    qint64 processId() const { return m_process.processId(); }

    // Whether it ends, of itself, within the time that a test waits for a condition.
    bool ends() { return m_process.waitForFinished(30000); }

    // Ends it at once, wherever it is, and waits for it.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};
