#pragma once
// What the core calls of the two launcher windows (the launcher window and the older one). The
// windows implement it; until they exist, tests implement it with a recording fake.

#include <QString>
#include <functional>
#include <memory>

namespace core {

class LauncherWindow {
public:
    virtual ~LauncherWindow() = default;

    // True for the older launcher window.
    virtual bool isOld() const = 0;

    // Older window only: prepares the recent files and controls after start-up; drops them at Tini.
    virtual void Init() {}
    virtual void Tini() {}
    // Rebuilds the recent-database and business-year lists; hands over to the spreadsheet when a
    // Finance database is open and gbExcelManual is False.
    virtual void FilesRefresh() = 0;
    // True hands straight over to the spreadsheet (MainFormHide); False shows the window modeless.
    virtual void ShowIt(bool excelGo) = 0;
    // Shows the window modeless; the caller goes on at once.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Closes and releases the window (Handler::Kill); must not destroy the window inside its own
    // close handling.
    virtual void Unload() = 0;
    // Older window only: enables the open, close, new and recent buttons for "opening or open".
    virtual void ControlsRefresh(bool opening) { (void)opening; }

    // The path of the neighbouring business-year database ("" when none); with openIt the window
    // opens it through DataBaseOpen without adding it to the recent files.
    virtual QString DatabaseOpenPrevious(bool openIt) = 0;
    virtual QString DatabaseOpenNext(bool openIt) = 0;
    virtual QString DatabaseOpenFirst(bool openIt) = 0;
    virtual QString DatabaseOpenLast(bool openIt) = 0;
    // The window's business-year chooser (the older window selects its business-year tab).
    virtual void DatabaseOpenYear() = 0;
    // Opens the Finance database (the interface's file dialog when the name is empty).
    virtual void DataBaseOpen(QString& databaseName, bool noRecentFiles) = 0;
    virtual void DataBaseClose() = 0;
};

// Makes the launcher window in use (useNew: the launcher window, else the older one) for
// Handler::Init. The launcher windows install their factory; tests install a fake. Without a factory
// no window is made (null).
using LauncherWindowFactory = std::function<std::shared_ptr<LauncherWindow>(bool useNew)>;
void setLauncherWindowFactory(LauncherWindowFactory factory);
std::shared_ptr<LauncherWindow> createLauncherWindow(bool useNew);

// The launcher window in use (gfrmMain when gbUseNew, else gfrmMainOld); Error 91 when there is none.
std::shared_ptr<LauncherWindow> LauncherRequired();

}  // namespace core
