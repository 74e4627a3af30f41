#pragma once
// The batch account statements (modReports): the statements of a code range of general-ledger or
// client accounts, or of the accounts marked for deletion at the closing, one after the other. The
// accounts and their bookings are counted first; the options dialog (frmWriteAccounts) chooses the
// positions in the list, the period and the output; each account then gets the year's statement
// or, for client accounts with the multi-year option, the statement over all business years. Esc
// stops after the statement in progress; a summary tells what was made.

#include <QString>

namespace selection {

// The command of a code range: either code may be empty. Ends with ScreenOn.
void WriteAccountsRange(const QString& CodeFrom, const QString& CodeTo, bool GeneralLedger);
// The accounts marked for deletion, as client accounts.
void WriteAccountsToDelete();
// The batch over the accounts of the condition (Access SQL on Accounts, may be empty); errors are
// reported in a box ("Tarvelo Handler V5") and end it with the screen restored.
void WriteAccounts(const QString& Condition, const QString& Description, bool GeneralLedger);

} // namespace selection
