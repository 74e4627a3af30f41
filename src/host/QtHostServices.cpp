/*
 * Installs the host's Qt services into the global hooks of ui and suite for the object's lifetime;
 * the destructor clears each hook in reverse order.
 */
#include "host/QtHostServices.h"

#include "ui/PopupMenu.h"

namespace host {

QtHostServices::QtHostServices()
{
    ui::setMessageBox(&m_boxes);
    ui::setProgressWindow(&m_progress);
    suite::setSuiteUi(&m_dialogs);
    ui::setFormUi(&m_forms);
    ui::setFolderChooser(&m_folders);
    ui::setPopupMenuFactory([] { return std::make_shared<ui::QtPopupMenu>(); });
}

QtHostServices::~QtHostServices()
{
    ui::setPopupMenuFactory({});
    ui::setFolderChooser(nullptr);
    ui::setFormUi(nullptr);
    suite::setSuiteUi(nullptr);
    ui::setProgressWindow(nullptr);
    ui::setMessageBox(nullptr);
}

} // namespace host
