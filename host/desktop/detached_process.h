#pragma once

#include <QStringList>

namespace desktop {

// Starts a program in a session of its own, with its standard streams on the null device, and lets
// it outlive us. Returns false when it could not be started. Safe in a process with threads: none
// of our code runs in the child before the program does.
bool startDetached(const QString &program, const QStringList &arguments,
                   const QString &workingDirectory = {}, qint64 *processId = nullptr);

} // namespace desktop
