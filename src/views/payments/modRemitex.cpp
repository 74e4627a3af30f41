/*
 * The procedures behind the payment-import commands. Each one reaches the Remitex module through
 * module(), runs one step or editor of it and, unless that step reports Canceled, opens a viewer
 * through TOWriteViewer. The viewer takes a report type from 1 to 6, which ViewerTitle turns into
 * a sheet title. Import, transfer and the import journal pass the journal's own filter, order,
 * description or glossary to that viewer. Booking instead shows a message and offers the Finance
 * journal of the booked tag. No state is kept between calls.
 */
#include "views/payments/modRemitex.h"

#include "core/Globals.h"
#include "foundation/SqlText.h"
#include "suite/editors/AccountEditor.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/modules/RemitexModule.h"
#include "suite/remitex/ImportJournal.h"
#include "suite/remitex/PayData.h"
#include "suite/remitex/ReceiverList.h"
#include "suite/remitex/SenderList.h"
#include "value/Required.h"
#include "views/finance/JournalLaunchers.h"
#include "views/payments/RemitexLaunchers.h"
#include "xl/Application.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

// Every procedure reaches the module through here, with value::Required applied to the global
// core::goRemitexModule.
suite::RemitexModule& module()
{
    return value::Required(core::goRemitexModule);
}

} // namespace

// These are the report types passed to TOWriteViewer below: 1 senders, 2 receivers, 3 import
// journal, 4 entry journal, 6 booking journals.
QString ViewerTitle(long ReportType)
{
    switch (ReportType) {
    case 1: return QStringLiteral("RX Zahlkonten");
    case 2: return QStringLiteral("RX Empfängerkonten");
    case 3: return QStringLiteral("RX Importjournal");
    case 4: return QStringLiteral("RX Erfassungsjournal");
    case 5: return QStringLiteral("RX Buchungsjournal");
    case 6: return QStringLiteral("RX Buchungsjournale");
    default: return QStringLiteral("Remitex Report");
    }
}

void ShowBookedJournal(const QString& Tag)
{
    core::JournalRequest request;
    // The tag is quoted with StrQuote before it enters the where clause, which matches only book
    // entries carrying exactly that tag.
    request.Where = QStringLiteral("(viewBookEntries.BookEntries.Tag=") + foundation::StrQuote(Tag) + QLatin1Char(')');
    request.WhereTxt = QStringLiteral("RX Buchungsjournal ") + Tag;
    request.LastEntriesCount = 0;
    request.SortMode = 3;
    request.SheetName = QStringLiteral("RX Buchungsjournal");
    views::WriteJournal(request);
}

void RunImport()
{
    const auto journal = module().ImportJournal();
    int options = 0;
    journal->Import(options);
    // A canceled import opens no viewer.
    if (journal->Canceled())
        return;
    // The import viewer has no filter and lists the newest book dates first, described by the
    // import's own description.
    views::TOWriteViewer(
        3, QString(), QStringLiteral("BookDate DESC"), journal->ImportDescription(), journal->Glossary());
}

void RunAnalyze()
{
    int options = 0;
    module().ImportJournal()->Analyze(options);
}

void RunTransfer()
{
    const auto journal = module().ImportJournal();
    int options = 0;
    journal->Transfer(options);
    if (journal->Canceled())
        return;
    // After a transfer the entry journal opens with the filter and order the transfer left on the
    // journal.
    views::TOWriteViewer(4, journal->Filter(), journal->Order(), journal->Description(), QString());
}

void RunBook()
{
    const auto payData = module().PayData();
    payData->Book();
    if (payData->Canceled())
        return;
    // The booked journal is offered only after a booking that was not canceled, filtered on the
    // tag the booking left in BookedTag.
    views::ShowAfterBooking(
        QStringLiteral("Die Zahlungen sind verbucht."), [&payData] { ShowBookedJournal(payData->BookedTag()); });
}

void OpenImportDataEditor()
{
    module().ImportJournal()->EditImportData();
}

void OpenSenderEditor()
{
    module().Senders()->EditList();
}

void OpenReceiverEditor()
{
    module().Receivers()->EditList();
}

void OpenReceiverDefaultEditor()
{
    module().Receivers()->DefaultEdit();
}

void ShowSenders()
{
    // Types 1, 2 and 4 open with all four texts empty.
    views::TOWriteViewer(1, QString(), QString(), QString(), QString());
}

void ShowReceivers()
{
    views::TOWriteViewer(2, QString(), QString(), QString(), QString());
}

void ShowImportJournal()
{
    const auto journal = module().ImportJournal();
    journal->setTitle(QStringLiteral("Importjournal"));
    int options = 0;
    // Choose sets the filter, order, description and glossary read below; canceling it opens
    // nothing.
    journal->Choose(options);
    if (journal->Canceled())
        return;
    views::TOWriteViewer(3, journal->Filter(), journal->Order(), journal->Description(), journal->Glossary());
}

void ShowEntryJournal()
{
    views::TOWriteViewer(4, QString(), QString(), QString(), QString());
}

void ShowBookingJournals()
{
    // Type 6 is sorted by BookedDate descending, matching its description "Neueste zuoberst".
    views::TOWriteViewer(6, QString(), QStringLiteral("BookedDate DESC"), QStringLiteral("Neueste zuoberst"), QString());
}

void OpenBookingTextEditor()
{
    // Both the suite interface and its account editor pass through value::Required; the
    // spreadsheet window is minimised only after the editor call.
    value::Required(value::Required(core::goSuiteInterface).AccountEditor()).BookingTextEdit();
    value::Required(core::goXLApp).setWindowState(xl::xlMinimized);
}

} // namespace views
