#pragma once

#include <QStringList>

// What the share panel offers.
namespace KNuvShare {

// The first answer holds for the process.
bool isSupportSendPhysicalFilePage();

// The kinds of export, such as "img" and "pdf". With none configured, one empty entry.
QStringList readSharePanelExportList();

} // namespace KNuvShare
