#pragma once
// The services of the GUI host, installed for the object's lifetime: Qt message boxes, the Qt
// progress window, the suite's Qt dialogs, Qt windows for the forms of the suite and the add-in, the
// Qt folder chooser, Qt popup menus for the sheets, and the event pump and Esc key state of
// HostPlatform. The built-in ones return when it ends. Needs the QApplication.

#include "host/HostPlatform.h"
#include "suite/qt/QtSuiteUi.h"
#include "ui/QtFolderChooser.h"
#include "ui/QtFormUi.h"
#include "ui/QtMessageBox.h"
#include "ui/QtProgressWindow.h"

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
    ui::QtProgressWindow m_progress;
    suite::QtSuiteUi m_dialogs;
    ui::QtFormUi m_forms;
    ui::QtFolderChooser m_folders;
};

} // namespace host
