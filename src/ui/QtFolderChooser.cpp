/*
 * Runs a modal FolderChooserDialog over the active window, returning the highlighted path on OK
 * and an empty string otherwise.
 */
#include "ui/QtFolderChooser.h"

#include "ui/FolderChooserDialog.h"

#include <QApplication>

namespace ui {

QString QtFolderChooser::browse(const FolderRequest& request)
{
    FolderChooserDialog dialog(request, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted ? dialog.highlightedPath() : QString();
}

} // namespace ui
