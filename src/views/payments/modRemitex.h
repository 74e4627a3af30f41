#pragma once
// modRemitex: the procedures of the "X_" commands of the payment-import module. Each fetches the
// module's object it needs from goRemitexModule, runs the module's step or editor and opens the
// result through the launcher TOWriteViewer; errors go to the caller. They keep no state.

#include <QString>

namespace views {

// The sheet title of a report type of TOViewer: "RX Zahlkonten", "RX Empfängerkonten",
// "RX Importjournal", "RX Erfassungsjournal", "RX Buchungsjournal", "RX Buchungsjournale" for 1 to
// 6, otherwise "Remitex Report".
QString ViewerTitle(long ReportType);
// The Finance journal of the bookings carrying the booking tag (sheet "RX Buchungsjournal").
void ShowBookedJournal(const QString& Tag);

void RunImport();
void RunAnalyze();
void RunTransfer();
void RunBook();
void OpenImportDataEditor();
void OpenSenderEditor();
void OpenReceiverEditor();
void OpenReceiverDefaultEditor();
void ShowSenders();
void ShowReceivers();
void ShowImportJournal();
void ShowEntryJournal();
void ShowBookingJournals();
// The suite's booking-text editor, then the spreadsheet window minimised.
void OpenBookingTextEditor();

} // namespace views
