#pragma once
// GuiHost: the host with its window. A HostSession shown in the spreadsheet window, with the module
// menus of every command (CommandMenus) beside "Datei" and "Fenster", workbooks opened from .xlsx
// files, and the handler's events answered: MenuRefresh sets the refresh entry by CanRefresh.
//
// Quit (the add-in stopped: its launcher window or the workbook it made was closed) disables every
// command of the module menus. The program goes on while its window shows workbooks, so that the user
// can still save them (the add-in's shut-down leaves their changes to be asked about); it ends at once
// when nothing of it is left on the screen (no workbook open and the spreadsheet window hidden).
// Closing the window asks for each changed workbook, closes them (the add-in's own one shuts the
// add-in down itself), kills the handler when it still runs and ends the program (quitRequested),
// whether the add-in stopped before or not.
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
    // The program ends (emitted once).
    void quitRequested();
    // A command from a menu is about to be sent to the handler.
    void commandStarting();

private:
    void menuRefresh();
    void addInStopped();
    void endProgram();

    HostSession m_session;
    std::unique_ptr<SpreadsheetWindow> m_window;
    CommandMenus* m_menus = nullptr;
    xl::Subscription m_menuRefresh;
    xl::Subscription m_quit;
    bool m_ending = false;  // the window closed: the program ends
    bool m_ended = false;
};

} // namespace host
