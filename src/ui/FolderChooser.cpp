/*
 * Keeps the chooser a host set, and answers with a scripted one of its own while none is set.
 */
#include "ui/FolderChooser.h"

#include "ui/ScriptedFolderChooser.h"

namespace ui {

namespace {
FolderChooser* g_chooser = nullptr;
}

FolderChooser& folderChooser()
{
    static ScriptedFolderChooser cancelling;
    return g_chooser ? *g_chooser : cancelling;
}

void setFolderChooser(FolderChooser* chooser)
{
    g_chooser = chooser;
}

} // namespace ui
