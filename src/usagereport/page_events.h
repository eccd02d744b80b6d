#pragma once

#include <QString>

// How the share dialog's web pages and its guide tip fare. Times are in milliseconds.
namespace ShareDataCollectEvents {

void reportShareFileOpen();
void reportShareFilePopupProcess(int loadTime, const QString &pageKind, const QString &process,
                                 const QString &result, const QString &error);
void reportShareFileClose(const QString &process, int leaveTime);

void reportShareFileGuideShow(const QString &appName);
void reportShareFileGuideClick(const QString &appName, const QString &clickOn);

} // namespace ShareDataCollectEvents
