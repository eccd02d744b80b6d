/*
 * Shows a modal chooser for files or folders, set up from string options, and returns the chosen
 * paths. The filter option is first rewritten into Qt's format, and choosing several folders
 * relies on changing the views inside Qt's own dialog.
 */
#include "file_dialog.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QPointer>

namespace ozmlite {
namespace {

// A label has its own details in brackets. Patterns are separated by ";".
QStringList nameFilters(const QString &filters)
{
    const QStringList parts = filters.split('|');
    QStringList result;
    // Labels and patterns alternate, and a last label without patterns is dropped. "Images
    // (png)|*.png;*.jpg" becomes "Images (*.png *.jpg)".
    for (int index = 0; index + 1 < parts.size(); index += 2) {
        const QString label = parts[index].section('(', 0, 0).trimmed();
        const QString patterns = QString(parts[index + 1]).replace("*.*", "*").replace(';', ' ');
        result << QString("%1 (%2)").arg(label, patterns.simplified());
    }
    return result;
}

// Qt offers no mode for this, but its own dialog returns whatever its views have selected.
void allowSeveralFolders(QFileDialog *dialog)
{
    for (const char *name : {"listView", "treeView"}) {
        // These are the object names of the views in Qt's own dialog, so the native dialog must be
        // switched off before this is called.
        if (auto *view = dialog->findChild<QAbstractItemView *>(name))
            view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
}

} // namespace

QStringList showFileDialog(QWidget *parent, const QMap<QString, QString> &options)
{
    const bool folders = options["IsOpenDirDialog"] == "1";
    const bool several = options["AllowMultiSel"] == "1";
    const QString initialDir = options["InitialDir"];

    // The dialog runs a nested event loop, in which the parent can be destroyed and take the
    // dialog with it. The QPointer then becomes null, which is checked before the selection is
    // read.
    const QPointer<QFileDialog> dialog = new QFileDialog(
        parent, options["Title"], initialDir.isEmpty() ? QDir::homePath() : initialDir);
    dialog->setOption(QFileDialog::DontUseNativeDialog, folders && several);
    if (folders) {
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        if (several)
            allowSeveralFolders(dialog);
    } else {
        dialog->setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        const QStringList filters = nameFilters(options["Filters"]);
        dialog->setOption(QFileDialog::HideNameFilterDetails);
        dialog->setNameFilters(filters);
        // Index "1" selects the first filter. A missing or excessive index yields an empty string
        // from value() instead of reading outside the list.
        dialog->selectNameFilter(filters.value(options["Index"].toInt() - 1));
    }
    dialog->setLabelText(QFileDialog::Accept, options["ConfirmButton"]);

    const bool accepted = dialog->exec() == QDialog::Accepted;
    QStringList paths = accepted && dialog ? dialog->selectedFiles() : QStringList();
    delete dialog;
    if (options["AllowSelRoot"] == "0")
        paths.removeAll(QDir::rootPath());
    return paths;
}

} // namespace ozmlite
