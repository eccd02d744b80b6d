#pragma once

#include "shell/request.h"

#include <QTimer>

namespace shell {

// Shows one window and prints its close result. It ends only when no window is left on screen,
// since a window may hand over to another as it closes.
class ShowCommand : public QObject
{
public:
    ShowCommand(Proxy &proxy, const Request &request);

    // Runs the event loop, and returns the program's exit code.
    int run();

private:
    void show();
    bool hostsRouter() const;
    void printResult(const QJsonObject &result);
    void checkWindows();

    Proxy &m_proxy;
    Request m_request;
    QTimer m_checkTimer;
    int m_absentChecks = 0;
    bool m_sawWindow = false;
    bool m_printed = false;
};

} // namespace shell
