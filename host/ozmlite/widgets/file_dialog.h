#pragma once

#include <QMap>
#include <QStringList>

class QWidget;

namespace ozmlite {

// Lets the user choose local files or folders, and returns when they have. Empty when they cancel,
// or the parent is destroyed meanwhile. The dialog has no tabs, and reads only these options:
//   "Title", "ConfirmButton", "InitialDir"
//   "IsOpenDirDialog", "AllowMultiSel"   "1" for folders, and for several at once
//   "AllowSelRoot"                       "0" leaves the root folder out of the result
//   "Filters", "Index"                   "label|patterns|label|patterns", and one's place, from 1
QStringList showFileDialog(QWidget *parent, const QMap<QString, QString> &options);

} // namespace ozmlite
