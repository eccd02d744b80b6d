// nuvstorm [--hosts N] [--seconds S] [--faults none|freeze|kill|grant-gap] [--seed N] [--reuse]:
// see storm.h. Not a test: it runs for minutes, and its figures describe one run.

#include "storm.h"
#include "support/sandbox.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr char usage[] =
    "usage: nuvstorm [--hosts N] [--seconds S] [--faults none|freeze|kill|grant-gap] [--seed N]\n"
    "                [--reuse]\n"
    "Hosts of one profile ask each other for windows while the storm strikes them; the report\n"
    "gives results and windows of each request. Exits 0 when it found nothing wrong.\n"
    "  --hosts N     hosts, at least 2 (6)\n"
    "  --seconds S   length of the storm (60)\n"
    "  --faults F    freeze or kill hosts, the server and the sync service; or grant-gap: kill or\n"
    "                stop the process that has just been granted a request (freeze)\n"
    "  --seed N      of the random choices (1)\n"
    "  --reuse       requests that may reuse a window of the same type\n";

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--help") == 0 || qstrcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
    }
    const Sandbox sandbox;
    const QCoreApplication application(argc, argv);

    Storm::Settings settings;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < arguments.size(); i += 2) {
        const QString &name = arguments[i];
        if (name == "--reuse") {
            settings.reuse = true;
            --i;
            continue;
        }
        const QString value = arguments.value(i + 1);
        bool valid = true;
        if (name == "--hosts")
            settings.hosts = value.toInt(&valid);
        else if (name == "--seconds")
            settings.seconds = value.toInt(&valid);
        else if (name == "--seed")
            settings.seed = value.toUInt(&valid);
        else if (const int faults =
                     QStringList{"none", "freeze", "kill", "grant-gap"}.indexOf(value);
                 name == "--faults" && faults >= 0)
            settings.faults = Storm::Faults(faults);
        else
            valid = false;
        if (!valid || settings.hosts < 2 || settings.seconds < 1) {
            std::fprintf(stderr, "nuvstorm: bad argument %s %s\n", qPrintable(name),
                         qPrintable(value));
            return 2;
        }
    }
    return Storm(settings).run();
}
