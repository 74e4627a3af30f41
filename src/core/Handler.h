#pragma once
// Handler: the entry object the host drives. The host creates one, sets XLAversion and XLApp, calls
// Start, sends every menu command by name to OnAction, reads the state flags for its menus, and
// listens to the events MenuRefresh ("Refresh" or "*") and Quit.
//
// Life cycle: created -> started (Start; Initiated) -> stopped (Tini) -> killed (Kill; Quit raised).
// Kill runs once per XLApp; Tini alone stops the suite objects without Quit.

#include "value/Variant.h"
#include "xl/Events.h"

#include <QString>
#include <memory>

namespace xl {
class Application;
class Workbook;
}
namespace suite {
class SuiteInterface;
}

namespace core {

class Handler : public std::enable_shared_from_this<Handler> {
public:
    Handler();
    ~Handler();
    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;

    // Version text of the host add-in; "" at creation.
    QString XLAversion() const { return m_xlaVersion; }
    void setXLAversion(const QString& version) { m_xlaVersion = version; }
    // The suite interface while started; the host may read it.
    std::shared_ptr<suite::SuiteInterface> Interface() const { return m_interface; }
    // The suite interface joined to the handler; it is handed the handler's ServiceEntry, so that the
    // suite's modules reach the add-in's dialogs (the interface let go has it taken back).
    void setInterface(std::shared_ptr<suite::SuiteInterface> suiteInterface);
    // The spreadsheet application whose events NewWorkbook and WorkbookBeforeClose reach the handler;
    // clears the killed state.
    void setXLApp(std::shared_ptr<xl::Application> application);

    void Start(const QString& DatabaseName);
    void Kill();
    void Tini();
    bool Initiated() const { return m_initiated; }
    // Runs the command of that name; failures end in the message "Action: ..." (title "Handler").
    void OnAction(const QString& Action);
    // "05.02.001 - 24.03.2021"
    QString Version() const;
    // "MultiSelect" gives a new multi-criteria search dialog object; anything else Empty.
    value::Variant ServiceEntry(const value::Variant& Par0 = value::Variant::missing(),
                                const value::Variant& Par1 = value::Variant::missing(),
                                const value::Variant& Par2 = value::Variant::missing(),
                                const value::Variant& Par3 = value::Variant::missing(),
                                const value::Variant& Par4 = value::Variant::missing(),
                                const value::Variant& Par5 = value::Variant::missing(),
                                const value::Variant& Par6 = value::Variant::missing(),
                                const value::Variant& Par7 = value::Variant::missing(),
                                const value::Variant& Par8 = value::Variant::missing(),
                                const value::Variant& Par9 = value::Variant::missing());

    bool DatabaseIsOpenFinance() const;
    bool DatabaseIsOpenReporting() const;
    bool DatabaseIsOpenRemitex() const;
    bool DatabaseIsOpenVavurazediz() const { return false; }
    bool DatabaseIsOpenLiegen() const;
    bool CanRefresh() const { return m_canRefresh; }
    bool BusinessYearIsClosed() const { return false; }

    // Left out: the active view's CanRefresh; given: its Boolean. Raises MenuRefresh("Refresh").
    void MenuRefreshUpdate(const value::Variant& DoRefresh = value::Variant::missing());
    // Raises MenuRefresh("*"); always False.
    bool MenuAllUpdate();
    // Adds a workbook and sets (True) or removes (False, also when left out) the suite tag.
    void WorkBooksAdd(const value::Variant& IsTLX5 = value::Variant::missing());
    // Releases the add-in's own workbook: Kill (nothing during the shut-down itself).
    void WorkBooksClose();

    struct Events {
        xl::Event<QString&> MenuRefresh;
        xl::Event<> Quit;
    };
    Events& events() { return m_events; }

private:
    void Init();
    void TraceStatus();
    // The add-in's own workbook (made in this run, still tagged) ends the add-in: Kill, unless the
    // handler's shut-down already runs. One being closed is then marked saved, and the status bar
    // says that its close ended the add-in; one that stays open keeps its changes, so that the host
    // asks about them when it quits. Any other workbook, also one read from a tagged file, is left
    // alone.
    void EndIfAddInWorkbook(const std::shared_ptr<xl::Workbook>& workbook, bool closing);

    QString m_xlaVersion;
    std::shared_ptr<suite::SuiteInterface> m_interface;
    std::shared_ptr<xl::Application> moXLapp;
    xl::Subscription m_newWorkbook;
    xl::Subscription m_workbookBeforeClose;
    bool m_initiated = false;
    bool m_canRefresh = false;
    bool mbBusy = false;
    bool mbKilled = false;
    bool m_stopping = false;  // Tini runs: the own workbook is released without Kill
    Events m_events;
};

}  // namespace core
