// The billing views on the demo books, through the B_ commands as the menu sends them: the figures
// on the sheets checked against sums of our own SQL, the ESR file read by the test itself, imported,
// refused when faulty and booked into the Finance year.

#include "core/Globals.h"
#include "core/OnAction.h"
#include "suite/billing/EsrImport.h"
#include "suite/billing/EsrRecordFile.h"
#include "suite/demo/DemoBillingWriter.h"
#include "suite/modules/BillingModule.h"
#include "suite/modules/ReportingModule.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteStatement.h"
#include "suite/store/StoredValues.h"
#include "ui/MessageBox.h"
#include "support/AddinFixture.h"
#include "support/FrameCheck.h"
#include "support/SheetCells.h"
#include "support/TestFiles.h"
#include "value/Conversions.h"
#include "views/billing/BillingLaunchers.h"
#include "views/billing/TBViewControl.h"
#include "xl/Application.h"
#include "xl/Range.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <cmath>
#include <thread>

using namespace addintest;

namespace {

// A cell as a number rounded to cents (0 for an empty cell).
double cents(const std::shared_ptr<xl::Worksheet>& sheet, int row, int column)
{
    const value::Variant v = sheet->Cells(row, column).Value();
    return v.hasValue() && value::IsNumeric(v) ? std::round(value::CDbl(v) * 100) / 100 : 0.0;
}

// One payment of an ESR file as the test reads it: invoice number and amount in Rappen.
struct FilePayment {
    QString reference;
    long billingNr;
    qint64 rappen;
};

QList<FilePayment> readEsrFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QList<FilePayment> payments;
    for (QByteArray line : file.readAll().split('\n')) {
        line = line.trimmed();
        if (line.size() == 100 && line.startsWith("002"))
            payments.append(
                {QString::fromLatin1(line.mid(12, 27)), line.mid(29, 9).toLong(), line.mid(39, 10).toLongLong()});
    }
    return payments;
}

class BillingViewsTest : public AddinFixture {
protected:
    void SetUp() override
    {
        AddinFixture::SetUp();
        reporting = testsupport::copyDemoModules(demoFiles(), folder.path()).value(0);
        core::goReportingModule->databaseOpen(reporting);
    }

    // The first column of a query on a database file, as numbers rounded to cents.
    QList<double> numbers(const QString& file, const QString& sql) const
    {
        suite::SqliteDb db(file, suite::SqliteDb::Mode::ReadOnly);
        suite::SqliteStatement s = db.prepare(sql);
        QList<double> values;
        while (s.step())
            values << std::round(s.real(0) * 100) / 100;
        return values;
    }
    double number(const QString& file, const QString& sql) const { return numbers(file, sql).value(0); }

    std::shared_ptr<xl::Worksheet> sheetNamed(const QString& name) const
    {
        const auto sheet = app->ActiveWorkbook()->Worksheets().Item(name);
        EXPECT_TRUE(sheet) << name.toStdString();
        return sheet;
    }
    // The IDs in column B from the first row down to the row whose column holds the total's label.
    QList<double> idsUntil(const std::shared_ptr<xl::Worksheet>& sheet, int firstRow, int labelColumn,
        const QString& label, int* totalRow) const
    {
        QList<double> ids;
        int row = firstRow;
        for (; row < firstRow + 100 && cellText(sheet, row, labelColumn) != label; ++row)
            ids << cents(sheet, row, 2);
        *totalRow = row;
        return ids;
    }

    QString reporting;
};

// Each mode of the payment control, on the demo books and on invoices of one client: partly paid,
// paid, overpaid and unpaid, all past their period on the limit date, and one not yet due. Open is less
// paid than billed; the paid modes go by the date of the payment.
TEST_F(BillingViewsTest, PaymentControlListsTheInvoicesOfEachMode)
{
    const char* const invoices = R"sql(
DELETE FROM BesrItem;
INSERT INTO BesrItem (ID, BesrRunID, BesrSetID, BillingNr, AccountClient, NameClient, BillingDate, Amount,
        PaymentLimit, PaymentDate, PaymentAmount, AmountCharges) VALUES
    (11, 1, 1, 11, '11007', 'Blumen Frei', julianday('2026-03-01') - 2415018.5, 100, 30,
        julianday('2026-03-10') - 2415018.5, 40, 100),
    (12, 1, 1, 12, '11007', 'Blumen Frei', julianday('2026-03-01') - 2415018.5, 200, 30,
        julianday('2026-03-20') - 2415018.5, 200, 200),
    (13, 1, 1, 13, '11007', 'Blumen Frei', julianday('2026-03-01') - 2415018.5, 300, 30,
        julianday('2026-04-15') - 2415018.5, 350, 300),
    (14, 1, 1, 14, '11007', 'Blumen Frei', julianday('2026-03-01') - 2415018.5, 400, 30, NULL, NULL, 400),
    (15, 1, 1, 15, '11007', 'Blumen Frei', julianday('2026-04-20') - 2415018.5, 500, 30, NULL, NULL, 500);
)sql";
    const struct {
        const char* books;
        const char* setUp; // run on the demo's books first
        QList<double> listed[4]; // by mode: all, paid within the period, paid late, open past the period
    } cases[] = {
        {"demo", "", {{1, 2, 3, 4, 5, 6}, {1, 5, 6}, {3}, {2, 4, 5}}},
        {"partly, fully, over- and unpaid", invoices, {{11, 12, 13, 14, 15}, {11, 12}, {13}, {11, 14}}},
    };
    for (const auto& c : cases) {
        if (*c.setUp)
            suite::SqliteDb(reporting).exec(QString::fromUtf8(c.setUp));
        for (int mode = 0; mode < 4; ++mode) {
            SCOPED_TRACE(std::string(c.books) + ", mode " + std::to_string(mode));
            suiteUi.answer("BillingControl", {{"Mode", mode}, {"LimitDays", 30}, {"LimitDate", "2026-04-30"}});
            command("B_ControlExec");
            const auto sheet = lastView<views::TBViewControl>()->Sheet();
            int total = 0;
            QList<double> ids = idsUntil(sheet, 6, 4, "Total", &total);
            std::sort(ids.begin(), ids.end());
            EXPECT_EQ(ids, c.listed[mode]);
            // The totals over the rows kept: amount, paid amount and difference.
            QStringList kept;
            for (double id : ids)
                kept << QString::number(id);
            const QString of = " FROM BesrItem WHERE ID IN (" + kept.join(", ") + ")";
            EXPECT_DOUBLE_EQ(cents(sheet, total, 6), number(reporting, "SELECT TOTAL(Amount)" + of));
            EXPECT_DOUBLE_EQ(cents(sheet, total, 9), number(reporting, "SELECT TOTAL(PaymentAmount)" + of));
            EXPECT_DOUBLE_EQ(
                cents(sheet, total, 11), number(reporting, "SELECT TOTAL(PaymentAmount) - TOTAL(Amount)" + of));
        }
    }
    EXPECT_TRUE(shownBoxes().isEmpty()) << shownBoxes().join("\n").toStdString();
}

// Every billing list's Total is what its invoices billed, in each row and in the total row: the runs,
// the invoices of each run, the invoices by project, those of each project and the payment control.
TEST_F(BillingViewsTest, EveryBillingListTotalsWhatItsInvoicesBilled)
{
    struct List {
        QString name;
        std::function<void()> write;
        QString billed; // each row's key and what it billed
        int firstRow;
        int labelColumn;
        int totalColumn;
    };
    const value::Variant all = value::Variant::null();
    const QString invoices = " FROM BesrRun r JOIN BesrItem i ON i.BesrRunID = r.ID ";
    QList<List> lists {
        {"runs", [&] { views::TBWriteRuns(QString(), QString(), all); },
            "SELECT r.ID, TOTAL(i.Amount) FROM BesrRun r LEFT JOIN BesrItem i ON i.BesrRunID = r.ID GROUP BY r.ID", 5,
            5, 11},
        {"invoices by project", [&] { views::TBWriteProjects(QString(), QString(), all, "*"); },
            "SELECT i.AccountClient, SUM(i.Amount)" + invoices + "GROUP BY i.AccountClient", 6, 5, 11},
        {"payment control",
            [&] {
                suiteUi.answer("BillingControl", {{"Mode", 0}});
                command("B_ControlExec");
            },
            "SELECT ID, Amount FROM BesrItem", 6, 4, 6},
    };
    for (double run : numbers(reporting, "SELECT DISTINCT BesrRunID FROM BesrItem")) {
        const long id = long(run);
        lists.append({"run " + QString::number(id), [=] { views::TBWriteRun(id, QString(), QString(), all); },
            "SELECT i.ID, i.Amount" + invoices + "WHERE r.ID = " + QString::number(id), 6, 5, 11});
    }
    suite::SqliteDb db(reporting, suite::SqliteDb::Mode::ReadOnly);
    for (auto projects = db.prepare("SELECT DISTINCT p.AccountCode FROM Project p JOIN BesrItem i ON "
                                    "i.AccountClient = p.AccountCode");
         projects.step();) {
        const QString code = projects.text(0);
        lists.append({"project " + code, [=] { views::TBWriteProjects(QString(), QString(), all, code); },
            "SELECT i.ID, i.Amount" + invoices + "WHERE i.AccountClient = '" + code + "'", 6, 5, 11});
    }
    ASSERT_GE(lists.size(), 3 + 3 + 4);
    for (const List& list : lists) {
        SCOPED_TRACE(list.name.toStdString());
        list.write();
        const auto sheet = core::goReports->ReportSheets().back()->Sheet();
        std::map<std::string, value::Currency> shown;
        int row = list.firstRow;
        for (; row < list.firstRow + 100 && cellText(sheet, row, list.labelColumn) != "Total"; ++row)
            shown[cellText(sheet, row, 2).toStdString()] = cellAmount(sheet, row, list.totalColumn);
        std::map<std::string, value::Currency> billed;
        value::Currency total;
        for (auto s = db.prepare(list.billed); s.step();) {
            billed[s.text(0).toStdString()] = suite::stored::currencyAt(s, 1);
            total += suite::stored::currencyAt(s, 1);
        }
        EXPECT_EQ(shown, billed);
        EXPECT_EQ(cellAmount(sheet, row, list.totalColumn), total);
    }
    EXPECT_TRUE(shownBoxes().isEmpty()) << shownBoxes().join("\n").toStdString();
}

TEST_F(BillingViewsTest, NoInvoiceKeptGivesZeroTotals)
{
    core::goReportingModule->databaseClose();
    executeSql(reporting, "UPDATE BesrItem SET PaymentDate = NULL;");
    core::goReportingModule->databaseOpen(reporting);
    suiteUi.answer("BillingControl", {{"Mode", 2}});
    command("B_ControlExec");
    const auto sheet = sheetNamed("Rechnungskontrolle");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(cellText(sheet, 6, 4), "Total");
    for (int column : {6, 9, 11})
        EXPECT_EQ(cents(sheet, 6, column), 0.0);
}

TEST_F(BillingViewsTest, RunsListCountsAndSumsEachRunAndListsTheInvoicesOfAProject)
{
    suiteUi.answer("BillingRunChooser", {});
    command("B_RunsList");
    const auto runs = sheetNamed(QString::fromUtf8("RL-Rechnungsläufe"));
    ASSERT_TRUE(runs);
    EXPECT_TRUE(shownBoxes().isEmpty()) << shownBoxes().join("\n").toStdString();
    int total = 0;
    const QList<double> ids = idsUntil(runs, 5, 5, "Total", &total);
    EXPECT_EQ(ids, numbers(reporting, "SELECT ID FROM BesrRun ORDER BY ID DESC"));
    const QStringList sums {"COUNT(i.ID)", "TOTAL(i.AmountAccount)", "TOTAL(i.AmountCharges)",
        "TOTAL(i.AmountExpenses)", "TOTAL(i.AmountVat)"};
    for (int k = 0; k < sums.size(); ++k) {
        const QList<double> perRun = numbers(reporting,
            "SELECT " + sums[k]
                + " FROM BesrRun r LEFT JOIN BesrItem i ON i.BesrRunID = r.ID GROUP BY r.ID ORDER BY r.ID DESC");
        for (int i = 0; i < ids.size(); ++i)
            EXPECT_DOUBLE_EQ(cents(runs, 5 + i, 6 + k), perRun[i]) << sums[k].toStdString() << " run " << ids[i];
        double sum = 0;
        for (double v : perRun)
            sum += v;
        EXPECT_NEAR(cents(runs, total, 6 + k), sum, 0.001) << sums[k].toStdString();
    }
    EXPECT_NEAR(cents(runs, total, 11),
        number(reporting, "SELECT SUM(AmountAccount + AmountCharges + AmountExpenses + AmountVat) FROM BesrItem"),
        0.001);
    EXPECT_EQ(cellText(runs, 5 + int(ids.indexOf(3)), 3), "*3"); // the archived run
    // The run's date as typed in with the regional settings, its name wrapping; the total row's not.
    EXPECT_EQ(runs->Cells(5, 4).NumberFormat(), value::Variant("dd.mm.yyyy"));
    EXPECT_EQ(runs->Cells(5, 5).WrapText(), value::Variant(true));
    EXPECT_EQ(runs->Cells(total, 5).WrapText(), value::Variant(false));
    EXPECT_TRUE(handlerTraces().filter(QString::fromUtf8("Reports|TBViewRun|Sheet=RL-Rechnungsläufe|")).size() == 1)
        << handlerTraces().join("\n").toStdString();

    suiteUi.answer("BillingEntriesChooser", {{"AccountCode", "11001"}});
    command("B_EntriesList");
    const auto project = sheetNamed(QString::fromUtf8("RG-Geschäft-11001"));
    ASSERT_TRUE(project);
    QList<double> invoices = idsUntil(project, 6, 5, "Total", &total);
    std::sort(invoices.begin(), invoices.end());
    EXPECT_EQ(invoices, numbers(reporting, "SELECT ID FROM BesrItem WHERE AccountClient = '11001' ORDER BY ID"));
    EXPECT_NEAR(cents(project, total, 11),
        number(reporting,
            "SELECT SUM(AmountAccount + AmountCharges + AmountExpenses + AmountVat) FROM BesrItem "
            "WHERE AccountClient = '11001'"),
        0.001);
}

// An invoice list refreshed while its project has no invoices left says so; a further refresh keeps
// both caption rows and what the user wrote below the list.
TEST_F(BillingViewsTest, RefreshingAnInvoiceListThatFoundNothingKeepsItsCaptionRows)
{
    suiteUi.answer("BillingEntriesChooser", {{"AccountCode", "11001"}});
    command("B_EntriesList");
    const auto project = sheetNamed(QString::fromUtf8("RG-Geschäft-11001"));
    ASSERT_TRUE(project);
    const auto captionRows = [&] {
        QStringList texts;
        for (int row = 4; row <= 5; ++row)
            for (int column = 1; column <= 12; ++column)
                texts << cellText(project, row, column);
        return texts;
    };
    const QStringList captions = captionRows();
    ASSERT_FALSE(captions.mid(12).join(QString()).isEmpty());
    project->Range("C60").setValue(QStringLiteral("Notiz"));

    executeSql(reporting, "DELETE FROM BesrItem WHERE AccountClient = '11001';");
    const auto before = boxes.shown().size();
    for (int refresh = 0; refresh < 2; ++refresh) {
        project->Activate();
        command("F_ViewRefresh");
    }
    EXPECT_EQ(boxes.shown().size(), before + 2); // "Keine solchen Einträge vorhanden", twice
    EXPECT_EQ(captionRows(), captions);
    bool noteKept = false;
    for (int row = 6; row <= 60; ++row)
        noteKept = noteKept || cellText(project, row, 3) == "Notiz";
    EXPECT_TRUE(noteKept);
}

TEST_F(BillingViewsTest, EsrFileIsImportedListedRefusedWhenFaultyAndBooked)
{
    const QString demoFile
        = QFileInfo(demoFiles().moduleFiles.value(0)).absoluteDir().filePath(suite::DemoBillingWriter::EsrFileName);
    const QList<FilePayment> payments = readEsrFile(demoFile);
    ASSERT_EQ(payments.size(), 3);
    const int before = int(number(reporting, "SELECT COUNT(*) FROM BesrData"));

    suiteUi.answer("BillingEsrImport", {{"File", demoFile}});
    command("B_ImportExecute");
    const auto list = sheetNamed("BESR Import");
    ASSERT_TRUE(list);
    int total = 0;
    const QList<double> ids = idsUntil(list, 5, 3, "Anzahl", &total);
    ASSERT_EQ(ids.size(), before + payments.size());
    EXPECT_EQ(cents(list, total, 4), double(ids.size()));
    for (int i = 0; i < payments.size(); ++i) {
        const int row = 5 + before + i;
        EXPECT_EQ(cellText(list, row, 3), QString::number(payments[i].billingNr).rightJustified(5, '0'));
        EXPECT_DOUBLE_EQ(cents(list, row, 7), payments[i].rappen / 100.0);
    }
    EXPECT_EQ(cellText(list, 5 + before + 2, 11), "Blumen Frei"); // the payment without an invoice
    EXPECT_NEAR(cents(list, total, 7), number(reporting, "SELECT SUM(Amount) FROM BesrData"), 0.001);
    EXPECT_EQ(shownBoxes(), QStringList {"ESR Import|3 Zahlungen eingelesen."});

    // A file with a wrong check digit is refused whole.
    QFile in(demoFile);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray content = in.readAll();
    const char check = content.at(38);
    content[38] = char('0' + (check - '0' + 1) % 10);
    const QString faulty = folder.filePath("Falsch.v11");
    QFile out(faulty);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
    out.close();
    suiteUi.answer("BillingEsrImport", {{"File", faulty}});
    command("B_ImportExecute");
    ASSERT_EQ(shownBoxes().size(), 2);
    EXPECT_TRUE(shownBoxes().at(1).startsWith(
        QString::fromUtf8("ESR Import|ESR-Datei, Zeile 1: Die Prüfziffer der Referenznummer ")))
        << shownBoxes().at(1).toStdString();
    EXPECT_EQ(number(reporting, "SELECT COUNT(*) FROM BesrData"), double(before + payments.size()));

    // Booking: the two payments that match an invoice, in the Finance year and on the invoices.
    const QString year = yearFile(2026);
    const QString esrBookings
        = " FROM BookEntries b JOIN Movements m ON m.EntryID = b.ID WHERE b.Reference LIKE 'ESR %'";
    EXPECT_EQ(number(year, "SELECT COUNT(DISTINCT b.ID)" + esrBookings), 0.0);
    {
        // While another user reads the time-and-fee database its changes cannot be committed: then
        // neither are the bookings.
        suite::SqliteDb reader(reporting);
        reader.exec("BEGIN");
        auto read = reader.prepare("SELECT COUNT(*) FROM BesrData");
        ASSERT_TRUE(read.step());
        const auto boxes = shownBoxes().size();
        command("B_ImportBook");
        ASSERT_EQ(shownBoxes().size(), boxes + 1);
        // The message names the file the reader keeps locked.
        EXPECT_TRUE(shownBoxes().last().contains("Die Datenbank " + reporting + " ist von einem anderen Vorgang gesperrt"))
            << shownBoxes().last().toStdString();
        read.reset();
        reader.exec("COMMIT");
    }
    EXPECT_EQ(number(year, "SELECT COUNT(DISTINCT b.ID)" + esrBookings), 0.0);
    EXPECT_EQ(number(reporting, "SELECT COUNT(*) FROM BesrData WHERE BookingState = 0"), 3.0);
    command("B_ImportBook");
    EXPECT_EQ(number(year, "SELECT COUNT(DISTINCT b.ID)" + esrBookings), 2.0);
    EXPECT_DOUBLE_EQ(number(year, "SELECT TOTAL(m.Amount)" + esrBookings + " AND m.Amount > 0"), 525.05 + 200.0);
    EXPECT_DOUBLE_EQ(number(year, "SELECT TOTAL(m.Amount)" + esrBookings), 0.0);
    EXPECT_EQ(number(reporting, "SELECT COUNT(*) FROM BesrData WHERE BookingState = 0"), 1.0);
    EXPECT_DOUBLE_EQ(number(reporting, "SELECT PaymentAmount FROM BesrItem WHERE ID = 2"), 525.05);
    EXPECT_TRUE(shownBoxes().last().startsWith(QString::fromUtf8("ESR Buchen|2 Zahlungen verbucht, Total 725.05.")))
        << shownBoxes().last().toStdString();

    // Booking again books nothing more.
    command("B_ImportBook");
    EXPECT_EQ(number(year, "SELECT COUNT(DISTINCT b.ID)" + esrBookings), 2.0);
}

TEST_F(BillingViewsTest, EsrRecordsThatCannotBeBookedAreListedAndTheOthersBooked)
{
    const QString demoFile
        = QFileInfo(demoFiles().moduleFiles.value(0)).absoluteDir().filePath(suite::DemoBillingWriter::EsrFileName);
    suiteUi.answer("BillingEsrImport", {{"File", demoFile}});
    command("B_ImportExecute");
    // The record editor refuses amounts the books cannot hold, and writes nothing.
    const long first = long(number(reporting, "SELECT MIN(ID) FROM BesrData WHERE BookingState = 0"));
    for (const auto& [amount, message] :
        {std::pair {"0.004", "Betrag: der Betrag 0.004 hat mehr als zwei Dezimalstellen."},
            std::pair {"-5", "Betrag: der Betrag -5 muss grösser als null sein."},
            std::pair {"0", "Betrag: der Betrag 0 muss grösser als null sein."}}) {
        const QByteArray before = testsupport::fileBytes(reporting);
        suiteUi.answer("BillingEsrData", {{"Amount", amount}});
        long out = -1;
        core::goBillingModule->EsrImport()->Edit(first, out);
        EXPECT_EQ(out, 0) << amount;
        EXPECT_EQ(shownBoxes().last(), QString::fromUtf8("ESR Zahlung|") + QString::fromUtf8(message));
        EXPECT_TRUE(testsupport::fileBytes(reporting) == before) << amount;
    }
    {
        // Invoice 4 and its record name a client account the books lack: the record falls back to a
        // collective account; copies of invoice 2's record, as an import writes them, carry amounts the
        // books refuse, and one a reversal of 5.
        suite::SqliteDb db(reporting);
        db.exec("UPDATE BesrData SET AccountClient = '9999' WHERE BillingNr = 4;"
                "UPDATE BesrItem SET AccountClient = '9999' WHERE BillingNr = 4;"
                "UPDATE BesrSet SET AccountNoClient = '1100';"
                "INSERT INTO BesrData (SystemID, BesrIndex, BillingNr, PaymentDate, BookDate, Amount, BookingState, "
                "AccountClient, SentSystemID, SentBesrIndex, SentBillingNr, SentPaymentDate, SentBookDate, SentAmount, "
                "SentAccountClient) SELECT SystemID, BesrIndex, BillingNr, PaymentDate, BookDate, a.v, 0, "
                "AccountClient, SystemID, BesrIndex, BillingNr, PaymentDate, BookDate, a.v, AccountClient "
                "FROM BesrData, (SELECT 0 AS v UNION ALL SELECT -5 UNION ALL SELECT 0.004) a WHERE BillingNr = 2");
    }
    const QString year = yearFile(2026);
    const QString bookedAmounts = "SELECT Amount FROM BesrData WHERE BookingState = 1 ORDER BY ID";
    const QList<double> booked = numbers(reporting, bookedAmounts);
    command("B_ImportBook");
    const QString told = shownBoxes().last();
    EXPECT_TRUE(told.startsWith(
        QString::fromUtf8("ESR Buchen|2 Zahlungen verbucht, Total 520.05.\nNicht verbucht wegen eines Fehlers (3):\n")))
        << told.toStdString();
    for (const char* line :
        {"Rechnung 4 über 200.00: Auf das Sammelkonto 1100 ", "Rechnung 99 über 150.00: keine passende Rechnung",
            "Rechnung 2 über 0.00: Betrag: der Betrag 0 muss grösser als null sein.",
            "Rechnung 2 über 0.004: Betrag: der Betrag 0.004 hat mehr als zwei Dezimalstellen."})
        EXPECT_TRUE(told.contains(QString::fromUtf8(line))) << line << " in " << told.toStdString();
    EXPECT_EQ(numbers(reporting, bookedAmounts), booked + QList<double>({525.05, -5}));
    EXPECT_EQ(number(reporting, "SELECT COALESCE(PaymentAmount, 0) FROM BesrItem WHERE BillingNr = 4"),
        number(
            demoFiles().moduleFiles.value(0), "SELECT COALESCE(PaymentAmount, 0) FROM BesrItem WHERE BillingNr = 4"));
    EXPECT_EQ(number(year, "SELECT COUNT(*) FROM BookEntries WHERE Reference LIKE 'ESR %'"), 2.0);

    // A run whose sum leaves the currency type is refused whole: neither file changes.
    suite::SqliteDb(reporting).exec("UPDATE BesrSet SET AccountNoClient = '11006';"
                                    "UPDATE BesrData SET Amount = 900000000000000 WHERE BookingState = 0");
    const auto bytes = testsupport::fileBytes;
    const QByteArray yearBefore = bytes(year);
    const QByteArray reportingBefore = bytes(reporting);
    command("B_ImportBook");
    EXPECT_TRUE(shownBoxes().last().contains(QString::fromUtf8("(Überlauf). Es wurde nichts verbucht.")))
        << shownBoxes().last().toStdString();
    EXPECT_TRUE(bytes(year) == yearBefore);
    EXPECT_TRUE(bytes(reporting) == reportingBefore);
}

TEST_F(BillingViewsTest, SettingsListWarnsOfASharedSystemId)
{
    command("B_SetsView");
    const auto sets = sheetNamed("BESR Einstellungen");
    ASSERT_TRUE(sets);
    const int n = int(number(reporting, "SELECT COUNT(*) FROM BesrSet"));
    EXPECT_EQ(cellText(sets, 5, 3), "01");
    EXPECT_EQ(cellText(sets, 4 + n + 2, 3), "ACHTUNG: Es hat Einstellungen mit derselben SystemID!");
}

TEST_F(BillingViewsTest, EveryBillingCommandAnswers)
{
    for (const QString& name : core::goOnAction->CommandNames()) {
        if (!name.startsWith("B_"))
            continue;
        command(name);
    }
    for (const QString& box : shownBoxes())
        EXPECT_FALSE(box.contains(QString::fromUtf8("noch nicht verfügbar"))) << box.toStdString();
    // The merge fields: one row each and the end line.
    const auto fields = sheetNamed("Seriendruckfelder");
    ASSERT_TRUE(fields);
    EXPECT_EQ(cellText(fields, 6, 3), "RECHNUNGNR");

    // The export fields: origin and description split at ": ", the end line two rows below the last.
    command("R_ExportList");
    const auto exported = sheetNamed("Exportfelder");
    ASSERT_TRUE(exported);
    EXPECT_EQ(cellText(exported, 4, 2), "feldname");
    EXPECT_EQ(cellText(exported, 6, 2), "Datum");
    EXPECT_EQ(cellText(exported, 6, 4), "Entry");
    EXPECT_EQ(cellText(exported, 6, 5), "Datum des Eintrags");
    int last = 6;
    while (!cellText(exported, last + 1, 1).isEmpty())
        ++last;
    EXPECT_EQ(cellText(exported, last + 2, 2), "*** Ende der Liste ***");
}

} // namespace

namespace {

TEST_F(BillingViewsTest, FailuresAreToldAndANullFieldLetsTheListGoOn)
{
    // A record without invoice number keeps its row; the rows after it follow.
    executeSql(reporting, "UPDATE BesrData SET BillingNr = NULL WHERE ID = 1;");
    executeSql(
        reporting, "INSERT INTO BesrData (ID, SystemID, BesrIndex, BillingNr, Amount) VALUES (2, 1, 1, 42, 10);");
    command("B_ImportList");
    const auto list = sheetNamed("BESR Import");
    ASSERT_TRUE(list);
    EXPECT_EQ(cellText(list, 5, 3), QString());
    EXPECT_EQ(cellText(list, 6, 3), "00042");
    EXPECT_EQ(cellText(list, 7, 3), "Anzahl");

    // A settings set without a number in its system ID keeps its row too.
    executeSql(reporting, "UPDATE BesrSet SET SystemID = 'x' WHERE ID = 1;");
    command("B_SetsView");
    const auto sets = sheetNamed("BESR Einstellungen");
    ASSERT_TRUE(sets);
    EXPECT_EQ(cellText(sets, 5, 3), QString());
    EXPECT_EQ(cellText(sets, 6, 3), "01");

    // A query that fails is told, not shown as an empty list; a refresh rewrites the same rows.
    suite::SqliteDb(reporting).exec("ALTER TABLE BesrData RENAME TO BesrDataAlt;");
    const QStringList before = shownBoxes();
    command("B_ImportList");
    ASSERT_EQ(shownBoxes().size(), before.size() + 1);
    EXPECT_TRUE(shownBoxes().last().startsWith("BESR Import|SQL-Fehler: ")) << shownBoxes().last().toStdString();
    suite::SqliteDb(reporting).exec("ALTER TABLE BesrDataAlt RENAME TO BesrData;");
    executeSql(reporting, "DELETE FROM BesrData WHERE ID = 2;");
    list->Activate();
    command("F_ViewRefresh");
    EXPECT_EQ(cellText(list, 5, 3), QString());
    EXPECT_EQ(cellText(list, 6, 3), "Anzahl");
    EXPECT_EQ(cellText(list, 7, 3), QString());
}

TEST_F(BillingViewsTest, AWriterThatFailsTellsItsErrorAndARefreshDeletesTheRowsItWrote)
{
    // An invoice number past a Long ends the list at its row: the box is critical without a title of
    // the view's, the rows written stay without a total row and are counted.
    executeSql(reporting,
        "INSERT INTO BesrData (ID, SystemID, BesrIndex, BillingNr, Amount) VALUES (2, 1, 1, 99999999999, 10);");
    const auto before = boxes.shown().size();
    command("B_ImportList");
    const auto list = sheetNamed("BESR Import");
    ASSERT_TRUE(list);
    ASSERT_EQ(boxes.shown().size(), before + 1);
    EXPECT_EQ(boxes.shown().last().request.style & 0x70, 16);
    EXPECT_EQ(shownBoxes().last(), ui::defaultTitle() + QString::fromUtf8("|Überlauf"));
    EXPECT_EQ(cellText(list, 5, 2), "1");
    EXPECT_EQ(cellText(list, 6, 2), "2"); // the failed row was started
    EXPECT_EQ(cellText(list, 7, 3), QString());
    list->Range("C40").setValue(QStringLiteral("Notiz"));

    executeSql(reporting, "UPDATE BesrData SET BillingNr = 42 WHERE ID = 2;");
    list->Activate();
    command("F_ViewRefresh");
    EXPECT_EQ(boxes.shown().size(), before + 1);
    EXPECT_EQ(cellText(list, 6, 3), "00042");
    EXPECT_EQ(cellText(list, 7, 3), "Anzahl");
    // Rows 5 to 7 were deleted (the two rows written and the one after them), no more.
    EXPECT_EQ(cellText(list, 37, 3), "Notiz");
}

TEST_F(BillingViewsTest, EachSheetShowsItsFrame)
{
    // The widths, whole-column formats, hidden key columns and captions of each list (the dumps show
    // no widths, alignments or wrapping).
    const struct {
        const char* title;
        std::function<void()> write;
    } cases[] = {
        {"control", [&] { suiteUi.answer("BillingControl", {{"Mode", 0}}); command("B_ControlExec"); }},
        {"ESR import", [&] { command("B_ImportList"); }},
        {"merge fields", [&] { command("B_RunsWordFields"); }},
        {"export fields", [&] { command("R_ExportList"); }},
        {"runs", [&] { suiteUi.answer("BillingRunChooser", {}); command("B_RunsList"); }},
        {"invoices of a run", [&] { suiteUi.answer("BillingRunChooser", {{"Run", "1"}}); command("B_RunsList"); }},
        {"invoices by project",
            [&] { suiteUi.answer("BillingEntriesChooser", {{"AccountCode", "*"}}); command("B_EntriesList"); }},
        {"settings sets", [&] { command("B_SetsView"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const long views = core::goReports->ReportSheetsCount();
        c.write();
        ASSERT_EQ(core::goReports->ReportSheetsCount(), views + 1);
        const auto view = core::goReports->ReportSheets().back();
        EXPECT_TRUE(testsupport::FrameShownOnSheet(view->Frame(), *view->Sheet()));
    }
    EXPECT_TRUE(shownBoxes().isEmpty()) << shownBoxes().join("\n").toStdString();
}

TEST_F(BillingViewsTest, RunsDrillDownAndTheirPopupOpensTheEditors)
{
    suiteUi.answer("BillingRunChooser", {});
    command("B_RunsList");
    const auto runs = sheetNamed(QString::fromUtf8("RL-Rechnungsläufe"));
    ASSERT_TRUE(runs);
    // Rows: 4, 3, 2, 1 (newest first); the run 2 in row 7 drills down to its invoices.
    EXPECT_TRUE(doubleClick(runs, 7));
    const auto invoices = sheetNamed("RL-000002-20260228");
    ASSERT_TRUE(invoices);
    int total = 0;
    QList<double> ids = idsUntil(invoices, 6, 5, "Total", &total);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, numbers(reporting, "SELECT ID FROM BesrItem WHERE BesrRunID = 2 ORDER BY ID"));
    EXPECT_EQ(cellText(invoices, 2, 3), QString::fromUtf8("Rechnungen 000002 vom 28.02.2026"));

    // An invoice row opens the invoice editor; the title rows are left to the spreadsheet.
    suiteUi.cancel("BillingInvoice");
    EXPECT_TRUE(doubleClick(invoices, 6));
    EXPECT_EQ(suiteUi.callsOf("BillingInvoice").size(), 1);
    EXPECT_FALSE(doubleClick(invoices, 2));

    // The popup of a run row: its items, enabled on a run; "Löschen..." asks, No keeps the run.
    invoices->Activate();
    runs->Activate();
    runs->Cells(5, 5).Select();
    popup()->enqueueKey("Del");
    boxes.enqueue(ui::Answer::No);
    runs->raiseBeforeRightClick(runs->Cells(5, 5));
    QStringList captions;
    for (const ui::PopupItem& item : popup()->shown().last())
        if (item.enabled)
            captions << item.caption;
    EXPECT_EQ(captions.mid(0, 4),
        (QStringList {"Bearbeiten...", "Neu...", QString::fromUtf8("Löschen..."), QString::fromUtf8("Ausführen...")}));
    EXPECT_EQ(shownBoxes().last(),
        QString::fromUtf8("Rechnungsläufe|Wollen Sie den Eintrag 4 wirklich löschen?\nDer Lauf hat keine Rechnungen."));
    EXPECT_EQ(number(reporting, "SELECT COUNT(*) FROM BesrRun WHERE ID = 4"), 1.0);

    // On the caption row only "Neu..." of the view's items is enabled.
    runs->Cells(4, 5).Select();
    popup()->enqueueKey("");
    runs->raiseBeforeRightClick(runs->Cells(4, 5));
    QStringList enabled;
    for (const ui::PopupItem& item : popup()->shown().last().mid(0, 4))
        if (item.enabled)
            enabled << item.key;
    EXPECT_EQ(enabled, QStringList {"New"});
}


// Deleting a run deletes its invoices: the question says how many; a run holding one that a payment
// relies on is refused before the question, and the database stays byte for byte.
TEST_F(BillingViewsTest, DeletingARunNamesItsInvoicesOrRefusesItBeforeTheQuestion)
{
    suite::SqliteDb(reporting).exec(
        "INSERT INTO BesrItem (ID, BesrRunID, BesrSetID, BillingNr, AccountClient, Amount) VALUES "
        "(7, 4, 1, 6, '11007', 50), (8, 4, 1, 7, '11007', 60);"
        "INSERT INTO BesrRun (ID, BesrRunDate, BesrRunName) VALUES (5, 46200, 'Rechnungen Juni 2026');");
    suiteUi.answer("BillingRunChooser", {});
    command("B_RunsList");
    const auto runs = sheetNamed(QString::fromUtf8("RL-Rechnungsläufe"));
    ASSERT_TRUE(runs);
    // Rows: runs 5, 4, 3, 2, 1 (newest first).
    const struct {
        int row;
        ui::Answer answer;
        QString box;
        QString left; // the run's rows and its invoices' after
    } cases[] = {
        {5, ui::Answer::No, "Rechnungsläufe|Wollen Sie den Eintrag 5 wirklich löschen?\nDer Lauf hat keine Rechnungen.",
            "1 0"},
        {8, ui::Answer::OK,
            "Rechnungslauf|Der Rechnungslauf 2 kann nicht gelöscht werden, weil Zahlungen auf seinen Rechnungen "
            "stehen:\nRechnung 3 (11005 - 1.3, Praxis Dr. Odermatt, Lauf 2): bezahlt 546.95 am 15.04.2026\nRechnung "
            "5 (11001 - 2.1, Bäckerei Brunner AG, Lauf 2): bezahlt 600.00 am 05.03.2026",
            "1 3"},
        {6, ui::Answer::Yes,
            "Rechnungsläufe|Wollen Sie den Eintrag 4 wirklich löschen?\nMit dem Lauf werden 2 Rechnungen gelöscht.",
            "0 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const long run = long(cents(runs, c.row, 2));
        const QByteArray before = testsupport::fileBytes(reporting);
        const int shown = int(shownBoxes().size());
        boxes.enqueue(c.answer);
        EXPECT_TRUE(rightClick(runs, c.row, "Del"));
        ASSERT_EQ(shownBoxes().size(), shown + 1);
        EXPECT_EQ(shownBoxes().last(), c.box);
        const QString left = QStringLiteral("%1 %2").arg(
            number(reporting, QStringLiteral("SELECT COUNT(*) FROM BesrRun WHERE ID = %1").arg(run)))
            .arg(number(reporting, QStringLiteral("SELECT COUNT(*) FROM BesrItem WHERE BesrRunID = %1").arg(run)));
        EXPECT_EQ(left, c.left);
        if (c.left != "0 0") {
            EXPECT_TRUE(testsupport::fileBytes(reporting) == before);
        }
    }
}

TEST_F(BillingViewsTest, TheBanksFileIsImportedWithEveryCodeAndEqualRecordsAreTwoPayments)
{
    const QString bank = QStringLiteral(TLX5_FIXTURES "/payments/bank-statement.v11");
    const auto imported = [this] {
        return numbers(reporting, "SELECT Amount FROM BesrData WHERE ID > (SELECT MAX(ID) - 6 FROM BesrData) ORDER BY ID");
    };
    const double before = number(reporting, "SELECT COUNT(*) FROM BesrData");
    suiteUi.answer("BillingEsrImport", {{"File", bank}});
    command("B_ImportExecute");
    EXPECT_EQ(shownBoxes().last(), "ESR Import|6 Zahlungen eingelesen.");
    EXPECT_EQ(imported(), QList<double>({100, -20, 5.5, 30, 250, 12.35}));
    // The same file again: every record is one the first import holds.
    suiteUi.answer("BillingEsrImport", {{"File", bank}});
    command("B_ImportExecute");
    EXPECT_EQ(shownBoxes().last(), "ESR Import|0 Zahlungen eingelesen. 6 waren bereits eingelesen.");

    // Two equal records without the bank's identification are two payments; a record repeating an
    // earlier one's identification is the same payment.
    suite::EsrPayment p;
    p.participant = "010123456";
    p.reference = suite::EsrRecordFile::Reference(1, 1, "11004", 2);
    p.amount = value::Currency::fromInvariantString("77.70");
    p.submitted = p.processed = p.credited = value::Date::fromYmd(2026, 4, 28);
    const QString record = suite::EsrRecordFile::RecordLine(p);
    QString identified = record;
    identified.replace(49, 10, "0000004711");
    const QList<suite::EsrPayment> four {p, p, p, p};
    const QByteArray content = (QStringList {record, record, identified, identified,
                                    suite::EsrRecordFile::TotalLine(p.participant, four)})
                                   .join("\r\n")
                                   .toLatin1();
    const QString equal = folder.filePath("Gleich.v11");
    QFile out(equal);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
    out.close();
    suiteUi.answer("BillingEsrImport", {{"File", equal}});
    command("B_ImportExecute");
    EXPECT_EQ(shownBoxes().last(),
        QString::fromUtf8("ESR Import|3 Zahlungen eingelesen. 1 stand zweimal in der Datei. Der Totalsatz zählt die "
                          "doppelte Zahlung mit."));
    EXPECT_EQ(number(reporting, "SELECT COUNT(*) FROM BesrData WHERE Amount = 77.7"), 3.0);
    EXPECT_EQ(number(reporting, "SELECT COUNT(*) FROM BesrData"), before + 9);
}

// Files refused before or while reading: the time-and-fee database stays byte for byte.
TEST_F(BillingViewsTest, ARefusedEsrFileLeavesTheDatabaseByteForByte)
{
    const QByteArray bank = testsupport::fileBytes(QStringLiteral(TLX5_FIXTURES "/payments/bank-statement.v11"));
    const auto written = [this](const QString& name, const QByteArray& content) {
        return testsupport::writtenFile(folder.filePath(name), content);
    };
    const auto [fifo, huge] = testsupport::unreadableFiles(QDir(folder.path()), ".v11");
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {"/dev/zero", "\"/dev/zero\" ist keine gewöhnliche Datei und wird nicht eingelesen."},
        {fifo, "ist keine gewöhnliche Datei und wird nicht eingelesen."},
        {huge, "ist mit 104857601 Bytes grösser als 100 MB und wird nicht eingelesen."},
        {written("Kurz.v11", bank.left(bank.lastIndexOf("\r\n"))), "ESR-Datei, Zeile 7: Die Datei ist beschädigt"},
        {written("Code.v11", QByteArray(bank).replace(0, 3, "004")), "Unbekannter Transaktionscode \"004\"."},
    };
    const QByteArray before = testsupport::fileBytes(reporting);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        suiteUi.answer("BillingEsrImport", {{"File", c.path}});
        command("B_ImportExecute");
        EXPECT_TRUE(shownBoxes().last().startsWith("ESR Import|")) << shownBoxes().last().toStdString();
        EXPECT_TRUE(shownBoxes().last().contains(c.message)) << shownBoxes().last().toStdString();
        EXPECT_TRUE(shownBoxes().last().endsWith("\nEs wurde nichts eingelesen."));
        EXPECT_EQ(testsupport::fileBytes(reporting), before);
    }
}

// A bank file still being written while it is imported: read only to the size it had when it was
// opened, refused as changed, and nothing written.
TEST_F(BillingViewsTest, AnEsrFileGrowingWhileItIsImportedIsRefusedAndNothingIsWritten)
{
    suite::EsrPayment p;
    p.participant = "010123456";
    p.reference = suite::EsrRecordFile::Reference(1, 1, "11004", 2);
    p.amount = value::Currency::fromInvariantString("10");
    p.submitted = p.processed = p.credited = value::Date::fromYmd(2026, 4, 28);
    const QByteArray record = suite::EsrRecordFile::RecordLine(p).toLatin1() + "\r\n";
    const QList<suite::EsrPayment> payments(20000, p);
    const QString growing = testsupport::writtenFile(folder.filePath("Wachsend.v11"),
        record.repeated(payments.size()) + suite::EsrRecordFile::TotalLine(p.participant, payments).toLatin1() + "\r\n");
    const QByteArray before = testsupport::fileBytes(reporting);
    std::atomic<bool> done = false;
    std::thread writer([&] {
        QFile file(growing);
        if (!file.open(QIODevice::Append))
            return;
        while (!done) {
            file.write(record);
            file.flush();
        }
    });
    suiteUi.answer("BillingEsrImport", {{"File", growing}});
    core::goBillingModule->EsrImport()->Execute();
    done = true;
    writer.join();
    EXPECT_TRUE(shownBoxes().last().startsWith(
        QStringLiteral("ESR Import|Die Datei \"%1\" hat sich beim Einlesen verändert (beim Öffnen ").arg(growing)))
        << shownBoxes().last().toStdString();
    EXPECT_TRUE(shownBoxes().last().endsWith("\nEs wurde nichts eingelesen."));
    EXPECT_EQ(testsupport::fileBytes(reporting), before);
}

// The list "BESR Import" shows every record: a file it could not show all of is refused before a
// record is written.
TEST_F(BillingViewsTest, AnEsrFileTheListCannotHoldIsRefusedBeforeARecordIsWritten)
{
    const QString bank = QStringLiteral(TLX5_FIXTURES "/payments/bank-statement.v11");
    const double held = number(reporting, "SELECT COUNT(*) FROM BesrData");
    // Filled to five below the list's 1,048,571 rows; the bank's file holds six.
    suite::SqliteDb(reporting).exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO BesrData (SystemID, BesrIndex, BillingNr, Amount, BookingState) "
                       "SELECT 9, 9, i, 1, 1 FROM n")
            .arg(1048571 - 5 - qint64(held)));
    const QByteArray before = testsupport::fileBytes(reporting);
    suiteUi.answer("BillingEsrImport", {{"File", bank}});
    core::goBillingModule->EsrImport()->Execute();
    EXPECT_EQ(shownBoxes().last(),
        "ESR Import|Die Liste \"BESR Import\" fasst 1'048'571 Zahlungen; mit den 6 Zahlungen dieser Datei wären es "
        "1'048'572.\nEs wurde nichts eingelesen.");
    EXPECT_EQ(testsupport::fileBytes(reporting), before);
}

// Thousands of records no invoice matches: the box lists every one (a box too tall for the screen
// scrolls); all stay open in the list.
TEST_F(BillingViewsTest, ManyRecordsThatCannotBeBookedAreAllListed)
{
    suite::SqliteDb(reporting).exec(
        "DELETE FROM BesrData; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "INSERT INTO BesrData (SystemID, BesrIndex, BillingNr, PaymentDate, BookDate, Amount, BookingState) "
        "SELECT 1, 1, 900000 + i, 46142, 46142, 1800, 0 FROM n");
    command("B_ImportBook");
    const QStringList lines = shownBoxes().last().split('\n');
    ASSERT_EQ(lines.size(), 2 + 20000);
    EXPECT_EQ(lines[0], "ESR Buchen|0 Zahlungen verbucht, Total 0.00.");
    EXPECT_EQ(lines[1], "Offen gelassen (20000):");
    EXPECT_EQ(lines[2], QString::fromUtf8("Rechnung 900001 über 1'800.00: keine passende Rechnung"));
    EXPECT_EQ(lines.last(), QString::fromUtf8("Rechnung 920000 über 1'800.00: keine passende Rechnung"));
    EXPECT_EQ(number(reporting, "SELECT COUNT(*) FROM BesrData WHERE BookingState = 0"), 20000.0);
}

} // namespace
