#pragma once
// The services of the GUI host, installed for the object's lifetime: Qt message boxes, the suite's
// Qt dialogs, the Qt folder chooser, Qt popup menus for the sheets, and the event pump and Esc key
// state of HostPlatform. The built-in ones return when it ends. Needs the QApplication.

#include "host/HostPlatform.h"
#include "suite/qt/QtSuiteUi.h"
#include "ui/QtFolderChooser.h"
#include "ui/QtMessageBox.h"

namespace host {

class QtHostServices {
public:
    QtHostServices();
    ~QtHostServices();
    QtHostServices(const QtHostServices&) = delete;
    QtHostServices& operator=(const QtHostServices&) = delete;

private:
    HostPlatform m_platform;
    ui::QtMessageBox m_boxes;
    suite::QtSuiteUi m_dialogs;
    ui::QtFolderChooser m_folders;
};

} // namespace host
