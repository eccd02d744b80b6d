// nuvhost stands in for a process of the suite: it loads the module and asks it for windows.

#include "shell/command_line.h"
#include "shell/host_session.h"
#include "shell/output.h"
#include "shell/serve_command.h"
#include "shell/show_command.h"
#include "shell/unattended_share.h"

#include <desktop/display.h>
#include <desktop/termination.h>
#include <ozmlite/web/stand_in_host.h>

#include <QApplication>

namespace {

enum ExitCode { Failure = 1, BadArguments = 2 };

int fail(ExitCode code, const QString &problem)
{
    shell::printProblem(problem);
    return code;
}

} // namespace

int main(int argc, char **argv)
{
    desktop::catchTermination();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromUtf8(argv[i]));

    shell::Invocation invocation;
    if (const QString problem = shell::parseCommandLine(arguments, invocation); !problem.isEmpty())
        return fail(BadArguments, problem);
    if (invocation.action == shell::Invocation::Help) {
        shell::printLine(shell::usage().toUtf8());
        return 0;
    }
    if (const QString problem = knuvhost::prepare(invocation.profile); !problem.isEmpty())
        return fail(Failure, problem);
    // Without a display, Qt would print lines of its own and abort.
    if (const QString problem = desktop::displayProblem(); !problem.isEmpty())
        return fail(Failure, problem);

    // The arguments are ours alone: neither Qt nor the browser engine gets to read them.
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    desktop::quitOnTermination();

    shell::HostSession session;
    if (const QString problem = session.start(invocation.callerType); !problem.isEmpty())
        return fail(Failure, problem);

    if (invocation.action == shell::Invocation::Serve)
        return shell::ServeCommand(session.proxy()).run();
    if (invocation.action == shell::Invocation::ShareUnattended)
        return shell::UnattendedShare(session.proxy(), invocation.request, invocation.picturePath)
            .run();
    return shell::ShowCommand(session.proxy(), invocation.request).run();
}
