#pragma once
// The logic of ctlAccountTypeSelect: a check list of the general ledger ("Finanzbuchhaltung", ID 0)
// and the collective accounts of the Finance database; unticked items leave their accounts out.
//
// Face: the list view shows items() with their ticks; a user tick calls setItemChecked, the buttons
// "Alle" and "Keine" call CheckAll(true/false). Changed is raised on LoadItems with a database,
// on each user tick and on each button.

#include "selection/ChangeNotifier.h"
#include "selection/CheckList.h"

#include <QString>
#include <memory>

namespace jet {
class Database;
}

namespace selection {

class AccountTypeSelectLogic : public ChangeNotifier {
public:
    AccountTypeSelectLogic();

    QString Prefix;
    QString Postfix;
    // The Finance business-year database; set by the host, never opened or closed here.
    std::shared_ptr<jet::Database> DatabaseFin;

    // "Kontenart: ", the list emptied; raises nothing.
    void ControlReset();
    // The general-ledger item and one item per collective account by code, all ticked; raises
    // Changed. Without a database the list stays empty and nothing is raised.
    void LoadItems();

    const QList<CheckListItem>& items() const { return m_list.items(); }
    // A user's tick; Changed when the tick changes.
    void setItemChecked(int index, bool checked);
    // The buttons "Alle" / "Keine": every tick set, then Changed once.
    void CheckAll(bool checked);

    // "" with every item ticked; Prefix "Keine" Postfix with none; else Prefix, the ticked texts, Postfix.
    QString Description() const;
    // "" with every item ticked; "FALSE" with none; else "(Accounts.IsGeneralLedger OR
    // Accounts.MasterID IN (12, 15))" or a part of it.
    QString SQL() const;
    bool NoSelection() const { return m_list.None(); }

private:
    CheckList m_list;
};

}  // namespace selection
