#pragma once
// Start-up and shut-down of the suite's outside objects, and the Finance database on behalf of the
// Handler and the launcher windows.
//
// Start-up makes the interface and the module objects in the order interface, Reporting, Billing,
// Liegen (property), Remitex, each joined to the one before it (InitWork), then starts the interface,
// the live-view registry, the Finance engine with the callback and the popup menu (StartWork).
// Shut-down (StopWork) releases them in the reverse order, the popup first and the engine last, each
// step with its errors ignored. A Finance database is open exactly when FinanceEngine.Database is set.

#include "value/Variant.h"

#include <QString>

namespace core {

// First stage of start-up; True when everything started. A failure shows its description, runs
// StopWork and shows "InitWork: DLLs nicht korrekt installiert!" with the steps reached; then False.
bool InitWork();
// Second stage, once per InitWork (gbWorkStarted). A failing SuiteInterface.Start is shown and the
// interface released; the step after it then fails and InitWork reports.
void StartWork();
// Never raises.
void StopWork();
// The description in a critical box titled "Tarvel Suite 5".
void ErrorShow(const QString& description);

// True when a Finance business year is open (goFinanceEngine and its Database are set).
bool FinanceDatabaseIsOpen();
// Opens the Finance database (a path, or left out: the interface asks) with the status bar telling
// so; when none is open afterwards, the previous file is opened again and the status bar shows it.
// Opening a file checks its opening balance.
void FinanceDatabaseOpen(const value::Variant& DatabaseName = value::Variant::missing(), bool NoRecentFiles = false);
// The interface's own dialogs for a new business year; tells the user the file it made.
void FinanceDatabaseNew();
// Checks the opening balance, then closes the open Finance database; the status bar no longer names
// it. Nothing when none is open.
void FinanceDatabaseClose();
// Year, client and file of the open business year into the spreadsheet's status bar; with none open,
// the status bar's own text.
void StatusBarUpdate();
// Offers the saved opening balances when the opening balances do not balance.
void OpeningBalanceCheck();
// Tells the user why a booking of the database DatabaseName could not be opened in the booking
// editor: no database open, another database open (names compared without regard to case), or else
// the failure's own description.
void BookingDatabaseError(const QString& DatabaseName, const QString& failureDescription);
// True when the open Finance database is DatabaseName (compared without regard to case), as
// BookingDatabaseError compares it.
bool BookingDatabaseIsOpen(const QString& DatabaseName);

// Hides the spreadsheet and shows the launcher window in use (ExcelGo: hands straight over).
void MainFormShow(bool ExcelGo);
// Hand-over from the launcher to the spreadsheet: a tagged workbook when none is open, the launcher
// hidden, MenuRefresh("*") to the host, the screen restored.
void MainFormHide();

} // namespace core
