#pragma once

#include "shell/request.h"

namespace shell {

struct Invocation
{
    enum Action { Show, ShareUnattended, Serve, Help };

    Action action = Show;
    QString profile;
    QString callerType;
    // For Show, which stands for every command that opens one window.
    Request request;
    // For ShareUnattended, which also has a request.
    QString picturePath;
};

// `arguments` are those after the program's name. Returns what is wrong with them, or nothing.
[[nodiscard]] QString parseCommandLine(const QStringList &arguments, Invocation &invocation);

QString usage();

} // namespace shell
