#pragma once

#include <QProcess>

class SecondAccount;

// Many clients of a local server, or many ports held, in a process of their own (tests/crowd),
// as this account or as another. It ends with its object.
class Crowd
{
public:
    explicit Crowd(const QStringList &arguments, const SecondAccount *account = nullptr);
    ~Crowd();

    // Waits for the line that says it is under way, and returns it; empty where none came.
    QByteArray started(int limitMs = 30000);
    // Ends it where its time is not yet up, and returns its last line: for `idle`, "opened N".
    QByteArray finish();
    // Stops it where it is (SIGSTOP), of this account only: it keeps what it has open and opens
    // no more until resume().
    void pause();
    void resume();

private:
    QProcess m_process;
};
