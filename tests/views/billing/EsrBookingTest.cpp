// The ESR booking run on the demo books, through the B_ commands: a payment booked once is never booked
// again, whatever was cleared; reversals book negative and take their amount off the invoice; what
// the books refuse is told as a failure, what the run's rules leave open is not.

#include "core/Globals.h"
#include "suite/billing/EsrImport.h"
#include "suite/demo/DemoBillingWriter.h"
#include "suite/modules/BillingModule.h"
#include "suite/modules/ReportingModule.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteStatement.h"
#include "support/AddinFixture.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

using namespace addintest;

namespace {

const QString EsrBookings = QStringLiteral(" FROM BookEntries b JOIN Movements m ON m.EntryID = b.ID "
                                           "JOIN Accounts a ON a.ID = m.AccountID WHERE b.Reference LIKE 'ESR %'");

class EsrBookingTest : public AddinFixture {
protected:
    void SetUp() override
    {
        AddinFixture::SetUp();
        reporting = testsupport::copyDemoModules(demoFiles(), folder.path()).value(0);
        core::goReportingModule->databaseOpen(reporting);
    }

    // The first column of a query's rows as texts (Null as "NULL").
    static QStringList rows(const QString& file, const QString& sql)
    {
        suite::SqliteDb db(file, suite::SqliteDb::Mode::ReadOnly);
        suite::SqliteStatement s = db.prepare(sql);
        QStringList found;
        while (s.step())
            found << (s.isNull(0) ? QStringLiteral("NULL") : s.text(0));
        return found;
    }
    static qint64 count(const QString& file, const QString& sql)
    {
        return suite::SqliteDb(file, suite::SqliteDb::Mode::ReadOnly).scalarInt(sql);
    }

    void import(const QString& file)
    {
        suiteUi.answer("BillingEsrImport", {{"File", file}});
        command("B_ImportExecute");
    }
    QString demoEsrFile() const
    {
        return QFileInfo(demoFiles().moduleFiles.value(0))
            .absoluteDir()
            .filePath(suite::DemoBillingWriter::EsrFileName);
    }
    const ui::ScriptedMessageBox::Shown& lastBox() const { return boxes.shown().last(); }

    QString reporting;
};

TEST_F(EsrBookingTest, TheSameFileClearedAndImportedAgainBooksNothingTwice)
{
    const QString year = yearFile(2026);
    const QString booked = "SELECT COUNT(DISTINCT b.ID)" + EsrBookings;
    const QString paidOnInvoice2 = "SELECT COALESCE(PaymentAmount, 'NULL') FROM BesrItem WHERE ID = 2";
    import(demoEsrFile());
    command("B_ImportBook");
    ASSERT_EQ(count(year, booked), 2);
    ASSERT_EQ(rows(reporting, paidOnInvoice2), QStringList {"525.05"});

    // Left unanswered, the question takes its default No: nothing is deleted.
    const QByteArray unanswered = testsupport::fileBytes(reporting);
    command("B_ImportClear");
    EXPECT_FALSE(lastBox().scripted);
    EXPECT_EQ(lastBox().answer, ui::Answer::No);
    EXPECT_TRUE(testsupport::fileBytes(reporting) == unanswered);

    // Yes deletes the open record; the booked ones (the demo's own and the two just booked) stay.
    boxes.enqueue(ui::Answer::Yes);
    command("B_ImportClear");
    EXPECT_EQ(shownBoxes().last(),
        QString::fromUtf8("ESR Import|Alle eingelesenen ESR Zahlungen löschen?\nDie 3 verbuchten Zahlungen bleiben, "
                          "damit sie nicht ein zweites Mal verbucht werden."));
    EXPECT_EQ(rows(reporting, "SELECT BillingNr || '|' || BookingState FROM BesrData ORDER BY ID"),
        QStringList({"1|1", "2|1", "4|1"}));

    // The same file again: the booked payments are known; only the unmatched one comes back, and the
    // booking run books nothing.
    import(demoEsrFile());
    EXPECT_EQ(shownBoxes().last(), "ESR Import|1 Zahlung eingelesen. 2 waren bereits eingelesen.");
    command("B_ImportBook");
    EXPECT_EQ(shownBoxes().last(),
        QString::fromUtf8("ESR Buchen|0 Zahlungen verbucht, Total 0.00.\nOffen gelassen "
                          "(1):\nRechnung 99 über 150.00: keine passende Rechnung"));
    EXPECT_EQ(lastBox().request.icon(), ui::style::Exclamation);
    EXPECT_EQ(count(year, booked), 2);
    EXPECT_EQ(rows(reporting, paidOnInvoice2), QStringList {"525.05"});

    // A booked record is neither deleted nor edited, alone or from the list of all: the file stays.
    const long first = long(count(reporting, "SELECT MIN(ID) FROM BesrData WHERE BookingState = 1"));
    const QByteArray before = testsupport::fileBytes(reporting);
    const auto esrImport = core::goBillingModule->EsrImport();
    esrImport->Delete(first);
    EXPECT_EQ(shownBoxes().last(),
        QString::fromUtf8("ESR Zahlung|Die Zahlung %1 ist verbucht und kann nicht gelöscht werden.").arg(first));
    long out = -1;
    esrImport->Edit(first, out);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(shownBoxes().last(),
        QString::fromUtf8("ESR Zahlung|Die Zahlung %1 ist verbucht und kann nicht mehr geändert werden.").arg(first));
    suiteUi.answer("BillingEsrDataAll", {{"Delete", QStringLiteral("Key%1").arg(first)}});
    esrImport->EditAll();
    EXPECT_EQ(shownBoxes().last(),
        QString::fromUtf8("ESR Zahlungen bearbeiten|Die Zahlung %1 ist verbucht und kann "
                          "nicht gelöscht werden.")
            .arg(first));
    EXPECT_TRUE(testsupport::fileBytes(reporting) == before);
}

// One group of the bank's file with every transaction code; its net sum is a debit (995). Reversals
// (x05) book negative: the bank account credited, the client's debited.
TEST_F(EsrBookingTest, EveryTransactionCodeIsBookedReversalsNegativeAndOffTheInvoice)
{
    const QString year = yearFile(2026);
    const qint64 lastBefore = count(reporting, "SELECT COALESCE(MAX(ID), 0) FROM BesrData");
    import(QStringLiteral(TLX5_FIXTURES "/payments/esr-every-code.v11"));
    ASSERT_EQ(shownBoxes().last(), "ESR Import|12 Zahlungen eingelesen.");
    const QString newRecords = QStringLiteral(" FROM BesrData WHERE ID > %1").arg(lastBefore);
    ASSERT_EQ(count(reporting, "SELECT COUNT(*)" + newRecords + " AND Amount < 0"), 4);

    // A reversal's amount stays below zero in the editor; nothing is written.
    const long reversal = long(count(reporting, "SELECT MIN(ID)" + newRecords + " AND Amount < 0"));
    const QByteArray unedited = testsupport::fileBytes(reporting);
    suiteUi.answer("BillingEsrData", {{"Amount", "5"}});
    long out = -1;
    core::goBillingModule->EsrImport()->Edit(reversal, out);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(shownBoxes().last(),
        QString::fromUtf8("ESR Zahlung|Betrag: der Betrag 5 einer Rückbuchung muss kleiner als null sein."));
    EXPECT_TRUE(testsupport::fileBytes(reporting) == unedited);

    command("B_ImportBook");
    EXPECT_EQ(shownBoxes().last(),
        QString::fromUtf8("ESR Buchen|11 Zahlungen verbucht, Total -820.58.\nOffen "
                          "gelassen (1):\nRechnung 99 über 150.00: keine passende Rechnung"));
    EXPECT_EQ(lastBox().request.icon(), ui::style::Exclamation);

    // Each booked record is one booking whose bank movement is the record's signed amount, in the
    // order of the file; each booking balances.
    EXPECT_EQ(rows(year, "SELECT m.Amount" + EsrBookings + " AND a.Code = '1020' ORDER BY b.DocumentID"),
        rows(reporting, "SELECT Amount" + newRecords + " AND BookingState = 1 ORDER BY ID"));
    EXPECT_EQ(
        count(year, "SELECT COUNT(*) FROM (SELECT b.ID" + EsrBookings + " GROUP BY b.ID HAVING SUM(m.Amount) <> 0)"),
        0);
    EXPECT_EQ(count(year,
                  "SELECT COUNT(*)" + EsrBookings
                      + " AND m.Text LIKE 'ESR Rückbuchung Rechnung %' AND a.Code = "
                        "'1020' AND m.Amount < 0"),
        4);
    // The client side of each booking is the record's negated amount on the invoice's client account.
    EXPECT_EQ(rows(year,
                  "SELECT a.Code || printf('|%.2f', TOTAL(m.Amount))" + EsrBookings
                      + " AND a.Code <> '1020' GROUP BY a.Code ORDER BY a.Code"),
        rows(reporting,
            "SELECT AccountClient || printf('|%.2f', -TOTAL(Amount))" + newRecords
                + " AND BookingState = 1 GROUP BY AccountClient ORDER BY AccountClient"));

    // The invoices: the paid amount of the demo plus the booked records that match them, by the
    // test's own join; a payment sets the payment date, an invoice left with nothing paid is open.
    const QString expectedPaid = QStringLiteral(
        "SELECT i.ID || '|' || (SELECT TOTAL(d.Amount) FROM BesrData d JOIN BesrSet st ON st.SystemID = "
        "d.SystemID AND st.BesrIndex = d.BesrIndex WHERE st.ID = i.BesrSetID AND d.BillingNr = i.BillingNr AND d.ID > "
        "%1 "
        "AND d.BookingState = 1) FROM BesrItem i ORDER BY i.ID")
                                     .arg(lastBefore);
    QStringList expected;
    const QStringList original = rows(
        demoFiles().moduleFiles.value(0), "SELECT ID || '|' || COALESCE(PaymentAmount, 0) FROM BesrItem ORDER BY ID");
    const QStringList added = rows(reporting, expectedPaid);
    ASSERT_EQ(original.size(), added.size());
    for (int i = 0; i < original.size(); ++i) {
        const double paid = original[i].section('|', 1).toDouble() + added[i].section('|', 1).toDouble();
        expected << original[i].section('|', 0, 0) + '|'
                + (std::abs(paid) < 0.00001 ? QStringLiteral("NULL") : QString::number(paid, 'f', 2));
    }
    EXPECT_EQ(rows(reporting,
                  "SELECT ID || '|' || CASE WHEN PaymentAmount IS NULL THEN 'NULL' ELSE printf('%.2f', "
                  "PaymentAmount) END FROM BesrItem ORDER BY ID"),
        expected);
    EXPECT_EQ(rows(reporting,
                  "SELECT ID || '|' || COALESCE(date(PaymentDate + 2415018.5), 'NULL') FROM BesrItem ORDER BY ID"),
        QStringList({"1|2026-02-20", "2|2026-12-15", "3|NULL", "4|2026-12-07", "5|NULL", "6|2026-12-10"}));

    // A later run books nothing more and lists only the payment without an invoice again.
    command("B_ImportBook");
    EXPECT_EQ(shownBoxes().last(),
        QString::fromUtf8("ESR Buchen|0 Zahlungen verbucht, Total 0.00.\nOffen gelassen "
                          "(1):\nRechnung 99 über 150.00: keine passende Rechnung"));
}

// What the books refuse fails (the error icon, which fails a scripted step), after the good ones are
// booked; a locked year's file is tried once.
TEST_F(EsrBookingTest, RecordsTheBooksRefuseAreFailuresAndTheGoodOnesAreBooked)
{
    const QString year = yearFile(2026);
    // A definitive journal up to 5 December: invoice 4's payment of 2 December falls in it.
    executeSql(year, "INSERT INTO DefinitiveJournals (ID, DateFrom, DateTo, Created) VALUES (9, 46296, 46361, 46300)");
    import(demoEsrFile());
    command("B_ImportBook");
    const QString told = shownBoxes().last();
    EXPECT_TRUE(told.startsWith(QString::fromUtf8(
        "ESR Buchen|1 Zahlung verbucht, Total 525.05.\nNicht verbucht wegen eines Fehlers (1):\nRechnung 4 über "
        "200.00: Das Datum 02.12.2026 liegt im definitiven Journal 9 (")))
        << told.toStdString();
    EXPECT_TRUE(
        told.endsWith(QString::fromUtf8("\nOffen gelassen (1):\nRechnung 99 über 150.00: keine passende Rechnung")))
        << told.toStdString();
    EXPECT_EQ(lastBox().request.icon(), ui::style::Critical);
    EXPECT_EQ(count(year, "SELECT COUNT(DISTINCT b.ID)" + EsrBookings), 1);

    // The year's file locked by another writer: every open record fails, each for the lock.
    executeSql(year, "DELETE FROM DefinitiveJournals WHERE ID = 9");
    {
        suite::SqliteDb writer(year);
        writer.exec("BEGIN IMMEDIATE");
        command("B_ImportBook");
        writer.exec("ROLLBACK");
    }
    const QString locked = shownBoxes().last();
    EXPECT_TRUE(locked.startsWith(QString::fromUtf8(
        "ESR Buchen|0 Zahlungen verbucht, Total 0.00.\nNicht verbucht wegen eines Fehlers (1):\nRechnung 4 über 200.00: "
        "Die Datenbank ")))
        << locked.toStdString();
    EXPECT_TRUE(locked.contains("ist von einem anderen Vorgang gesperrt")) << locked.toStdString();
    EXPECT_EQ(lastBox().request.icon(), ui::style::Critical);
    EXPECT_EQ(count(year, "SELECT COUNT(DISTINCT b.ID)" + EsrBookings), 1);
}

} // namespace
