#pragma once
// HostSession: what the suite's add-in workbook does for the add-in, shared by the GUI and the
// headless host. It owns the spreadsheet application (with .xlsx files and templates), makes the
// suite interface over the suite folder, creates the Handler, sets XLAversion and XLApp, starts it,
// sends commands by name, hands over from the launcher window to the spreadsheet as a user does,
// saves the workbooks, and passes the handler's MenuRefresh and Quit on to its front end.
//
// The services the add-in asks through (message boxes, dialogs, popup menus, event pump) are the
// front end's to install before start(). One session at a time: it sets the core's suite factory for
// its lifetime. The destructor kills a handler that is still alive.

#include "xl/Events.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace core {
class Handler;
}
namespace xl {
class Application;
}

namespace host {

struct HostOptions {
    // The folder of the client's year files: database names are found there, and the suite's file
    // questions start there. "": the working folder.
    QString suiteFolder;
    // The suite's trace file; "": the suite's default.
    QString traceFile;
};

class HostSession {
public:
    // The host's own version text, handed to the handler as XLAversion.
    static const QString HostVersion;

    explicit HostSession(HostOptions options);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    const std::shared_ptr<xl::Application>& application() const { return m_application; }
    // Null before start(); the handler stays after it quit.
    core::Handler* handler() const { return m_handler.get(); }
    const HostOptions& options() const { return m_options; }

    // A database name as a path: relative names are taken in the suite folder.
    QString databasePath(const QString& name) const;
    // Creates the handler and calls Start with the database (a name or path; "" opens nothing).
    void start(const QString& database);
    // The launcher window's own hand-over (its "Excel" button), as a user clicks it. False when no
    // launcher window is up or it has no such button.
    bool handOver();
    // Handler.OnAction (which drops it before the start and after the shut-down).
    void command(const QString& name);
    // Every command name of the add-in.
    QStringList commandNames() const;
    bool initiated() const;
    bool financeDatabaseOpen() const;
    // Opens the module's database ("Reporting", "Remitex"; a name in the suite folder or a path) as
    // the launcher's database actions do; a failure is told by the module. False when the module is
    // unknown, the add-in is not started or the database is not open afterwards.
    bool openModuleDatabase(const QString& module, const QString& file);
    // Why the command's guard would refuse it now ("" when it would run, and before the start).
    QString commandRefusal(const QString& command) const;
    // Handler.Kill (it raises Quit).
    void kill();
    bool quitReceived() const { return m_quit; }

    // Saves every open workbook as "<name>.xlsx" in the folder (made when missing); returns the
    // files. Error 1004 when a workbook cannot be written.
    QStringList saveWorkbooks(const QString& folder);

    struct Events {
        xl::Event<const QString&> MenuRefresh;
        xl::Event<> Quit;
    };
    Events& events() { return m_events; }

private:
    HostOptions m_options;
    std::shared_ptr<xl::Application> m_application;
    std::shared_ptr<core::Handler> m_handler;
    xl::Subscription m_menuRefresh;
    xl::Subscription m_quitSubscription;
    bool m_quit = false;
    Events m_events;
};

} // namespace host
