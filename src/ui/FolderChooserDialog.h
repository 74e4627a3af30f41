#pragma once
// The folder dialog a person answers: a tree of the file system (folders, and files when asked), the
// request's title above it, and the status line with the highlighted path. Holds no logic beyond
// showing the highlighted path; QtFolderChooser runs it.

#include "ui/FolderChooser.h"

#include <QDialog>

class QFileSystemModel;
class QLabel;
class QTreeView;

namespace ui {

class FolderChooserDialog : public QDialog {
    Q_OBJECT
public:
    explicit FolderChooserDialog(const FolderRequest& request, QWidget* parent = nullptr);

    // Highlights a path of the tree.
    void highlight(const QString& path);
    // The highlighted path; "" when none.
    QString highlightedPath() const;
    // The status line's text: "Auswahl: " and the compacted path, "" when nothing is highlighted.
    QString statusText() const;

private:
    void updateStatus();

    QFileSystemModel* m_model;
    QTreeView* m_tree;
    QLabel* m_status;
};

} // namespace ui
