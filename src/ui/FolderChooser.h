#pragma once
// Choosing a folder in a dialog with a tree of folders and, on request, a status line that shows the
// highlighted path after "Auswahl: ", compacted to the line's width. The system's code asks through
// the current FolderChooser: a Qt dialog in the GUI host, a scripted one in tests and headless runs.

#include <QString>

namespace ui {

struct FolderRequest {
    QString title; // the text above the tree
    QString startFolder; // highlighted when the dialog opens
    qint32 owner = 0; // the owner window's handle
    bool statusLine = false;
    QString rootFolder; // the top of the tree; "" for the whole file system
    bool newDialogStyle = false;
    bool includeFiles = false;
};

// The text before the highlighted path in the status line.
inline constexpr const char* FolderStatusPrefix = "Auswahl: ";

class FolderChooser {
public:
    virtual ~FolderChooser() = default;
    // The chosen path, or "" when the user cancels.
    virtual QString browse(const FolderRequest& request) = 0;
};

// The chooser the system's code uses; never null (a scripted one that cancels until a host sets another).
FolderChooser& folderChooser();
void setFolderChooser(FolderChooser* chooser); // null restores the built-in scripted one

} // namespace ui
