/*
 * Builds the one-user list of who has a database open, and shows it with the database path as two
 * read-only text fields in a form.
 */
#include "suite/modules/DatabaseUsers.h"

#include "suite/dialogs/AskForm.h"

namespace suite {

QStringList DatabaseUsers::UserList(int, bool, int) const
{
    if (m_databaseName.isEmpty())
        return {};
    // An empty user name is shown as "(unbekannt)", so an open database lists exactly one entry.
    return {m_userName.isEmpty() ? QStringLiteral("(unbekannt)") : m_userName};
}

void DatabaseUsers::UsersShow(int kind, bool active, int filter) const
{
    DialogForm form(QStringLiteral("DatabaseUsers"), QStringLiteral("Benutzer"));
    FormField& database
        = form.add(QStringLiteral("Database"), QStringLiteral("Datenbank"), FieldKind::Text, m_databaseName);
    database.readOnly = true;
    // The arguments only pass through to UserList; the list is joined with ", " into one field.
    FormField& users = form.add(QStringLiteral("Users"), QStringLiteral("Benutzer"), FieldKind::Text,
        UserList(kind, active, filter).join(QStringLiteral(", ")));
    users.readOnly = true;
    askForm(form);
}

} // namespace suite
