// host_order_peer late|refused PROFILE: a host that calls the stand-in host out of order. "late"
// makes the application object before it prepares; "refused" goes on to start after a preparation
// that refused. It prints "prepare: ANSWER" and "start: ANSWER", and how long start took.

#include <ozmlite/web/stand_in_host.h>

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>

namespace {

void print(const char *call, const QString &answer)
{
    std::printf("%s: %s\n", call, qUtf8Printable(answer));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const bool late = qstrcmp(argv[1], "late") == 0;
    const QString profile = QString::fromLocal8Bit(argv[2]);
    std::unique_ptr<QApplication> application;
    if (late)
        application = std::make_unique<QApplication>(argc, argv);
    print("prepare", knuvhost::prepare(profile));
    if (!application)
        application = std::make_unique<QApplication>(argc, argv);
    QElapsedTimer started;
    started.start();
    print("start", knuvhost::start());
    std::printf("startMs: %lld\n", started.elapsed());
    return 0;
}
