#pragma once
// The services of the headless host, installed for the object's lifetime: scripted message boxes,
// suite dialogs and forms (the suite's and the add-in's, answered from one queue by name) and folder
// chooser (answers queued by the script, every question recorded),
// scripted popup menus, and HostPlatform's event pump over the offscreen windows. A modal window
// that opens with nobody to answer it (a launcher dialog) is closed at once and recorded, so that a
// run never waits for a person. The built-in services return when it ends. Needs the QApplication.

#include "host/HostPlatform.h"
#include "suite/dialogs/ScriptedSuiteUi.h"
#include "ui/ScriptedFolderChooser.h"
#include "ui/ScriptedMessageBox.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>

namespace ui {
class ScriptedPopupMenu;
}

namespace host {

class ScriptedHostServices : public QObject {
public:
    // How often the event loop looks for a modal window, in milliseconds.
    static constexpr int ModalWatchInterval = 50;

    ScriptedHostServices();
    ~ScriptedHostServices() override;

    ui::ScriptedMessageBox& boxes() { return m_boxes; }
    // The suite's dialogs and the forms of the suite and the add-in.
    suite::ScriptedSuiteUi& dialogs() { return m_dialogs; }
    ui::ScriptedFolderChooser& folders() { return m_folders; }
    // The add-in's sheet popup menu while it has one; null otherwise.
    std::shared_ptr<ui::ScriptedPopupMenu> sheetPopup() const;
    // The titles of the modal windows closed unanswered.
    const QStringList& closedWindows() const { return m_closedWindows; }

private:
    void closeModalWindow();

    HostPlatform m_platform;
    ui::ScopedScriptedMessageBox m_boxes;
    suite::ScopedScriptedSuiteUi m_dialogs;
    ui::ScopedScriptedFolderChooser m_folders;
    QTimer m_modalWatch;
    QStringList m_closedWindows;
};

} // namespace host
