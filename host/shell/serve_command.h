#pragma once

#include "shell/request.h"

#include <QDeadlineTimer>

#include <thread>

namespace shell {

// Carries out one JSON command for each line of standard input, until that ends, and prints what
// happens as events. docs/nuvhost.md lists both.
class ServeCommand : public QObject
{
public:
    explicit ServeCommand(Proxy &proxy);

    // Runs the event loop, and returns the program's exit code.
    int run();

private:
    void waitForServer();
    void begin();
    // On a thread of its own, as standard input can only be read blocking.
    void readInput();

    void execute(const QByteArray &line);
    void show(const Request &request, bool createOnly);
    void reportExistence(const Request &request);
    void quitIfDone();

    Proxy &m_proxy;
    QDeadlineTimer m_serverDeadline;
    std::thread m_reader;
    bool m_inputEnded = false;
    int m_openQuestions = 0;
};

} // namespace shell
