#pragma once
// GuiHost: the host with its window. A HostSession shown in the spreadsheet window, with the module
// menus of every command (CommandMenus) beside "Datei" and "Fenster", workbooks opened from .xlsx
// files, and the handler's events answered: MenuRefresh sets the refresh entry by CanRefresh; Quit
// ends the program (quitRequested). Closing the window closes the workbooks (the tagged one shuts the
// add-in down itself) and then kills the handler, which raises Quit.
//
// The services (QtHostServices, or scripted ones for a screenshot) are the caller's to install.

#include "host/HostSession.h"

#include <QObject>
#include <memory>

namespace host {

class CommandMenus;
class SpreadsheetWindow;

class GuiHost : public QObject {
    Q_OBJECT

public:
    explicit GuiHost(HostOptions options);
    ~GuiHost() override;

    // Starts the handler on the database ("" opens nothing): the launcher window comes up.
    void start(const QString& database = QString());

    HostSession& session() { return m_session; }
    SpreadsheetWindow& window() { return *m_window; }
    CommandMenus& menus() { return *m_menus; }

Q_SIGNALS:
    // The handler quit: the program ends.
    void quitRequested();
    // A command from a menu is about to be sent to the handler.
    void commandStarting();

private:
    void menuRefresh();

    HostSession m_session;
    std::unique_ptr<SpreadsheetWindow> m_window;
    CommandMenus* m_menus = nullptr;
    xl::Subscription m_menuRefresh;
    xl::Subscription m_quit;
};

} // namespace host
