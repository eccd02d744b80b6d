#pragma once

#include "core/log.h"
#include "share/windows/window_context.h"

#include <QDialog>

// A collaborator's log line, under the name of the window that it works for.
inline void logForWindow(ShareWindowContext &window, const char *function, const QString &message)
{
    const QString className = window.dialog()->metaObject()->className();
    KCloudModuleUtil::writeLogLine(KCloudModuleUtil::shareLogTag, className + "::" + function,
                                   message);
}
