#pragma once
// The folder chooser a person answers: a modal FolderChooserDialog.

#include "ui/FolderChooser.h"

namespace ui {

class QtFolderChooser : public FolderChooser {
public:
    QString browse(const FolderRequest& request) override;
};

} // namespace ui
