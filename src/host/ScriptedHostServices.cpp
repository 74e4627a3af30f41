/*
 * Installs the scripted popup-menu factory and a repeating timer for the object's lifetime. Each
 * tick closes whatever modal window is active and records its title. The destructor sets the
 * factory back to an empty one.
 */
#include "host/ScriptedHostServices.h"

#include "core/Globals.h"
#include "ui/PopupMenu.h"

#include <QApplication>
#include <QDialog>

namespace host {

ScriptedHostServices::ScriptedHostServices()
{
    ui::setPopupMenuFactory([] { return std::make_shared<ui::ScriptedPopupMenu>(); });
    connect(&m_modalWatch, &QTimer::timeout, this, &ScriptedHostServices::closeModalWindow);
    m_modalWatch.start(ModalWatchInterval);
}

ScriptedHostServices::~ScriptedHostServices()
{
    ui::setPopupMenuFactory({});
}

std::shared_ptr<ui::ScriptedPopupMenu> ScriptedHostServices::sheetPopup() const
{
    return std::dynamic_pointer_cast<ui::ScriptedPopupMenu>(core::goPopupMenu);
}

void ScriptedHostServices::closeModalWindow()
{
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        return;
    m_closedWindows << window->windowTitle();
    // A QDialog is rejected so that a pending exec() returns; any other modal widget is simply
    // closed.
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

} // namespace host
