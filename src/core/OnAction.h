#pragma once
// OnAction: the command object. Every menu command of the host is a command of this object, called by
// name through Invoke (Handler::OnAction). Names are a module prefix ("M_", "F_", "R_", "B_", "X_",
// "T_", "L_") and a name; the names are found without regard to letter case, as a by-name call finds
// a member.
//
// Each command has an availability guard (modOnAction): a guarded command whose module is not ready
// returns at once, with no message and no trace. No command traps errors: an error of a dialog,
// editor, launcher or of the spreadsheet ends the command and reaches the caller.
//
// Commands whose views are not built yet are listed with their guard and raise Error 438
// "Befehl noch nicht verfügbar: " + name once their guard passes.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace core {

class OnAction {
public:
    enum class Guard { None, Finance, Reporting, Remitex };

    OnAction();
    OnAction(const OnAction&) = delete;
    OnAction& operator=(const OnAction&) = delete;

    // Runs the command of that name after its guard. Error 438 for a name that is no command.
    void Invoke(const QString& name);
    // Every command name, in the order of the command object.
    QStringList CommandNames() const;
    // The guard of a command; Error 438 for a name that is no command.
    Guard CommandGuard(const QString& name) const;
    // Why the command's guard refuses it now: "Keine Finance Datenbank geöffnet.", or the same with
    // "Reporting" or "Remitex"; "" when it would run. Error 438 for a name that is no command.
    QString CommandRefusal(const QString& name) const;

    // Called directly by sheet menus as well (without the handler's busy flag, trace and
    // SuiteInterface.BeforeAction). The run ID is 0 when the host calls them.
    void B_RunsExecute(long RunID = 0);
    void B_RunsWordExecute(long RunID = 0);
    void F_EditVat();

private:
    struct Command {
        QString name;
        Guard guard;
        std::function<void()> body;
    };
    // Error 438 for a name that is no command.
    std::size_t position(const QString& name) const;
    const Command& command(const QString& name) const;
    // Gives a listed command its body.
    void bind(const QString& name, std::function<void()> body);
    void bindRemitexCommands();
    void bindFinanceCommands();
    void bindLedgerCommands();
    // The billing commands (OnActionBilling.cpp).
    void bindBillingCommands();

    // The main window (OnAction.cpp).
    void M_Main();

    // Business years, editors and journals (OnActionFinance.cpp; the suite's plain editor calls and
    // the neighbouring years are bound there directly). Each runs after its guard.
    void F_DatabaseOpenYear();
    void F_Test();
    void F_EditEntryEdit();
    void F_EditEntryGoto();
    void F_EditEntryClipboard();
    void F_EditAccounts();
    void F_CreateClient();
    void F_EditVatDialog();
    void F_ViewEntrySearch();
    void F_ViewEntryJournalLimited();
    void F_ViewEntryJournalComplete();
    void F_ViewChooseJournal();
    void F_ViewChooseDefinitive();
    void F_ViewRefresh();

    // Account statements of the accounts chosen in the account chooser (OnActionLedger.cpp): with
    // DetailMode the client-account choice, which also offers the statement over all business years.
    void AccountStatementRun(bool DetailMode);

    std::vector<Command> m_commands;
    QHash<QString, int> m_byName; // lower-case name -> position
};

} // namespace core
