/*
 * Pure tables and texts for the module actions: which buttons each dialog has, which of them are
 * enabled in a given database state, what the details dialog shows for a module choice, and the
 * German messages. Nothing here reads the core's state; callers pass in whether the database is
 * open.
 */
#include "launcher/ModuleActions.h"

#include "foundation/SqlText.h"

namespace launcher {

namespace {

const QString CRLF = QStringLiteral("\r\n");

} // namespace

ActionDialogKind ActionDialogKindOf(DatabaseModule module)
{
    switch (module) {
    // The order is caption, hasProperties, hasConvert, hasUsers, checksUsers: Finance gets
    // properties, users and the check, and Reporting gets convert, users and the check.
    case DatabaseModule::Finance: return {QStringLiteral("TLX5 - Finance Datenbank"), true, false, true, true};
    case DatabaseModule::Reporting: return {QStringLiteral("TLX5 - Reporting Datenbank"), false, true, true, true};
    case DatabaseModule::Vavurazediz:
        return {QStringLiteral("TLX5 - VavurazedizDatenbank"), false, false, false, false};
    case DatabaseModule::Remitex: return {QStringLiteral("TLX5 - Remitex Datenbank"), false, false, true, true};
    case DatabaseModule::Salary: return {QStringLiteral("TLX5 - Salary Datenbank"), false, false, false, false};
    }
    return {};
}

ActionButtons ActionButtonsEnabled(DatabaseModule module, bool databaseOpen)
{
    const ActionDialogKind kind = ActionDialogKindOf(module);
    // Vavurazediz counts as closed whatever the caller passes, so only open and new are enabled
    // for it.
    const bool open = module != DatabaseModule::Vavurazediz && databaseOpen;
    // With a closed database, for example, Reporting enables open, new and users, while Finance
    // enables only open and new.
    ActionButtons buttons;
    buttons.open = !open;
    buttons.create = !open;
    buttons.close = open;
    buttons.verify = open;
    buttons.compact = open;
    buttons.properties = kind.hasProperties && open;
    buttons.convert = kind.hasConvert && open;
    // Only the Finance dialog follows the database with its users button.
    buttons.users = kind.hasUsers && (module != DatabaseModule::Finance || open);
    return buttons;
}

DetailsState DetailsStateFor(DetailsChoice choice, bool databaseOpen)
{
    // The starting state shows actions, service, users, open, close and new, and hides properties.
    DetailsState state {true, false, true, true, true, true, true};
    // Finance shows properties in place of actions and ignores databaseOpen, keeping the rest of
    // the starting state.
    if (choice == DetailsChoice::Finance) {
        state.actions = false;
        state.properties = true;
        return state;
    }
    // An open database hides open and new; a closed one hides the service frame and close.
    if (databaseOpen) {
        state.open = false;
        state.create = false;
    } else {
        state.service = false;
        state.close = false;
    }
    // Remitex has no users button in the details dialog.
    if (choice == DetailsChoice::Remitex)
        state.users = false;
    return state;
}

QString DetailsChoiceCaption(DetailsChoice choice)
{
    switch (choice) {
    case DetailsChoice::Finance: return QStringLiteral("Finance");
    case DetailsChoice::Reporting: return QStringLiteral("Reporting");
    case DetailsChoice::Remitex: return QStringLiteral("Remitex");
    }
    return {};
}

QString SingleUserQuestion(const QString& title)
{
    // CRLF splits the question over two lines after the quoted title.
    return foundation::StrQuote(title) + QStringLiteral(" ist nicht möglich, da die Datenbank auch durch") + CRLF
        + QStringLiteral(" andere Benutzer geöffnet ist. Möchten Sie sie sehen?");
}

QString FinanceRequiredMessage(DatabaseModule module)
{
    QString name;
    switch (module) {
    case DatabaseModule::Reporting: name = QStringLiteral("Reporting"); break;
    case DatabaseModule::Remitex: name = QStringLiteral("Remitex"); break;
    case DatabaseModule::Vavurazediz: name = QStringLiteral("Vavurazediz"); break;
    // Finance and Salary get an empty text.
    default: return {};
    }
    return QStringLiteral("Die ") + name + QStringLiteral(" Datenbank kann nur bearbeitet werden,") + CRLF
        + QStringLiteral("wenn eine Finance Datenbank geöffnet ist!");
}

} // namespace launcher
