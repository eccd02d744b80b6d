#pragma once

#include <ozmlite/app/fpccomb.h>

#include <QVariant>

// All projects are mirrored below this one prefix of the settings store.
inline constexpr char configMirrorPrefix[] = "duviduzez/plugins/cloudModule/";

// Both are empty when the host has no config center, or that has not delivered the project.
QVector<KFpccombModulePtr> readModules(qint64 group, qint64 projectId);
// The items of the first module.
QMap<QString, KFpccombItemPtr> readModuleItems(qint64 group, qint64 projectId);

// Invalid for a missing item or one of an unknown type.
QVariant configItemToVariant(const KFpccombItemPtr &item);

// Writes the values to the settings store, where they answer in later runs before the config
// center is ready.
void mirrorToSettingsStore(qint64 group, const QString &prefix, const QVariantMap &values);
