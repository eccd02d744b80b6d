#pragma once

#include <QString>

// Appends {"time", "pid", "module", "text"} to the profile's journal "log", from any thread, as
// pelo/log_writer.h says.
class KxLoggerLite
{
public:
    static void writeInfo(const QString &moduleName, const QString &text);
};
