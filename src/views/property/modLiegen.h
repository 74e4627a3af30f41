#pragma once
// The property commands: each asks the property module for a choice of accounts and for the report
// settings, then writes one sheet per chosen account (lists worked from the last item to the first,
// empty items skipped), or one sheet for the whole choice. The settings a command asks are kept until
// its writers have run (LiegenSettings); no value passes from one command to the next. The balance
// sheets take the values of their own showing of the dialog and keep none.
// Esc: the tenant data sheets and the closing journals ask before each account; the owner and
// property statements stop after the statement in progress.
//
// Every procedure needs the property module with its database and an open Finance year; without them
// it says so ("Liegenschaften: ...") and writes nothing.

#include "value/Date.h"

#include <QString>
#include <QStringList>

namespace views {

void OpenAccountsEditor();
void OpenObjectsEditor();
void ShowOwnerStatements();
void ShowPropertyStatements();
void ShowTenantArrears();
void ShowGroupArrears();
void ShowOwnerArrears();
void ShowPropertyArrears();
void TransferOwnerResults();
void TransferPropertyResults();
void ShowAllBalanceSheets();
void ShowGroupBalanceSheets();
void ShowOwnerBalanceSheets();
void ShowPropertyBalanceSheets();
void ShowAllTenantRoster();
void ShowGroupTenantRosters();
void ShowOwnerTenantRosters();
void ShowPropertyTenantRosters();
void ShowTenantDataSheets();
void MakeTenantBill();

// The values a settings step keeps for the writers that follow it.
struct LiegenSettings {
    value::Date DueDate;
    value::Date CashDate;
    int Mode = 0;
    int Tolerance = 0;
    QString Description;
};
const LiegenSettings& KeptSettings();

// The items of an account list, last first, without the empty ones; Error 13 for an item that is no
// whole number.
QList<long> AccountListItems(const QString& list);
// The Access condition that finds the closing bookings of a tag: the tag anywhere in the bookings'
// Tags, its wildcards taken as they are.
QString ClosingJournalWhere(const QString& tag);
// The message when the module cannot work, "" when it can.
QString PropertyRefusal();

} // namespace views
