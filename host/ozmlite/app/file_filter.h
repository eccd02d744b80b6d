#pragma once

#include <QObject>

// Tells which application of the suite opens a suffix, in any letter case and without the dot.
class KFileFilter : public QObject
{
public:
    enum AppType { Unknown = 0, Nuv = 1, Vyp = 2, Qz = 3, Pdf = 4, Flow = 5, Outline = 6 };

    // Null when the host has no file filter.
    static KFileFilter *instance();

    // "nuv", "vyp", "qz", "pdf", "flow", "otl", or empty.
    QString getAppTypeFromExt(const QString &suffix) const;
    AppType getAppTypeIdFromExt(const QString &suffix) const;
};

// Knows the file types that the cloud adds to the suite's own.
class KFileTypeService : public QObject
{
public:
    bool isOnlineDocumentType(const QString &suffix) const;
    // Empty when the type has no icon of its own.
    QString iconFilePath(const QString &suffix) const;
};

namespace ozmlite {

// "nuv", "vyp", "qz", "pdf", or empty.
QString getAppNameBySuffix(const QString &suffix);
// Whether the suffix is one of the application's own formats, rather than one it only imports.
bool isSupportedByApp(const QString &appName, const QString &suffix);

} // namespace ozmlite
