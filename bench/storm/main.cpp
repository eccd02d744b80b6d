// nuvstorm [--hosts N] [--seconds S] [--faults none|freeze|kill] [--seed N] [--reuse]: see
// storm.h. Not a test: it runs for minutes, and its figures describe one run.

#include "storm.h"
#include "support/sandbox.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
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
        else if (const int faults = QStringList{"none", "freeze", "kill"}.indexOf(value);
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
