#pragma once
// The logic of ctlAccountTypeSelect: a check list of the general ledger ("Finanzbuchhaltung", ID 0)
// and the collective accounts of the Finance database; unticked items leave their accounts out.
//
// Face: the list view shows items() with their ticks; a user tick calls setItemChecked, the buttons
// "Alle" and "Keine" call CheckAll(true/false). Changed is raised on LoadItems with a database,
// on each user tick and on each button.

#include "selection/CheckListCriterion.h"

#include <QString>

namespace selection {

class AccountTypeSelectLogic : public CheckListCriterion {
public:
    AccountTypeSelectLogic();

    // "Kontenart: ", the list emptied; raises nothing.
    void ControlReset();
    // The general-ledger item and one item per collective account by code, all ticked; raises
    // Changed. Without a database the list stays empty and nothing is raised.
    void LoadItems();

    // "" with every item ticked; Prefix "Keine" Postfix with none; else Prefix, the ticked texts, Postfix.
    QString Description() const;
    // "" with every item ticked; "FALSE" with none; else "(Accounts.IsGeneralLedger OR
    // Accounts.MasterID IN (12, 15))" or a part of it.
    QString SQL() const;
};

}  // namespace selection
