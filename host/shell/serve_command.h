#pragma once

#include "shell/request.h"

#include <QDeadlineTimer>

#include <memory>
#include <mutex>
#include <thread>

namespace shell {

class ServeCommand;

// Where the reader thread hands its lines; the command leaves it when it ends.
struct Inbox
{
    std::mutex mutex;
    ServeCommand *command = nullptr;
};

// Carries out one JSON command for each line of standard input, until that ends, and prints what
// happens as events. docs/nuvhost.md lists both.
class ServeCommand : public QObject
{
public:
    explicit ServeCommand(Proxy &proxy);
    ~ServeCommand() override;

    // Runs the event loop, and returns the program's exit code.
    int run();

private:
    void waitForServer();
    void begin();
    // On a thread of its own, as standard input can only be read blocking.
    static void readInput(std::shared_ptr<Inbox> inbox);

    void execute(const QByteArray &line);
    void show(const Request &request, bool createOnly);
    void reportExistence(const Request &request);
    void quitIfDone();

    Proxy &m_proxy;
    QDeadlineTimer m_serverDeadline;
    std::shared_ptr<Inbox> m_inbox;
    std::thread m_reader;
    bool m_inputEnded = false;
    int m_openQuestions = 0;
    bool m_ending = false;
};

} // namespace shell
