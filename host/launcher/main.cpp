// The suite's launcher. "/zephdesk" starts the sync service. Every other command line is meant for
// an office application, of which this host has none; whoever started us has put it in the journal.

#include <pelo/dirs.h>

#include <QCoreApplication>
#include <QProcess>

int main(int argc, char **argv)
{
    const QCoreApplication application(argc, argv);
    if (QCoreApplication::arguments().value(1) != "/zephdesk")
        return 0;

    // The service must not hold open the pipes of whoever reads our starter's output.
    QProcess service;
    service.setProgram(pelo::dirs::program("nuvsyncd"));
    service.setStandardInputFile(QProcess::nullDevice());
    service.setStandardOutputFile(QProcess::nullDevice());
    service.setStandardErrorFile(QProcess::nullDevice());
    return service.startDetached() ? 0 : 1;
}
