#pragma once

#include <QString>

// Kinds of files and cloud folders. May be called from any thread.
namespace KCloudModuleUtil {

// These two are case-sensitive.
bool isRadareSuffix(const QString &suffix);
bool isRegularDocumentSuffix(const QString &suffix);

bool isExportSupportedSuffix(const QString &suffix);
bool isPomPofSuffix(const QString &suffix);
bool isPdfFile(const QString &path);
bool isOnlineFile(const QString &path);

bool isTmpGroupType(const QString &groupType);
bool isNormalGroupType(const QString &groupType);

// "Label(patterns)|patterns" for each kind of file, joined by "|".
QString openFileDialogFilter();

} // namespace KCloudModuleUtil
