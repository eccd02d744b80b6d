#pragma once

#include <QString>

// Classifies files and keys for the share dialog. Suffixes come without the dot and are compared
// ignoring case, unless noted. May be called from any thread.
namespace KNuvShare {

enum ComponentType : int {
    ComponentNone = -1,
    ComponentWriter,
    ComponentSpreadsheet,
    ComponentPresentation,
    ComponentPdf,
    ComponentOtl,
    ComponentDbt,
    ComponentTabulo,
    ComponentForm,
    ComponentPom,
    ComponentPof,
    ComponentKw,
    ComponentCsv,
    ComponentNuvsc,
};

// That of the running application of the suite.
ComponentType getComponentTypeByAppName();
// A suffix that several components open belongs to the first.
ComponentType getComponentTypeBySuffix(const QString &suffix);
// Empty for a component without an application.
QString getAppNameBySuffix(const QString &suffix);

// The component type decides only for an empty suffix.
bool isSupportedComponentFile(const QString &suffix, int componentType);
bool canConvertToOnlineDocument(int componentType, const QString &suffix);

bool isMediaSuffix(const QString &suffix);
// Case-sensitive.
bool isInstallPackageSuffix(const QString &suffix);
// Whether a link to such a file can grant more than reading. Case-sensitive.
bool isEditableSuffix(const QString &suffix);

// Whether share pages accept the key at the top level of their data. Case-sensitive.
bool isSharePageDataKey(const QString &key);

} // namespace KNuvShare
