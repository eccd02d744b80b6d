#pragma once

#include <QString>

#include <functional>

// Appends {"time", "pid", "module", "text"} to the profile's journal "log", from any thread, as
// pelo/log_writer.h says.
class KxLoggerLite
{
public:
    static void writeInfo(const QString &moduleName, const QString &text);
    // The text is put together on the log's own thread, in the line's place among the others: the
    // function may hold values only, such as strings and JSON objects.
    static void writeInfo(const QString &moduleName, std::function<QString()> text);
};
