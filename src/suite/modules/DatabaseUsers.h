#pragma once
// Who has a database open (FinanceEngine.Users, and the Users of the Reporting and Remitex modules):
// the list the suite's maintenance asks before it verifies or compacts, and the users window.
//
// The stand-in suite opens its files for one user: the list holds the name of the user working with
// the suite while the database is open, and nothing otherwise. The members are virtual so that the
// add-in's tests can present other users.

#include "value/Variant.h"

#include <QStringList>

namespace suite {

class DatabaseUsers : public value::Object {
public:
    // As the module stands when it hands the object out: its open database's full path ("" while none
    // is open) and the suite's user.
    DatabaseUsers(QString databaseName, QString userName)
        : m_databaseName(std::move(databaseName))
        , m_userName(std::move(userName))
    {
    }

    // The users that have the database open (the current one included). The three arguments (a
    // user kind, a flag and a filter, as the add-in passes 0, True, 0) do not change the list here.
    virtual QStringList UserList(int kind = 0, bool active = true, int filter = 0) const;
    // The users window ("Benutzer"), through the current SuiteUi.
    virtual void UsersShow(int kind = 0, bool active = true, int filter = 0) const;

private:
    QString m_databaseName;
    QString m_userName;
};

} // namespace suite
