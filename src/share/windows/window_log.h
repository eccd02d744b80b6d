#pragma once

#include "core/conversions.h"
#include "core/log.h"
#include "share/windows/window_context.h"

#include <QDialog>

inline QString windowFunction(ShareWindowContext &window, const char *function)
{
    return QString(window.dialog()->metaObject()->className()) + "::" + function;
}

// A collaborator's log line, under the name of the window that it works for.
inline void logForWindow(ShareWindowContext &window, const char *function, const QString &message)
{
    KCloudModuleUtil::writeLogLine(KCloudModuleUtil::shareLogTag, windowFunction(window, function),
                                   message);
}

// The same with the text of an object, which the log's own thread spells out.
inline void logForWindow(ShareWindowContext &window, const char *function,
                         const QJsonObject &message)
{
    KCloudModuleUtil::writeLogLineLater(
        KCloudModuleUtil::shareLogTag, windowFunction(window, function),
        [message] { return KCloudModuleUtil::jsonObjectToString(message); });
}
