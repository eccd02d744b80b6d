#pragma once

#include <QStringList>

namespace desktop {

// The absolute path of a program: a name without a "/" is looked up in the absolute folders of
// $PATH, never in the working folder; an absolute path stays as it is. Empty when there is none.
QString findProgram(const QString &program);

// Starts a program, found as findProgram() finds it, in a session of its own, with its standard
// streams on the null device, and lets it outlive us. It runs in the working folder given, else in
// the home folder, and has our environment but for $PATH, which keeps only the absolute folders
// that no other account can write to or have changed. Returns false when it could not be started.
// Safe in a process with threads: none of our code runs in the child before the program does.
bool startDetached(const QString &program, const QStringList &arguments,
                   const QString &workingDirectory = {}, qint64 *processId = nullptr);

} // namespace desktop
