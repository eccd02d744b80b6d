#pragma once

#include <QStringList>
#include <QVariantMap>

// The suffixes that each application of the suite opens, from the user's cloud settings.
QStringList writerOpenTypes();
QStringList spreadsheetOpenTypes();
QStringList presentationOpenTypes();
QStringList pdfOpenTypes();

// Opens the cloud file {"fileId", "fileName", "from"} in the application for its type. Returns
// whether the suite's launcher was started.
bool openCloudFileInApp(const QVariantMap &file);
