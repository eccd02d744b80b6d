#include "ozmlite/app/logger.h"

#include <pelo/log_writer.h>

// The module logs a few dozen lines for each window that it opens, so the line is formatted and
// written by the log's own thread.
void KxLoggerLite::writeInfo(const QString &moduleName, const QString &text)
{
    pelo::profile::logWriter::add(moduleName, text, pelo::profile::logWriter::WhenLost::Dropped);
}

void KxLoggerLite::writeInfo(const QString &moduleName, std::function<QString()> text)
{
    pelo::profile::logWriter::add(moduleName, std::move(text),
                                  pelo::profile::logWriter::WhenLost::Dropped);
}
