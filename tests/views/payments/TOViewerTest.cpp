// The payment-import sheets on the demo books: each report type against the rows of its table,
// the import of the bank's file, transfer and booking with the journal of the booked run, the
// editors opened from the rows, and the faults mended (a record's rows found by its ID, rows
// without a record, the booking-run popup item, the refresh after a failed write).

#include "views/payments/TOViewer.h"
#include "core/Globals.h"
#include "core/Reports.h"
#include "suite/demo/DemoRemitexWriter.h"
#include "suite/engine/ClientInfo.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/FinanceYear.h"
#include "suite/modules/RemitexModule.h"
#include "suite/store/SqliteDb.h"
#include "support/AddinFixture.h"
#include "support/FrameCheck.h"
#include "support/SheetCells.h"
#include "support/ValueTesting.h"
#include "value/Conversions.h"
#include "views/finance/TFViewJournal.h"
#include "views/payments/RemitexLaunchers.h"
#include "xl/Application.h"
#include "xl/Interior.h"
#include "xl/PageSetup.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <QFile>

using namespace addintest;
using views::TOViewer;

namespace {

// Interior colour of the shaded import-journal rows, built from the bytes 204, 255 and 204 from
// low to high. It is compared with Interior().Color().
constexpr int Shade = 204 + 255 * 256 + 204 * 65536;
// Text in column B that ends every listing; sheetRows reads up to this row.
const QString EndOfList = QStringLiteral("*** Ende der Liste ***");

class TOViewerTest : public AddinFixture {
protected:
    // The copied demo modules go into the Module folder, and the second copied file is the
    // payment-import database. The payment file is written to the same folder, so import answers
    // give only its file name.
    void SetUp() override
    {
        AddinFixture::SetUp();
        remitexFile = testsupport::copyDemoModules(demoFiles(), folder.filePath("Module")).value(1);
        suite::DemoRemitexWriter::writePaymentFile(folder.filePath("Module"));
        core::goRemitexModule->DatabaseOpen(remitexFile);
        ASSERT_TRUE(core::goRemitexModule->DatabaseIsOpen());
    }
    // The newest report sheet, cast to the requested view type. It is null when that sheet is of
    // another type or when there is no sheet.
    template <typename View = TOViewer> std::shared_ptr<View> lastView() const
    {
        return std::dynamic_pointer_cast<View>(
            core::goReports->ReportSheets().value(core::goReports->ReportSheetsCount() - 1));
    }
    // The rows of a query on the payment-import database, their columns joined by "|".
    QStringList rows(const QString& sql) const
    {
        suite::SqliteDb db(remitexFile, suite::SqliteDb::Mode::ReadOnly);
        auto query = db.prepare(sql);
        // The column count is the number of commas before the first " FROM ", plus one. For
        // example, "SELECT ID, Key FROM Sender" has one comma, giving two columns. A select list
        // whose expressions hold commas, or a lowercase from, would be counted wrongly.
        const int columns = int(sql.section(" FROM ", 0, 0).count(',')) + 1;
        QStringList result;
        while (query.step()) {
            QStringList fields;
            for (int i = 0; i < columns; ++i)
                fields << query.text(i);
            result << fields.join('|');
        }
        return result;
    }
    // The sheet's record rows from row 6 to the end-of-list row, those columns joined by "|".
    static QStringList sheetRows(const std::shared_ptr<xl::Worksheet>& sheet, const QList<int>& columns)
    {
        QStringList result;
        // Records start in row 6 under the header in row 5. The end-of-list row is not included in
        // the result.
        for (int row = 6; cellText(sheet, row, 2) != EndOfList; ++row) {
            // The bound turns a sheet without the end marker into a test failure instead of an
            // endless loop.
            if (row > 200) {
                ADD_FAILURE() << "no end of the list";
                break;
            }
            QStringList fields;
            for (int column : columns)
                fields << cellText(sheet, row, column);
            result << fields.join('|');
        }
        return result;
    }
    bool doubleClick(const std::shared_ptr<xl::Worksheet>& sheet, int row)
    {
        // The sheet is activated and column 3 of the row selected first, as a user's click would.
        // The event's result is returned; the tests read true as the viewer having taken the
        // click.
        sheet->Activate();
        sheet->Cells(row, 3).Select();
        return sheet->raiseBeforeDoubleClick(sheet->Cells(row, 3));
    }
    bool rightClick(const std::shared_ptr<xl::Worksheet>& sheet, int row, const QString& key = {})
    {
        sheet->Activate();
        sheet->Cells(row, 3).Select();
        // The key is queued before the event, so the popup shown while the handler runs picks the
        // item with that key.
        popup()->enqueueKey(key);
        return sheet->raiseBeforeRightClick(sheet->Cells(row, 3));
    }
    void importDemoFile()
    {
        suiteUi.answer("RemitexImportFile", {{"Path", suite::DemoRemitexWriter::PaymentFileName}});
        command("X_Import");
    }
    void transferAndBook(const QString& tag)
    {
        // The transfer needs no answers. It runs before the booking, so the booking run has
        // transferred payments to book under the given tag.
        suiteUi.answer("RemitexTransfer", {});
        command("X_Transfer");
        suiteUi.answer("RemitexBook", {{"Tag", tag}});
        command("X_Book");
    }

    QString remitexFile;
};

TEST_F(TOViewerTest, EachReportTypeListsTheRowsOfItsTable)
{
    importDemoFile();
    transferAndBook("RX April");
    // Each report type comes with: the command that opens it, its title, the sheet columns
    // compared, SQL giving the expected rows in sheet order, and the header captions in row 5.
    const struct {
        long type;
        const char* command; // "" for the launcher
        const char* title;
        QList<int> columns;
        const char* sql; // the expected rows, in the sheet's order
        QStringList captions;
    } cases[] = {
        {1, "X_ViewSender", "RX Zahlkonten", {1, 2, 3, 4},
            "SELECT ID, Key, AccountCode, AccountName FROM Sender ORDER BY ID", {"ID", "Schlüssel", "Konto", "Name"}},
        {2, "X_ViewReceiver", "RX Empfängerkonten", {1, 2, 3, 5},
            "SELECT ID, Key, AccountCode, BookingText FROM Receiver ORDER BY ID",
            {"ID", "Schlüssel", "Konto", "Name", "Standard-Buchungstext"}},
        {4, "X_ViewPayData", "RX Erfassungsjournal", {1, 2, 4, 5, 7},
            "SELECT ID, CASE Booked WHEN 0 THEN 'Nein' ELSE 'Ja' END, SenderAccount, ReceiverAccount, BookingText "
            "FROM PayData ORDER BY ID",
            {"ID", "Gebucht", "Datum", "Sender", "Empfänger", "Betrag", "Buchungstext"}},
        {5, "", "RX Buchungsjournal", {1, 5, 7}, "SELECT ID, ReceiverAccount, BookingText FROM PayData ORDER BY ID",
            {"ID", "Gebucht", "Datum", "Sender", "Empfänger", "Betrag", "Buchungstext"}},
        {6, "X_ViewBookedData", "RX Buchungsjournale", {1, 4},
            "SELECT ID, Tag FROM BookedData ORDER BY BookedDate DESC", {"ID", "Datum", "Zeit", "Bezeichnung"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Type 5 has no menu command, so it is written directly through the viewer with empty
        // arguments.
        if (*c.command)
            command(c.command);
        else
            views::TOWriteViewer(c.type, {}, {}, {}, {});
        const auto view = lastView();
        ASSERT_NE(view, nullptr);
        const auto sheet = view->Sheet();
        EXPECT_TRUE(sheet->Name().startsWith(c.title)) << sheet->Name().toStdString(); // beside the sheets of the run
        EXPECT_EQ(cellText(sheet, 2, 2), c.title);
        // Row 1 carries the name of the books' client.
        EXPECT_EQ(cellText(sheet, 1, 2), engine()->Client()->Name());
        QStringList captions;
        // Captions are read from column 1 up to as many columns as the case lists.
        for (int column = 1; column <= int(c.captions.size()); ++column)
            captions << cellText(sheet, 5, column);
        EXPECT_EQ(captions, c.captions);
        // Column A is hidden; it holds the record ID that every case compares as its first column.
        EXPECT_TRUE(sheet->Columns(1).Hidden().boolValue());
        const QStringList expected = rows(c.sql);
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(sheetRows(sheet, c.columns), expected);
        // Only the booking-runs listing, type 6, is printed in portrait.
        EXPECT_EQ(sheet->PageSetup().Orientation(), c.type == 6 ? xl::xlPortrait : xl::xlLandscape);
        EXPECT_TRUE(testsupport::FrameShownOnSheet(view->Frame(), *sheet)); // widths, alignments, wrapping
    }
    // Dates and amounts as values of their formats; on the entry journals the date as text.
    const auto runs = lastView()->Sheet();
    EXPECT_EQ(cellText(runs, 6, 2), "15.06.2026 10:00:00");
    EXPECT_EQ(runs->Cells(6, 3).NumberFormat(), "hh:mm:ss");
    EXPECT_EQ(cellText(runs, 3, 2), "Neueste zuoberst");
    command("X_ViewPayData");
    const auto entries = lastView()->Sheet();
    // The entry journal writes the date as text, but the amount as a currency value carrying a
    // number format.
    EXPECT_EQ(entries->Cells(6, 3).Value(), value::Variant(QStringLiteral("02.11.2026")));
    EXPECT_EQ(entries->Cells(6, 6).Value(), value::Variant(value::Currency::fromInvariantString("2400")));
    EXPECT_EQ(entries->Cells(6, 6).NumberFormat(), "#,##0.00");
}

TEST_F(TOViewerTest, TheImportJournalHasTwoShadedRowsPerPaymentNewestFirst)
{
    importDemoFile();
    const auto view = lastView();
    ASSERT_NE(view, nullptr);
    const auto sheet = view->Sheet();
    EXPECT_EQ(sheet->Name(), "RX Importjournal");
    // The query string is compared exactly as the viewer builds it, including its spelling of
    // From.
    EXPECT_EQ(view->Query(), "SELECT * From ImportData ORDER BY BookDate DESC;");
    EXPECT_EQ(cellText(sheet, 3, 2), "Import aus Zahlungen Dezember 2026.xml am 15.06.2026: 5 Zahlungen, davon 1 doppelt");
    EXPECT_TRUE(cellText(sheet, 4, 2).startsWith("Legende Status: O offen, S Zahlkonto unbekannt"));
    EXPECT_TRUE(sheet->Range("B3:G3").MergeCells().boolValue());
    EXPECT_TRUE(testsupport::FrameShownOnSheet(view->Frame(), *sheet));

    // ID and status, then three sender-side and four receiver-side values, in the order the
    // journal shows them.
    const QStringList payments = rows("SELECT ID, Status, SenderKey, SenderAccount, BookingText, ReceiverKey, "
                                      "ReceiverAccount, ReceiverAccName, ReceiverName FROM ImportData ORDER BY BookDate DESC");
    // Seven payments: two already in the copied module and five from the file.
    ASSERT_EQ(payments.size(), 7);
    for (int i = 0; i < payments.size(); ++i) {
        SCOPED_TRACE(i);
        const QStringList p = payments[i].split('|');
        // Payment i takes rows 6 + 2i and 7 + 2i; for example, i = 3 takes rows 12 and 13.
        const int first = 6 + 2 * i;
        EXPECT_EQ(cellText(sheet, first, 1), p[0]);
        EXPECT_EQ(cellText(sheet, first + 1, 1), p[0]);
        // The status appears only on a payment's first row.
        EXPECT_EQ(cellText(sheet, first, 2), p[1]);
        EXPECT_EQ(cellText(sheet, first + 1, 2), "");
        EXPECT_EQ(QStringList({cellText(sheet, first, 3), cellText(sheet, first, 6), cellText(sheet, first, 7)}),
            p.mid(2, 3));
        EXPECT_EQ(
            QStringList({cellText(sheet, first + 1, 3), cellText(sheet, first + 1, 6), cellText(sheet, first + 1, 7)}),
            p.mid(5, 3));
        // The creditor's name as the file gave it, beside the receiver's account.
        EXPECT_EQ(cellText(sheet, first, 8), "");
        EXPECT_EQ(cellText(sheet, first + 1, 8), p[8]);
        // Shading alternates by payment: both rows of every odd-indexed payment are shaded in
        // columns A, G and H. For example, i = 1 shades rows 8 and 9, and i = 0 leaves rows 6 and
        // 7 plain.
        for (int row : {first, first + 1})
            for (const char* column : {"A", "G", "H"})
                EXPECT_EQ(sheet->Range(QStringLiteral("%1%2").arg(column).arg(row)).Interior().Color()
                        == value::Variant(Shade),
                    i % 2 == 1)
                    << column << row;
    }
    // The end marker follows the fourteen payment rows directly, at row 20.
    EXPECT_EQ(cellText(sheet, 6 + 2 * 7, 2), EndOfList);
    EXPECT_EQ(sheet->Cells(6, 4).NumberFormat(), "DD.MM.YY");
    EXPECT_EQ(sheet->Cells(6, 4).Value(), value::Variant(value::Date::fromYmd(2026, 12, 2)));
    EXPECT_TRUE(
        handlerTraces().contains("Reports|RemitexView|ReportType=RX Importjournal|Sheet=RX Importjournal|0 secs"));
}

// The chooser's status "zurückgehalten" lists the held payments alone.
TEST_F(TOViewerTest, TheImportJournalListsTheHeldPaymentsOnTheirOwn)
{
    importDemoFile();
    // Payments 4 and 7 are marked held before the listing is made.
    executeSql(remitexFile, "UPDATE ImportData SET Status = 'Z' WHERE ID IN (4, 7)");
    suiteUi.answer("ImportJournalChooser", {{"Status", "Z"}, {"SortMode", 1}});
    command("X_ViewImportData");
    const auto sheet = lastView()->Sheet();
    EXPECT_EQ(cellText(sheet, 3, 2), "Importierte Zahlungen: Status zurückgehalten");
    // Each held payment gives two rows, with its status only on the first.
    EXPECT_EQ(sheetRows(sheet, {1, 2}), QStringList({"4|Z", "4|", "7|Z", "7|"}));
}

TEST_F(TOViewerTest, TheImportedRowsAreTheFilesPaymentsAndARefusedFileChangesNothing)
{
    const QStringList before
        = rows("SELECT ID, Status, SenderAccount, ReceiverAccount, BookingText, Amount FROM ImportData");
    importDemoFile();
    // The fourth imported payment repeats the second's amount and reference and is marked D.
    EXPECT_EQ(rows("SELECT Amount, Status, Reference FROM ImportData WHERE ID > 2 ORDER BY ID"),
        QStringList({"2400|O|E2E-0401-01", "129.9|O|E2E-0401-02", "845.5|E|E2E-0401-03", "129.9|D|E2E-0401-02",
            "310|S|E2E-0402-01"}));

    QByteArray content = suite::DemoRemitexWriter::paymentFile();
    // Only the date is rewritten, into a form the import rejects; the rest of the file stays as
    // the demo writer made it.
    content.replace("<Dt>2026-12-02</Dt>", "<Dt>2.12.2026</Dt>");
    QFile file(folder.filePath("Module/Falsch.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // The snapshot is taken after the good import, so the refused file is compared against that
    // state.
    const QStringList imported
        = rows("SELECT ID, Status, SenderAccount, ReceiverAccount, BookingText, Amount FROM ImportData");
    const long sheets = core::goReports->ReportSheetsCount();
    suiteUi.answer("RemitexImportFile", {{"Path", "Falsch.xml"}});
    command("X_Import");
    // The error names the file and the line and column of the bad date.
    EXPECT_EQ(shownBoxes().last(),
        "Handler|Action: X_Import\r\nErr: Die Zahlungsdatei \"Falsch.xml\" ist fehlerhaft "
        "(Zeile 50, Spalte 37): Datum <ReqdExctnDt> \"2.12.2026\" ist ungültig.");
    EXPECT_EQ(rows("SELECT ID, Status, SenderAccount, ReceiverAccount, BookingText, Amount FROM ImportData"), imported);
    EXPECT_EQ(core::goReports->ReportSheetsCount(), sheets);
    // This proves the first import did change the table, so the unchanged comparison above is not
    // vacuous.
    EXPECT_NE(imported, before);
}

TEST_F(TOViewerTest, BookingsCarryingTheTagAreTheBookedPaymentsAndTheirJournalListsThem)
{
    importDemoFile();
    suiteUi.answer("RemitexTransfer", {});
    command("X_Transfer");
    // After the transfer, the entry journal of unbooked payments is the newest sheet.
    const auto entries = lastView();
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(entries->Sheet()->Name(), "RX Erfassungsjournal");
    EXPECT_EQ(entries->Query(), "SELECT * From PayData WHERE(Booked=False) ORDER BY BookDate, ID;");
    EXPECT_EQ(sheetRows(entries->Sheet(), {1}), rows("SELECT ID FROM PayData WHERE Booked = 0 ORDER BY BookDate, ID"));

    // The tag holds double quotes, which exercises quoting both in the SQL and in the journal's
    // filter.
    suiteUi.answer("RemitexBook", {{"Tag", "RX \"April\""}});
    command("X_Book");
    const QStringList booked
        = rows("SELECT p.Amount, p.ReceiverAccount, p.SenderAccount FROM PayData p JOIN BookedData b "
               "ON b.ID = p.BookedDataID WHERE b.Tag = 'RX \"April\"' ORDER BY p.BookDate, p.ID");
    ASSERT_EQ(booked.size(), 4);
    auto& db = engine()->year()->db();
    // Finance-side bookings of the run, by tag, in the same order as the booked payments.
    auto bookings
        = db.prepare("SELECT b.ID, m.Amount, a.Code FROM BookEntries b JOIN Movements m ON m.EntryID = b.ID "
                     "JOIN Accounts a ON a.ID = m.AccountID WHERE b.Tag = ? ORDER BY b.Date, b.DocumentID, m.ID");
    bookings.bind(1, QStringLiteral("RX \"April\""));
    QStringList movements;
    QSet<qint64> ids;
    while (bookings.step()) {
        ids.insert(bookings.int64(0));
        movements << QString::number(bookings.real(1)) + '|' + bookings.text(2);
    }
    // Each payment is booked as one entry of its own.
    EXPECT_EQ(ids.size(), booked.size());
    QStringList expected;
    for (const QString& payment : booked) {
        const QStringList p = payment.split('|');
        // Each payment gives two movements: the amount on the receiver account, then its negation
        // on the sender account. QString::number formats both sides the same way.
        expected << QString::number(p[0].toDouble()) + '|' + p[1] << QString::number(-p[0].toDouble()) + '|' + p[2];
    }
    EXPECT_EQ(movements, expected);

    // The journal of the run: exactly those movements, debit and credit.
    const auto journal = lastView<views::TFViewJournal>();
    ASSERT_NE(journal, nullptr);
    const auto sheet = journal->Sheet();
    EXPECT_EQ(sheet->Name(), "RX Buchungsjournal");
    EXPECT_EQ(cellText(sheet, 2, 5), "RX Buchungsjournal RX \"April\"");
    // Inside the double-quoted literal of the filter, each double quote of the tag is doubled.
    EXPECT_EQ(value::CStr(journal->Where), "(viewBookEntries.BookEntries.Tag=\"RX \"\"April\"\"\")");
    QStringList listed;
    // Journal rows run from row 4 until column 3 is empty. A credit is listed with a minus sign so
    // it matches the negated expected value.
    for (int row = 4; !sheet->Cells(row, 3).Value().isEmpty(); ++row) {
        const QString debit = cellText(sheet, row, 10);
        listed << (debit.isEmpty() ? "-" + cellText(sheet, row, 11) : debit) + '|' + cellText(sheet, row, 7);
    }
    EXPECT_EQ(listed, expected);
}

TEST_F(TOViewerTest, RowsWithoutARecordOpenNothingAndEditorsRefreshTheSheet)
{
    command("X_ViewSender");
    const auto sheet = lastView()->Sheet();
    // The sender listing has its only record in row 6, so rows 2, 5 and 7 have none. The
    // double-click is still taken, and the popup's first item is disabled.
    for (int row : {2, 5, 7}) { // title, header, end of the list
        EXPECT_TRUE(doubleClick(sheet, row));
        EXPECT_TRUE(rightClick(sheet, row));
        EXPECT_FALSE(popup()->shown().last()[0].enabled);
    }
    // None of those clicks opened a dialog or a message box.
    EXPECT_TRUE(suiteUi.calls().isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());

    suiteUi.answer("SenderEdit", {{"AccountName", "Bank UBS Geschäftskonto"}});
    EXPECT_TRUE(doubleClick(sheet, 6));
    ASSERT_EQ(suiteUi.callsOf("SenderEdit").size(), 1);
    EXPECT_EQ(suiteUi.callsOf("SenderEdit")[0].shown.value("Key"), "CH9300762011623852957");
    // The editor's save refreshes the sheet, which now shows the new account name.
    EXPECT_EQ(cellText(sheet, 6, 4), "Bank UBS Geschäftskonto");
    // The refresh rewrote the list in place, without adding rows.
    EXPECT_EQ(cellText(sheet, 7, 2), EndOfList);
    EXPECT_TRUE(sheet->Cells(8, 2).Value().isEmpty());

    // The entry journal edits the payment of the row; the booking journal leaves the double-click to
    // the spreadsheet.
    command("X_ViewPayData");
    suiteUi.answer("PayDataEdit", {{"BookingText", "Telefon November 2026"}});
    EXPECT_TRUE(doubleClick(lastView()->Sheet(), 7));
    EXPECT_EQ(cellText(lastView()->Sheet(), 7, 7), "Telefon November 2026");
    // The booking journal is written directly, and its double-click is not taken.
    views::TOWriteViewer(5, {}, {}, {}, {});
    EXPECT_FALSE(doubleClick(lastView()->Sheet(), 6));

    // No booking run yet: the end of the list in B6, and a refresh writes it there again.
    command("X_ViewBookedData");
    const auto runs = lastView();
    EXPECT_EQ(cellText(runs->Sheet(), 6, 2), EndOfList);
    EXPECT_TRUE(doubleClick(runs->Sheet(), 6));
    runs->Refresh();
    EXPECT_EQ(cellText(runs->Sheet(), 6, 2), EndOfList);
    EXPECT_TRUE(runs->Sheet()->Cells(7, 2).Value().isEmpty());
    // Four sheets: senders, entry journal, booking journal and runs. Editors and refreshes added
    // none.
    EXPECT_EQ(core::goReports->ReportSheetsCount(), 4);
}

TEST_F(TOViewerTest, TheImportJournalFindsARecordsFirstRowByItsID)
{
    importDemoFile();
    // The newest payment without a status: its first row has an empty column B as its second row has.
    executeSql(remitexFile, "UPDATE ImportData SET Status = Null WHERE ID = 7");
    suiteUi.answer("ImportJournalChooser", {}); // all, newest first
    command("X_ViewImportData");
    const auto sheet = lastView()->Sheet();
    // The suffix "(1)" appears because importing had already made a sheet with this name.
    ASSERT_EQ(sheet->Name(), "RX Importjournal (1)");
    EXPECT_EQ(cellText(sheet, 3, 2), "Alle importierten Zahlungen");
    ASSERT_EQ(
        sheetRows(sheet, {1}), QStringList({"7", "7", "6", "6", "5", "5", "4", "4", "3", "3", "2", "2", "1", "1"}));
    // The editor is set to be cancelled, so nothing changes. The row is right-clicked with the
    // popup key, and the Key field shown to the editor's latest call is returned.
    const auto keyOf = [&](const char* kind, int row, const QString& key) {
        suiteUi.cancel(kind);
        EXPECT_TRUE(rightClick(sheet, row, key));
        return suiteUi.callsOf(kind).last().shown.value("Key").toString();
    };
    for (int row : {12, 13}) { // either row of payment 4
        EXPECT_EQ(keyOf("SenderEdit", row, "EditSender"), "CH9300762011623852957");
        EXPECT_EQ(keyOf("ReceiverEdit", row, "EditReceiver"), "CH5604835012345678009");
    }
    // Row 6 is payment 7's first row; its column B is empty like a second row, yet the record is
    // found by its ID.
    EXPECT_EQ(keyOf("SenderEdit", 6, "EditSender"), "CH0809000000250012345");
    EXPECT_EQ(keyOf("ReceiverEdit", 7, "EditReceiver"), "CH4431999123000889012");

    const QList<ui::PopupItem> items = popup()->shown().last();
    QStringList captions;
    // The first four popup items, with " (aus)" marking disabled ones. The expected list has none,
    // so all four are enabled.
    for (const ui::PopupItem& item : items.mid(0, 4))
        captions << item.caption + (item.enabled ? "" : " (aus)");
    EXPECT_EQ(captions, QStringList({"Bearbeiten", "-", "Zahlkonto", "Empfängerkonto"}));

    suiteUi.answer("ImportDataEdit", {{"ReceiverAccount", "6000"}});
    EXPECT_TRUE(doubleClick(sheet, 11)); // payment 5, to the unknown receiver
    EXPECT_EQ(rows("SELECT Status, ReceiverAccount FROM ImportData WHERE ID = 5"), QStringList({"O|6000"}));
    // Row 10, the first row of payment 5, shows the status the edit set, after the refresh.
    EXPECT_EQ(cellText(sheet, 10, 2), "O");
    EXPECT_EQ(cellText(sheet, 11, 6), "6000");
}

TEST_F(TOViewerTest, TheBookingRunsOpenTheirJournalFromDoubleClickAndPopup)
{
    importDemoFile();
    transferAndBook("RX April");
    command("X_ViewBookedData");
    const auto runs = lastView()->Sheet();
    EXPECT_TRUE(rightClick(runs, 5, "BookShow")); // the header: nothing
    EXPECT_FALSE(popup()->shown().last()[0].enabled);
    const long sheets = core::goReports->ReportSheetsCount();
    // Row 6 is the booking run. BookShow opens its journal as one more sheet.
    EXPECT_TRUE(rightClick(runs, 6, "BookShow"));
    EXPECT_TRUE(popup()->shown().last()[0].enabled);
    EXPECT_EQ(popup()->shown().last()[0].caption, "Buchungsjournal");
    EXPECT_EQ(core::goReports->ReportSheetsCount(), sheets + 1);
    EXPECT_EQ(cellText(lastView<views::TFViewJournal>()->Sheet(), 2, 5), "RX Buchungsjournal RX April");
    // A double-click on the same run opens another journal sheet.
    EXPECT_TRUE(doubleClick(runs, 6));
    EXPECT_EQ(core::goReports->ReportSheetsCount(), sheets + 2);
    EXPECT_TRUE(doubleClick(runs, 7)); // the end of the list
    EXPECT_EQ(core::goReports->ReportSheetsCount(), sheets + 2);
}

TEST_F(TOViewerTest, ARefreshAfterAFailedWriteDeletesTheRowsWritten)
{
    // A date the spreadsheet cannot take ends the listing at the third payment.
    executeSql(remitexFile, "INSERT INTO PayData (ID, Booked, BookDate, Amount) VALUES (3, 0, 'später', 10)");
    // Payment 4 gets a numeric date serial that the spreadsheet can take.
    executeSql(remitexFile, "INSERT INTO PayData (ID, Booked, BookDate, Amount) VALUES (4, 0, 46100, 20)");
    command("X_ViewPayData");
    const auto view = lastView();
    const auto sheet = view->Sheet();
    // The failed write shows one message box, and only the bits masked by 0x70 of its style are
    // compared.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].request.style & 0x70, 16);
    EXPECT_EQ(cellText(sheet, 7, 1), "2");
    EXPECT_EQ(cellText(sheet, 8, 1), "3"); // the failed row was started
    EXPECT_TRUE(sheet->Cells(9, 1).Value().isEmpty());
    EXPECT_EQ(view->ItemOfRow(8), 3); // no end-of-list row: the last row written is a record's
    // A marker placed well below the list. After the refresh, its new row shows how many rows were
    // deleted.
    sheet->Range("B40").setValue(QStringLiteral("Notiz"));

    // Payment 3 gets a valid date, so the refresh can list all four payments.
    executeSql(remitexFile, "UPDATE PayData SET BookDate = 46099 WHERE ID = 3");
    view->Refresh();
    EXPECT_EQ(sheetRows(sheet, {1}), QStringList({"1", "2", "3", "4"}));
    // Rows 6 to 9 were deleted (the three rows written and the one after them), no more.
    EXPECT_EQ(cellText(sheet, 36, 2), "Notiz");
}

TEST_F(TOViewerTest, ANullDateOrAmountLeavesItsCellEmpty)
{
    suite::SqliteDb db(remitexFile);
    // The table is rebuilt with the same columns and rows, and then payment 1 gets a NULL date and
    // amount.
    db.exec("ALTER TABLE PayData RENAME TO Old; CREATE TABLE PayData (ID INTEGER PRIMARY KEY, Booked BOOLEAN, "
            "BookDate DATETIME, SenderAccount TEXT, ReceiverAccount TEXT, Amount CURRENCY, BookingText TEXT, "
            "ImportDataID LONG, BookedDataID LONG); INSERT INTO PayData SELECT * FROM Old; DROP TABLE Old; "
            "UPDATE PayData SET BookDate = NULL, Amount = NULL WHERE ID = 1");
    command("X_ViewPayData");
    const auto sheet = lastView()->Sheet();
    EXPECT_TRUE(boxes.shown().isEmpty());
    // Payment 1 keeps its ID and booking text with empty date and amount cells, while payment 2 is
    // listed as before.
    EXPECT_EQ(sheetRows(sheet, {1, 3, 6, 7}), QStringList({"1|||Miete Büro November", "2|05.11.2026|129.9|Telefon November"}));
}

TEST_F(TOViewerTest, TheGuardedCommandsWaitForTheDatabaseTheOthersRun)
{
    core::goRemitexModule->DatabaseClose();
    // With the module database closed, none of these commands opens a dialog or a message.
    for (const char* name : {"X_Import", "X_Analyze", "X_Transfer", "X_Book", "X_EditImportData", "X_EditSender",
             "X_EditReceiver", "X_EditReceiverDefault"})
        command(name);
    EXPECT_TRUE(suiteUi.calls().isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());

    // The viewer's query fails and says so on the sheet it made.
    command("X_ViewSender");
    const auto sheet = lastView()->Sheet();
    EXPECT_EQ(cellText(sheet, 5, 2), "Schlüssel");
    EXPECT_TRUE(sheet->Cells(6, 2).Value().isEmpty());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].request.style, 16);

    // Booking texts belong to the Finance year, so this command runs without the module database
    // and stores the inserted text there.
    suiteUi.answer("BookingTextEdit", {{"Insert", QVariantList {QVariantMap {{"Code", "MI"}, {"Text", "Miete"}}}}});
    command("X_BookingText");
    EXPECT_EQ(engine()->year()->db().scalarInt("SELECT COUNT(*) FROM BookingTexts WHERE Text = 'Miete'"), 1);
    // After the booking-text editor, the spreadsheet window is left minimized.
    EXPECT_EQ(app->WindowState(), xl::xlMinimized);
}

TEST_F(TOViewerTest, TheModulesEditorsAnswerFromTheMenu)
{
    suiteUi.answer("SenderList",
        {{"Insert", QVariantList {QVariantMap {{"Key", "CH0809000000250012345"}, {"AccountCode", "1021"}}}}});
    command("X_EditSender");
    suiteUi.answer("ReceiverList", {{"Update", QVariantList {QVariantMap {{"ID", 2}, {"BookingText", "Telefon"}}}}});
    command("X_EditReceiver");
    suiteUi.answer("ReceiverDefault", {{"AccountCode", "2000"}});
    command("X_EditReceiverDefault");
    importDemoFile();
    // With sender, receiver and default receiver account set by the editors, the import finds
    // every payment open except the duplicate.
    EXPECT_EQ(rows("SELECT Status FROM ImportData WHERE ID > 2 ORDER BY ID"), QStringList({"O", "O", "O", "D", "O"}));
    suiteUi.answer("ImportDataList", {{"Update", QVariantList {QVariantMap {{"ID", 3}, {"BookingText", "Miete"}}}}});
    command("X_EditImportData");
    command("X_Analyze");
    // The analysis keeps the booking text set through the list editor, and shows no message.
    EXPECT_EQ(rows("SELECT BookingText FROM ImportData WHERE ID = 3"), QStringList({"Miete"}));
    EXPECT_TRUE(boxes.shown().isEmpty()) << shownBoxes().join('\n').toStdString();

    // T_Main leaves the spreadsheet application hidden.
    command("T_Main");
    EXPECT_FALSE(app->Visible());
}

TEST_F(TOViewerTest, APaymentRunTellsWhatItBookedAndAJournalThatFailsAfterwardsSaysTheBookingsStand)
{
    importDemoFile();
    // The journal's query is gone from the year: the bookings go in, the journal of the run fails.
    engine()->year()->db().exec(QStringLiteral("DROP VIEW viewBookEntries"));
    const QString tag = QStringLiteral("RX Dezember");
    transferAndBook(tag);
    // The last two boxes are the run's summary and then the error about the journal.
    const QStringList told = shownBoxes();
    ASSERT_GE(told.size(), 2);
    EXPECT_EQ(told[told.size() - 2], QString::fromUtf8("Zahlungen verbuchen|4 Zahlungen verbucht, Total 5'059.80."));
    EXPECT_TRUE(told.last().startsWith(QString::fromUtf8(
        "Handler|Action: X_Book\r\nErr: Die Zahlungen sind verbucht. Die Buchungen bleiben bestehen; nur das Journal "
        "kann nicht gezeigt werden: ")))
        << told.last().left(300).toStdString();
    // All four tagged entries remain in the year even though the journal failed.
    EXPECT_EQ(
        engine()->year()->db().scalarInt(QStringLiteral("SELECT COUNT(*) FROM BookEntries WHERE Tag = '%1'").arg(tag)),
        4);
}

// The editors' corrections of an open payment are booked, but the same file again is matched on what
// it gave: nothing is booked twice. A payment once transferred is not changed in the list editor.
TEST_F(TOViewerTest, CorrectedPaymentsAreBookedOnceAndTransferredOnesStayAsBooked)
{
    importDemoFile();
    // The lowest-numbered open payment is the one corrected in the list editor.
    const QString first = rows("SELECT MIN(ID) FROM ImportData WHERE Status = 'O'").value(0);
    // The correction changes the sender key, sets the amount to 1 and the date to 3 December.
    suiteUi.answer("ImportDataList",
        {{"Update",
            QVariantList {QVariantMap {{"ID", first.toInt()}, {"SenderKey", "CH0000000000000000001"}, {"Amount", "1"},
                {"BookDate", "2026-12-03"}}}}});
    command("X_EditImportData");
    transferAndBook("RX Dezember");
    const QString tagged = "SELECT COUNT(*) FROM BookEntries WHERE Tag = ?";
    // Counts the entries carrying the tag, or -1 when the query yields no row.
    const auto bookings = [this, &tagged](const QString& tag) {
        auto query = engine()->year()->db().prepare(tagged);
        query.bind(1, tag);
        return query.step() ? query.int64(0) : -1;
    };
    const qint64 booked = bookings("RX Dezember");
    ASSERT_GT(booked, 0);

    // A transferred payment is not changed, nor removed: told, and the file stays byte for byte.
    const QByteArray before = testsupport::fileBytes(remitexFile);
    suiteUi.answer(
        "ImportDataList", {{"Update", QVariantList {QVariantMap {{"ID", first.toInt()}, {"Amount", "2400"}}}}});
    command("X_EditImportData");
    EXPECT_EQ(shownBoxes().last(),
        QString::fromUtf8("Importdaten|Die Zahlung %1 ist bereits übertragen und kann nicht mehr geändert werden.")
            .arg(first));
    suiteUi.answer("ImportDataList", {{"Remove", QVariantList {first.toInt()}}});
    command("X_EditImportData");
    EXPECT_EQ(shownBoxes().last(),
        QString::fromUtf8("Importdaten|Die Zahlung %1 ist bereits übertragen und kann nicht mehr geändert werden.")
            .arg(first));
    EXPECT_EQ(testsupport::fileBytes(remitexFile), before);

    // The same file again: every payment is a duplicate, and a booking run finds nothing to book.
    const QString last = rows("SELECT MAX(ID) FROM ImportData").value(0);
    importDemoFile();
    EXPECT_EQ(rows("SELECT DISTINCT Status FROM ImportData WHERE ID > " + last), QStringList {"D"});
    transferAndBook("RX Dezember 2");
    // The second run books nothing, and the first run's count is unchanged.
    EXPECT_EQ(bookings("RX Dezember 2"), 0);
    EXPECT_EQ(bookings("RX Dezember"), booked);

    // The list row is its booking: the corrected amount and date, booked on the Finance side too.
    EXPECT_EQ(rows("SELECT i.Amount, p.Amount, i.BookDate = p.BookDate, date(i.BookDate + 2415018.5) FROM ImportData i "
                   "JOIN PayData p ON p.ImportDataID = i.ID WHERE p.Booked <> 0 AND i.ID = "
                  + first),
        QStringList {"1|1|1|2026-12-03"});
    // On the Finance side, exactly one movement of the run has amount 1 in an entry dated 3
    // December.
    auto amounts = engine()->year()->db().prepare(
        "SELECT COUNT(*) FROM BookEntries b JOIN Movements m ON m.EntryID = b.ID WHERE b.Tag = 'RX Dezember' AND "
        "m.Amount = 1 AND date(b.Date + 2415018.5) = '2026-12-03'");
    EXPECT_TRUE(amounts.step());
    EXPECT_EQ(amounts.int64(0), 1);
}

} // namespace
