#pragma once
// A list of the module's payment accounts (Sender or Receiver): the editor of the whole list and
// the editor of one account by its key, each change in one transaction. An account's Finance
// account must exist in the open year when one is open; its name is taken from there when left
// empty.

#include "value/Variant.h"

#include <QString>

namespace suite {

class RemitexModule;
class SqliteDb;
struct TableEditorDefinition;

class PaymentAccountList : public value::Object {
public:
    // The table editor of the list; True when changes were stored. Error 91 without a database.
    virtual bool EditList();
    // The account of that key in a form ("" asks nothing and returns False); an unknown key enters
    // a new account with it. True when the account was stored changed.
    virtual bool Edit(const QString& key);

protected:
    // table "Sender" or "Receiver"; kind the editors' name prefix; withText: the standard booking text.
    PaymentAccountList(RemitexModule& module, QString table, QString kind, QString caption, bool withText);
    RemitexModule& module() const { return m_module; }
    // The reason a Finance account code cannot be used, "" when it can (or no year is open); the
    // account's name in name when one is found.
    QString accountProblem(const QString& code, QString& name) const;

private:
    RemitexModule& m_module;
    QString m_table;
    QString m_kind;
    QString m_caption;
    bool m_withText;
};

} // namespace suite
