#include "ozmlite/app/logger.h"

#include <pelo/profile.h>

#include <QCoreApplication>
#include <QDateTime>

void KxLoggerLite::writeInfo(const QString &moduleName, const QString &text)
{
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    pelo::profile::appendRecord("log",
                                {{"time", now},
                                 {"pid", QCoreApplication::applicationPid()},
                                 {"module", moduleName},
                                 {"text", text}});
}
