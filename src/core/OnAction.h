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
// The command object lists every command with its guard; the bodies come from the module command
// bindings beside the views, which the add-in's wiring hands in (core/AddInWiring.h). A command
// without a body raises Error 438 "Befehl noch nicht verfügbar: " + name once its guard passes.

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

    // Gives a listed command its body (the command bindings of each module, through the wiring).
    // Error 438 for a name that is no command.
    void bind(const QString& name, std::function<void()> body);
    // Called directly by the VAT sheets' menu as well: F_EditVat after its guard.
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
    // The main window (also L_Main and T_Main).
    void M_Main();

    std::vector<Command> m_commands;
    QHash<QString, int> m_byName; // lower-case name -> position
};

} // namespace core
