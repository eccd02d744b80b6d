#include "desktop/termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace desktop {
namespace {

constexpr int quittingSignals[] = {SIGTERM, SIGINT, SIGHUP};

int wakeDescriptors[2] = {-1, -1};

// A signal handler may do almost nothing: it only wakes the event loop, which does the rest.
void wakeEventLoop(int)
{
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(wakeDescriptors[1], &byte, 1);
}

} // namespace

void catchTermination()
{
    if (wakeDescriptors[0] >= 0 || ::pipe2(wakeDescriptors, O_CLOEXEC | O_NONBLOCK) != 0)
        return;

    struct sigaction action = {};
    action.sa_handler = wakeEventLoop;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int number : quittingSignals)
        ::sigaction(number, &action, nullptr);
}

void quitOnTermination()
{
    catchTermination();
    if (wakeDescriptors[0] < 0)
        return;

    // A byte that is already in the pipe wakes the notifier as soon as the event loop runs.
    auto *notifier = new QSocketNotifier(wakeDescriptors[0], QSocketNotifier::Read,
                                         QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        while (::read(wakeDescriptors[0], bytes, sizeof bytes) > 0) {}
        // A second signal while the first is being handled asks for nothing more.
        QCoreApplication::exit(0);
    });
}

} // namespace desktop
