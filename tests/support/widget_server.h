#pragma once

#include <QString>

// The widget server of the test's profile, as the operating system sees it.
namespace widgetServer {

QString socketPath();
// Counts also those whose socket file has been replaced.
int listenerCount();
// The process that a new client reaches; 0 when there is none.
qint64 pid();

} // namespace widgetServer
