#pragma once

#include <QString>
#include <QVariant>

// Readers of the host's config center by project number and item key, for any thread.
namespace KCloudModuleUtil {

// With the edition switch "Quorrel" on, the first answer for a key holds for the process and may
// be what an earlier run mirrored. With it off, the edition switch named `key` answers, and the
// default is ignored.
QVariant cloudConfigValue(int projectId, const QString &key, const QVariant &defaultValue);
bool cloudConfigBool(int projectId, const QString &key, bool defaultValue);

// From the mirrored config center or from the local configuration, depending on the edition.
QVariant valueFromFpcCombOrOem(int projectId, const QString &key, const QVariant &defaultValue);

// These ask the client directly and search all modules of the project.
bool fpccombBoolValue(int projectId, const QString &key, bool defaultValue);
QString fpccombStringValue(int projectId, const QString &key, const QString &defaultValue);

// These ask the client directly and look at the project's first module only.
int fpccombIntValue(int projectId, const QString &key, int defaultValue);
bool fpccombGroupBoolValue(qint64 group, qint64 projectId, const QString &key, bool defaultValue);

// The item's translation when it has one, else its plain text.
QString fpccombI18nString(int projectId, const QString &key, const QString &defaultValue);

} // namespace KCloudModuleUtil
