// The ESR booking run on the demo books, through the B_ commands: a payment booked once is never booked
// again, whatever was cleared; reversals book negative and take their amount off the invoice; what
// the books refuse is told as a failure, what the run's rules leave open is not.

#include "core/Globals.h"
#include "suite/billing/EsrImport.h"
#include "suite/billing/EsrRecordFile.h"
#include "suite/demo/DemoBillingWriter.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/FinanceYear.h"
#include "suite/interface/TraceLog.h"
#include "suite/modules/BillingModule.h"
#include "suite/modules/ReportingModule.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteStatement.h"
#include "support/AddinFixture.h"
#include "support/SheetCells.h"
#include "support/TestFiles.h"
#include "support/ValueTesting.h"
#include "value/Today.h"
#include "views/billing/TBViewControl.h"
#include "xl/Worksheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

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
    // A file of those records as banks write them: 100 characters padded with blanks to 126, CR LF
    // between the lines, the total record of 87 characters last.
    QString bankFile(const QString& name, const QStringList& records) const
    {
        qint64 rappen = 0;
        for (const QString& r : records)
            rappen += (r.startsWith("005") ? -1 : 1) * r.mid(39, 10).toLongLong();
        const QString total = (rappen < 0 ? "995" : "999") + QString("010123456") + QString(27, '9')
            + QString::number(std::abs(rappen)).rightJustified(12, '0')
            + QString::number(records.size()).rightJustified(12, '0') + "261231" + QString(18, '0');
        QStringList lines;
        for (const QString& r : records)
            lines << r.leftJustified(126);
        const QString path = folder.filePath(name);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            ADD_FAILURE() << path.toStdString();
        out.write((lines << total).join("\r\n").toLatin1());
        return path;
    }
    // A record of the demo's participant: transaction code, the invoice's reference, rappen, the
    // submission and credit dates (yyMMdd) and the bank's own identification.
    static QString record(const QString& code, int billingNr, const QString& account, qint64 rappen,
        const QString& submitted, const QString& credited, const QString& identification)
    {
        return code + "010123456" + suite::EsrRecordFile::Reference(1, 1, account, billingNr)
            + QString::number(rappen).rightJustified(10, '0') + identification.left(10) + submitted + credited
            + credited + identification.mid(10, 9) + "0" + QString(9, ' ') + "0000";
    }

    // A copy of the demo's module files in a folder of its own, opened; its time-and-fee file.
    QString freshReporting(const QString& name)
    {
        const QString dir = folder.filePath(name);
        if (!QDir().mkpath(dir))
            ADD_FAILURE() << dir.toStdString();
        const QString file = testsupport::copyDemoModules(demoFiles(), dir).value(0);
        core::goReportingModule->databaseOpen(file);
        return file;
    }
    // A fresh copy (freshReporting) with invoice 7 of 100.00 in the first set, billed to `account` ("" for
    // none) and the client `name`.
    QString freshWithInvoice7(const QString& name, const QString& account, const QString& client)
    {
        const QString file = freshReporting(name);
        executeSql(file,
            QStringLiteral("INSERT INTO BesrItem (ID, BesrRunID, BesrSetID, BillingNr, AccountClient, NameClient, "
                           "Amount) VALUES (7, 1, 1, 7, %1, '%2', 100)")
                .arg(account.isEmpty() ? "NULL" : "'" + account + "'", client));
        return file;
    }
    // The box of a booking run that booked that many payments of that total, with the lines under their
    // heading ("Offen gelassen", "Hinweise") when there are any.
    static QString runBox(int booked, double total, const QString& heading, const QStringList& lines)
    {
        QString text = QStringLiteral("ESR Buchen|%1 %2 verbucht, Total %3.")
                           .arg(booked)
                           .arg(booked == 1 ? "Zahlung" : "Zahlungen")
                           .arg(total, 0, 'f', 2);
        if (!lines.isEmpty())
            text += QStringLiteral("\n%1 (%2):\n").arg(heading).arg(lines.size()) + lines.join('\n');
        return text;
    }
    // The trace of a case booked by a run or by "Buchen..." on each record.
    static std::string bookedBy(const char* what, bool run)
    {
        return std::string(what) + (run ? " (booking run)" : QString::fromUtf8(" (Buchen...)").toStdString());
    }
    // Sets the file back to the schema before the bank's own values and opens it on 16.12.2026, which
    // brings it up again: its records are then marked as imported before the upgrade.
    void setBackAndOpen(const QString& file)
    {
        core::goReportingModule->databaseClose();
        testsupport::makeOlderModuleFile(file, 1,
            {"BesrData.SentSystemID", "BesrData.SentBesrIndex", "BesrData.SentBillingNr", "BesrData.SentPaymentDate",
                "BesrData.SentBookDate", "BesrData.SentAmount", "BesrData.SentAccountClient", "BesrData.HeldFor",
                "BesrData.BookedDebit", "BesrData.BookedCredit", "BesrData.ReversalOf", "Setup.UpgradedUntil",
                "Setup.UpgradedOn"});
        const value::Today::Scope upgradeDay(QDate(2026, 12, 16));
        core::goReportingModule->DatabaseOpen(file);
        if (!core::goReportingModule->DatabaseIsOpen())
            ADD_FAILURE() << shownBoxes().join('\n').toStdString();
    }
    // The run's line for a held record, %1 the ID of the record it names, with the invoice that one pays
    // (its date "" when it has none; `state` "offenen" when it is open).
    static QString heldLine(const QString& label, const QString& amount, const QString& date, const QString& invoice,
        const QString& state = QStringLiteral("verbuchten"))
    {
        return label + QString::fromUtf8(": gleicht der %2 Zahlung %1 (").replace("%2", state) + invoice
            + QString::fromUtf8(") über ") + amount + (date.isEmpty() ? QString() : " vom " + date)
            + ", die vor der Umstellung der Datei eingelesen wurde und seither geändert worden sein kann; einzeln "
              "buchen oder löschen";
    }

    // The run's line for a record held for its credit date alone.
    static QString boundaryLine(const QString& label, const QString& day)
    {
        return label + QString::fromUtf8(": gutgeschrieben bis zum ") + day
            + QString::fromUtf8(", dem letzten Tag der vor der Umstellung der Datei eingelesenen Zahlungen: sie kann "
                                "eine von ihnen sein, seither geändert; einzeln buchen, wenn sie neu ist, sonst löschen");
    }

    // A fresh copy of the demo books in `dir` with `records` imported (the demo's ESR file for none),
    // the ESR editor's `edits` of them (by their place in the file), booked, then `sql` run on the file
    // (%1, %2, ... the IDs of the records by place) and the file set back and brought up again: the
    // file and the ID of its first record.
    struct Upgraded {
        QString file;
        long first;
    };
    Upgraded bookedBeforeTheUpgrade(const QString& dir, const QStringList& records,
        const QList<std::pair<int, QVariantMap>>& edits = {}, const QString& sql = {})
    {
        const QString file = freshReporting(dir);
        const long first = long(count(file, "SELECT MAX(ID) FROM BesrData") + 1);
        import(records.isEmpty() ? demoEsrFile() : bankFile(dir + "/before.v11", records));
        for (const auto& [place, fields] : edits) {
            suiteUi.answer("BillingEsrData", fields);
            long out = 0;
            core::goBillingModule->EsrImport()->Edit(first + place, out);
            if (out != first + place)
                ADD_FAILURE() << shownBoxes().join('\n').toStdString();
        }
        command("B_ImportBook");
        if (!sql.isEmpty())
            executeSql(file, withIds(sql, first));
        setBackAndOpen(file);
        return {file, first};
    }
    // The text with %1, %2, ... replaced by the IDs of the records from `first` on, by place.
    static QString withIds(QString text, long first)
    {
        for (int place = 8; place >= 0; --place)
            text.replace(QStringLiteral("%%1").arg(place + 1), QString::number(first + place));
        return text;
    }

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
    // Booked on its own, nothing happens and the box says why; so for a record that is not there.
    esrImport->Book(first);
    EXPECT_EQ(shownBoxes().last(),
        QStringLiteral("ESR Buchen|0 Zahlungen verbucht, Total 0.00.\nDie Zahlung %1 ist bereits verbucht.").arg(first));
    EXPECT_EQ(lastBox().request.icon(), ui::style::Exclamation);
    esrImport->Book(9999);
    EXPECT_EQ(shownBoxes().last(),
        "ESR Buchen|0 Zahlungen verbucht, Total 0.00.\nDie Zahlung 9999 gibt es in der Liste \"BESR Import\" nicht.");
    suiteUi.answer("BillingEsrDataAll", {{"Delete", QStringLiteral("Key%1").arg(first)}});
    esrImport->EditAll();
    EXPECT_EQ(shownBoxes().last(),
        QString::fromUtf8("ESR Zahlungen bearbeiten|Die Zahlung %1 ist verbucht und kann "
                          "nicht gelöscht werden.")
            .arg(first));
    EXPECT_TRUE(testsupport::fileBytes(reporting) == before);
}

// One group of the bank's file with every transaction code; its net sum is a debit (995). Reversals
// (x05) book negative: the bank account credited, the client's debited. Those of invoice 3 (paid without
// a payment record) and invoice 1 (the demo's payment booked without a booking) book today's accounts,
// noted.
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
                          "gelassen (1):\nRechnung 99 über 150.00: keine passende Rechnung\nHinweise (2):\n"
                          "Rechnung 3 über -546.95: die Rechnung hat keine verbuchte Zahlung, die noch nicht "
                          "zurückgebucht ist; gebucht auf die heutigen Konten 11005 und 1020\n"
                          "Rechnung 1 über -91.35: die Buchung der Zahlung 1 ist in der Finanzbuchhaltung nicht zu "
                          "finden; gebucht auf die heutigen Konten 11001 und 1020"));
    EXPECT_EQ(lastBox().request.icon(), ui::style::Exclamation);

    // Each booked record is one booking whose bank movement is the record's signed amount, the
    // payments in the order of the file, then the reversals; each booking balances.
    EXPECT_EQ(rows(year, "SELECT m.Amount" + EsrBookings + " AND a.Code = '1020' ORDER BY b.DocumentID"),
        rows(reporting, "SELECT Amount" + newRecords + " AND BookingState = 1 ORDER BY Amount < 0, ID"));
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
// booked; a locked year's file is tried once, and the run stops there.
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

    // The year's file locked by another writer: the first record to book fails for the lock; the
    // other one is left open whatever the lock, and told so, not counted as not tried.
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
    EXPECT_TRUE(locked.endsWith(
        QString::fromUtf8(").\nOffen gelassen (1):\nRechnung 99 über 150.00: keine passende Rechnung")))
        << locked.toStdString();
    EXPECT_EQ(lastBox().request.icon(), ui::style::Critical);
    EXPECT_EQ(count(year, "SELECT COUNT(DISTINCT b.ID)" + EsrBookings), 1);
}

// The year's file made read-only while a run books (by the permission bits, which bind the superuser
// too): the first booking is refused and the run stops there, the refusal told once with how many
// payments it would have booked and did not try; what it leaves open anyway is told as such (a reversal
// of the payments not tried counts as not tried). Nothing is booked, both files stay as they were;
// writable again, the run books.
TEST_F(EsrBookingTest, AYearMadeReadOnlyDuringARunStopsItAtTheFirstRefusal)
{
    const QString year = yearFile(2026);
    const QString none(19, '0');
    import(bankFile("several.v11",
        {record("002", 2, "11004", 52505, "261207", "261208", none),
            record("002", 4, "11006", 20000, "261201", "261202", none),
            record("002", 3, "11005", 1000, "261209", "261210", none),
            record("002", 4, "11006", 5000, "261211", "261212", none),
            record("002", 99, "11007", 15000, "261209", "261210", none),
            record("002", 3, "11005", 2000, "270104", "270105", none),
            record("005", 4, "11006", 25000, "261214", "261215", none),
            record("005", 2, "11004", 10000, "261214", "261215", none)}));
    const QByteArray yearBefore = testsupport::fileBytes(year);
    const QByteArray reportingBefore = testsupport::fileBytes(reporting);

    // The file turns read-only once the run reads the open records, after its checks before any write.
    struct Protect {
        QString file;
        bool done = false;
    } protect {year};
    sqlite3* connection = engine()->year()->db().handle();
    sqlite3_trace_v2(
        connection, SQLITE_TRACE_STMT,
        [](unsigned, void* context, void*, void* sql) {
            auto* p = static_cast<Protect*>(context);
            if (!p->done && std::strstr(static_cast<const char*>(sql), "BesrData"))
                p->done = QFile::setPermissions(p->file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            return 0;
        },
        &protect);
    command("B_ImportBook");
    sqlite3_trace_v2(connection, 0, nullptr, nullptr);
    ASSERT_TRUE(protect.done);
    const QString refused = shownBoxes().last();
    ASSERT_TRUE(
        QFile::setPermissions(year, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));

    EXPECT_EQ(refused,
        QString::fromUtf8("ESR Buchen|0 Zahlungen verbucht, Total 0.00.\nNicht verbucht wegen eines Fehlers (1):\n"
                          "Rechnung 2 über 525.05: Die Datenbank \"%1\" kann nicht geändert werden: die Datei ist "
                          "schreibgeschützt. Heben Sie den Schreibschutz auf und wiederholen Sie den Vorgang.\n"
                          "4 weitere Zahlungen wurden nicht versucht.\nOffen gelassen (3):\n"
                          "Rechnung 99 über 150.00: keine passende Rechnung\n"
                          "Rechnung 3 über 20.00: Datum ausserhalb des Geschäftsjahres\n"
                          "Rechnung 2 über -100.00: Rückbuchung grösser als der auf der Rechnung verbuchte Betrag "
                          "von 0.00")
            .arg(year));
    EXPECT_EQ(lastBox().request.icon(), ui::style::Critical);
    EXPECT_TRUE(testsupport::fileBytes(year) == yearBefore);
    EXPECT_TRUE(testsupport::fileBytes(reporting) == reportingBefore);

    command("B_ImportBook");
    EXPECT_EQ(shownBoxes().last(),
        QString::fromUtf8("ESR Buchen|6 Zahlungen verbucht, Total 435.05.\nOffen gelassen (2):\n"
                          "Rechnung 99 über 150.00: keine passende Rechnung\n"
                          "Rechnung 3 über 20.00: Datum ausserhalb des Geschäftsjahres"));
    EXPECT_EQ(count(year, "SELECT COUNT(DISTINCT b.ID)" + EsrBookings), 6);
}

// What the editor corrects is booked; what the bank sent stays as imported, so the same file again is
// known and nothing is booked twice. The booking state is shown, never edited.
TEST_F(EsrBookingTest, ACorrectedRecordIsBookedOnceAndItsStateIsSetByBookingRunsOnly)
{
    const QString year = yearFile(2026);
    import(demoEsrFile());
    const long last = long(count(reporting, "SELECT MAX(ID) FROM BesrData"));
    const long invoice2 = last - 2;
    const long noInvoice = last; // invoice 99: the client wrote a wrong reference, it is invoice 4
    const auto esrImport = core::goBillingModule->EsrImport();

    const QByteArray before = testsupport::fileBytes(reporting);
    for (const QVariant& state : {QVariant(1), QVariant(-1), QVariant(99)}) {
        suiteUi.answer("BillingEsrData", {{"BookingState", state}});
        long out = -1;
        esrImport->Edit(invoice2, out);
        EXPECT_EQ(out, 0);
        EXPECT_EQ(shownBoxes().last(),
            QString::fromUtf8("ESR Zahlung|Status (0 offen, 1 verbucht): das Feld wird nur "
                              "angezeigt und kann hier nicht geändert werden."));
    }
    EXPECT_TRUE(testsupport::fileBytes(reporting) == before);

    suiteUi.answer("BillingEsrData",
        {{"BillingNr", 4}, {"AccountClient", "11006"}, {"Amount", "187.72"}, {"PaymentDate", "2026-12-11"},
            {"BookDate", "2026-12-14"}});
    long out = 0;
    esrImport->Edit(noInvoice, out);
    ASSERT_EQ(out, noInvoice) << shownBoxes().join('\n').toStdString();
    suiteUi.answer("BillingEsrData", {{"Amount", "500"}, {"PaymentDate", "2026-12-06"}, {"BookDate", "2026-12-09"}});
    esrImport->Edit(invoice2, out);
    ASSERT_EQ(out, invoice2);

    command("B_ImportBook");
    EXPECT_EQ(shownBoxes().last(), "ESR Buchen|3 Zahlungen verbucht, Total 887.72.");
    import(demoEsrFile());
    EXPECT_EQ(shownBoxes().last(), "ESR Import|0 Zahlungen eingelesen. 3 waren bereits eingelesen.");
    command("B_ImportBook");
    EXPECT_EQ(shownBoxes().last(), "ESR Buchen|0 Zahlungen verbucht, Total 0.00.");
    EXPECT_EQ(rows(reporting,
                  "SELECT ID || '|' || PaymentAmount || '|' || date(PaymentDate + 2415018.5) FROM "
                  "BesrItem WHERE ID IN (2, 4) ORDER BY ID"),
        QStringList({"2|500|2026-12-06", "4|387.72|2026-12-11"}));

    // Each list row is its booking: the corrected invoice, amount, account and credit date.
    const QString listed = QStringLiteral(
        "SELECT 'ESR ' || BillingNr || '|' || AccountClient || '|' || printf('%.2f', Amount) || '|' || "
        "date(BookDate + 2415018.5) FROM BesrData WHERE ID > ?1 ORDER BY ID");
    EXPECT_EQ(rows(reporting, QString(listed).replace("?1", QString::number(invoice2 - 1))),
        rows(year,
            "SELECT b.Reference || '|' || a.Code || '|' || printf('%.2f', -m.Amount) || '|' || "
            "date(b.Date + 2415018.5)"
                + EsrBookings + " AND a.Code <> '1020' ORDER BY b.DocumentID"));
    // The bank's own values stay as the file gave them.
    EXPECT_EQ(rows(reporting,
                  QStringLiteral("SELECT SentBillingNr || '|' || SentAmount || '|' || SentAccountClient "
                                 "FROM BesrData WHERE ID = %1")
                      .arg(noInvoice)),
        QStringList {"99|150|11007"});
}

// The demo's ESR file imported, a record corrected and the file booked before the bank's own values
// (schema version 1). Read again after the upgrade, its records not found as duplicates are credited
// on or before the last day of the upgraded records (10.12.2026, which clearing the list does not
// move): every run holds them, named with the upgraded record they resemble or with that day. Booked
// on its own, a held record books.
TEST_F(EsrBookingTest, TheDemoFileCorrectedBeforeTheUpgradeIsHeldWhenReadAgainUntilBookedOnItsOwn)
{
    const QString year = yearFile(2026);
    const QString booked = "SELECT COUNT(DISTINCT b.ID)" + EsrBookings;
    const QString label4 = QString::fromUtf8("Rechnung 4 über 200.00");
    const QString label99 = QString::fromUtf8("Rechnung 99 über 150.00");
    const struct {
        const char* what;
        int billingNr; // of the record corrected
        QVariantMap fields;
        bool cleared; // "Import leeren..." answered Yes after the upgrade
        QString imported; // the import's box
        QStringList open; // the run's lines, %1 the ID of the corrected record
        QString bookedAlone; // the box of the first held record booked on its own
    } cases[] = {
        {"invoice 4 moved to open invoice 5 as 190.00", 4,
            {{"BesrIndex", 2}, {"BillingNr", 1}, {"AccountClient", "11001"}, {"Amount", "190"}}, false,
            "1 Zahlung eingelesen. 2 waren bereits eingelesen.",
            {label99 + ": keine passende Rechnung", boundaryLine(label4, "10.12.2026")},
            "1 Zahlung verbucht, Total 200.00."},
        {"invoice 2 moved to invoice 5 as 500.00, the list cleared", 2,
            {{"BesrIndex", 2}, {"BillingNr", 1}, {"AccountClient", "11001"}, {"Amount", "500"}}, true,
            "2 Zahlungen eingelesen. 1 war bereits eingelesen.",
            {boundaryLine(QString::fromUtf8("Rechnung 2 über 525.05"), "10.12.2026"),
                boundaryLine(label99, "10.12.2026")},
            "1 Zahlung verbucht, Total 525.05."},
        {"invoice 4 corrected to 150.00", 4, {{"Amount", "150"}}, false,
            "1 Zahlung eingelesen. 2 waren bereits eingelesen.",
            {label99 + ": keine passende Rechnung",
                heldLine(label4, "150.00", "01.12.2026", QString::fromUtf8("Rechnung 4, ID 4, Verein Ski-Club Säntis"))},
            "1 Zahlung verbucht, Total 200.00."},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = freshReporting(QStringLiteral("demo%1").arg(n++));
        import(demoEsrFile());
        const long corrected = long(
            count(file, QStringLiteral("SELECT ID FROM BesrData WHERE BookingState = 0 AND BillingNr = %1").arg(c.billingNr)));
        suiteUi.answer("BillingEsrData", c.fields);
        long out = 0;
        core::goBillingModule->EsrImport()->Edit(corrected, out);
        ASSERT_EQ(out, corrected) << shownBoxes().join('\n').toStdString();
        command("B_ImportBook");
        const qint64 bookings = count(year, booked);
        setBackAndOpen(file);
        if (c.cleared) {
            boxes.enqueue(ui::Answer::Yes);
            command("B_ImportClear");
        }

        import(demoEsrFile());
        EXPECT_EQ(shownBoxes().last(), "ESR Import|" + c.imported);
        for (int run = 0; run < 2; ++run) {
            command("B_ImportBook");
            EXPECT_EQ(shownBoxes().last(),
                QStringLiteral("ESR Buchen|0 Zahlungen verbucht, Total 0.00.\nOffen gelassen (%1):\n")
                        .arg(c.open.size())
                    + c.open.join('\n').replace("%1", QString::number(corrected)));
        }
        EXPECT_EQ(count(year, booked), bookings);
        const long held = long(count(file, "SELECT MIN(ID) FROM BesrData WHERE BookingState = 0 AND SentAmount IS NOT NULL"));
        boxes.enqueue(ui::Answer::Yes); // the question of a held record
        core::goBillingModule->EsrImport()->Book(held);
        EXPECT_EQ(shownBoxes().last(), "ESR Buchen|" + c.bookedAlone);
        EXPECT_EQ(count(year, booked), bookings + 1);
    }
}

// Files from before the bank's own values (schema version 1) whose records were corrected and booked.
// The same file imported after the upgrade is not found as their duplicate: its records are held, named
// with the upgraded record of the same sign they match on the most fields where one pays the same
// invoice or equals them in amount and dates (two held copies of two equal records name one each),
// else with the last day of the upgraded records. An exact repeat is skipped; a reversal credited after
// that day books.
TEST_F(EsrBookingTest, ARecordResemblingOneCorrectedBeforeTheUpgradeIsHeldNamingTheClosest)
{
    const QString none(19, '0'); // without the bank's identification
    const QString invoice5 = record("002", 5, "11004", 52505, "261207", "261208", none); // the wrong slip
    const QString invoice4 = record("002", 4, "11006", 20000, "261201", "261202", none);
    const QString invoice4Later = record("002", 4, "11006", 20000, "261203", "261204", none);
    const QString reversal4 = record("005", 4, "11006", 20000, "261205", "261207", none);
    const QString label5 = QString::fromUtf8("Rechnung 5 über 525.05");
    const QString label4 = QString::fromUtf8("Rechnung 4 über 200.00");
    const QString seeblick = "Rechnung 2, ID 2, Hotel Seeblick";
    const QString skiClub = QString::fromUtf8("Rechnung 4, ID 4, Verein Ski-Club Säntis");
    const QVariantMap to150 {{"Amount", "150"}};
    const struct {
        const char* what;
        QStringList file;
        QList<std::pair<int, QVariantMap>> corrections; // by the record's place in the file
        QStringList again; // imported after the upgrade; empty: the same file
        QString imported; // the import's box then
        QStringList held; // the lines of the run after it, %1 the named record
        QList<int> named; // the named records' places in the file
        QString booked; // the run's first line
    } cases[] = {
        {"invoice number 5 -> 2, paid", {invoice5}, {{0, {{"BillingNr", 2}}}}, {}, "1 Zahlung eingelesen.",
            {heldLine(label5, "525.05", "07.12.2026", seeblick)}, {0}, "0 Zahlungen verbucht, Total 0.00."},
        {"open invoice 4 -> 2 of its client", {invoice4}, {{0, {{"BillingNr", 2}, {"AccountClient", "11004"}}}}, {},
            "1 Zahlung eingelesen.", {heldLine(label4, "200.00", "01.12.2026", seeblick)}, {0},
            "0 Zahlungen verbucht, Total 0.00."},
        {"amount", {invoice4}, {{0, to150}}, {}, "1 Zahlung eingelesen.",
            {heldLine(label4, "150.00", "01.12.2026", skiClub)}, {0}, "0 Zahlungen verbucht, Total 0.00."},
        {"dates", {invoice4}, {{0, {{"PaymentDate", "2026-12-03"}, {"BookDate", "2026-12-04"}}}}, {},
            "1 Zahlung eingelesen.", {heldLine(label4, "200.00", "03.12.2026", skiClub)}, {0},
            "0 Zahlungen verbucht, Total 0.00."},
        {"account cleared", {invoice4}, {{0, {{"AccountClient", ""}}}}, {}, "1 Zahlung eingelesen.",
            {heldLine(label4, "200.00", "01.12.2026", skiClub)}, {0}, "0 Zahlungen verbucht, Total 0.00."},
        {"account zero-padded", {invoice4}, {{0, {{"AccountClient", "011006"}}}}, {}, "1 Zahlung eingelesen.",
            {heldLine(label4, "200.00", "01.12.2026", skiClub)}, {0}, "0 Zahlungen verbucht, Total 0.00."},
        {"invoice number and amount: nothing alike", {invoice4},
            {{0, {{"BillingNr", 2}, {"AccountClient", "11004"}, {"Amount", "150"}}}}, {}, "1 Zahlung eingelesen.",
            {boundaryLine(label4, "02.12.2026")}, {}, "0 Zahlungen verbucht, Total 0.00."},
        {"exact repeat", {invoice4}, {}, {}, "0 Zahlungen eingelesen. 1 war bereits eingelesen.", {}, {},
            "0 Zahlungen verbucht, Total 0.00."},
        {"reversal of an upgraded payment, credited after", {invoice4}, {}, {reversal4}, "1 Zahlung eingelesen.", {},
            {}, "1 Zahlung verbucht, Total -200.00."},
        // The first is unchanged, the second corrected 200.00 -> 150.00: the second comes back.
        {"closest of two", {invoice4, invoice4Later}, {{1, to150}}, {},
            "1 Zahlung eingelesen. 1 war bereits eingelesen.", {heldLine(label4, "150.00", "03.12.2026", skiClub)},
            {1}, "0 Zahlungen verbucht, Total 0.00."},
        {"two equal ones, both corrected", {invoice4, invoice4}, {{0, to150}, {1, to150}}, {},
            "2 Zahlungen eingelesen.",
            {heldLine(label4, "150.00", "01.12.2026", skiClub), heldLine(label4, "150.00", "01.12.2026", skiClub)},
            {0, 1}, "0 Zahlungen verbucht, Total 0.00."},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = freshReporting(QStringLiteral("held%1").arg(n));
        const qint64 first = count(file, "SELECT MAX(ID) FROM BesrData") + 1;
        const QString bankFileName = QStringLiteral("held%1.v11").arg(n);
        import(bankFile(bankFileName, c.file));
        for (const auto& [place, fields] : c.corrections) {
            suiteUi.answer("BillingEsrData", fields);
            long out = 0;
            core::goBillingModule->EsrImport()->Edit(long(first + place), out);
            ASSERT_EQ(out, first + place) << shownBoxes().join('\n').toStdString();
        }
        command("B_ImportBook");
        ASSERT_EQ(count(file, "SELECT COUNT(*) FROM BesrData WHERE BookingState = 0"), 0)
            << shownBoxes().last().toStdString();
        setBackAndOpen(file);

        import(c.again.isEmpty() ? folder.filePath(bankFileName) : bankFile(bankFileName + "-2.v11", c.again));
        EXPECT_EQ(shownBoxes().last(), "ESR Import|" + c.imported);
        command("B_ImportBook");
        QString told = "ESR Buchen|" + c.booked;
        if (!c.held.isEmpty())
            told += QStringLiteral("\nOffen gelassen (%1):").arg(c.held.size());
        for (int i = 0; i < c.held.size(); ++i)
            told += '\n' + QString(c.held[i]).replace("%1", QString::number(first + c.named.value(i)));
        EXPECT_EQ(shownBoxes().last(), told) << shownBoxes().last().toStdString();
        ++n;
    }
}

// A file of three credit dates, as the demo's (the last 10.12.2026): the invoice number and amount of
// its payment of 525.05 corrected before the upgrade (schema version 1), the file booked. A record
// not found as a duplicate is held when credited on that day or before, whatever the file's name or
// its other records, and books when credited after it: a new month's file under the old name books.
TEST_F(EsrBookingTest, ARecordCreditedAfterTheLastDayOfTheUpgradedRecordsBooks)
{
    const QString none(19, '0');
    const QStringList december {record("002", 5, "11004", 52505, "261207", "261208", none),
        record("002", 4, "11006", 20000, "261201", "261202", none),
        record("002", 1, "11001", 1000, "261209", "261210", none)};
    const QString lastDay = record("002", 3, "11005", 2000, "261209", "261210", none);
    const QString dayAfter = record("002", 3, "11005", 3000, "261210", "261211", none);
    const QString later = record("002", 3, "11005", 2000, "261214", "261215", none);
    const QString held = QString::fromUtf8("0 Zahlungen verbucht, Total 0.00.\nOffen gelassen (1):\n");
    const QString day = "10.12.2026";
    const struct {
        const char* what;
        QStringList again; // empty: the same file's bytes
        QString name; // of the file imported again; empty: the first one's
        QString imported; // the import's box
        QString told; // the run's box after it
    } cases[] = {
        {"the same file", {}, {}, "1 Zahlung eingelesen. 2 waren bereits eingelesen.",
            held + boundaryLine(QString::fromUtf8("Rechnung 5 über 525.05"), day)},
        {"the same file renamed", {}, "ESR (1).v11", "1 Zahlung eingelesen. 2 waren bereits eingelesen.",
            held + boundaryLine(QString::fromUtf8("Rechnung 5 über 525.05"), day)},
        {"a new file of the last day and the day after", {lastDay, dayAfter}, "januar.v11", "2 Zahlungen eingelesen.",
            QString::fromUtf8("1 Zahlung verbucht, Total 30.00.\nOffen gelassen (1):\n")
                + boundaryLine(QString::fromUtf8("Rechnung 3 über 20.00"), day)},
        {"a new month's file under the old name", {later, dayAfter}, {}, "2 Zahlungen eingelesen.",
            "2 Zahlungen verbucht, Total 50.00."},
        {"a record found beside one of a later day", {december[1], later}, "januar.v11",
            "1 Zahlung eingelesen. 1 war bereits eingelesen.", "1 Zahlung verbucht, Total 20.00."},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString dir = QStringLiteral("boundary%1").arg(n++);
        const QString file = freshReporting(dir);
        const long corrected = long(count(file, "SELECT MAX(ID) FROM BesrData") + 1);
        const QString first = bankFile(dir + "/ESR Dezember.v11", december);
        import(first);
        suiteUi.answer("BillingEsrData", {{"BillingNr", 2}, {"Amount", "500"}});
        long out = 0;
        core::goBillingModule->EsrImport()->Edit(corrected, out);
        ASSERT_EQ(out, corrected) << shownBoxes().join('\n').toStdString();
        command("B_ImportBook");
        ASSERT_EQ(count(file, "SELECT COUNT(*) FROM BesrData WHERE BookingState = 0"), 0)
            << shownBoxes().last().toStdString();
        setBackAndOpen(file);

        const QString name = dir + '/' + (c.name.isEmpty() ? QStringLiteral("ESR Dezember.v11") : c.name);
        import(c.again.isEmpty() ? testsupport::writtenFile(folder.filePath(name), testsupport::fileBytes(first))
                                 : bankFile(name, c.again));
        EXPECT_EQ(shownBoxes().last(), "ESR Import|" + c.imported);
        command("B_ImportBook");
        EXPECT_EQ(shownBoxes().last(), "ESR Buchen|" + c.told);
    }
}

// Books whose records were corrected before the bank's own values (schema version 1), then brought up
// on 16.12.2026. A record read again and not found as a duplicate is held when credited on or before
// the last day of the upgraded records, or up to the day of the upgrade when it equals one of them in
// all fields but one; it is named with the one it resembles most, of equals the nearest by day, then
// by amount. A payment no upgraded record can stand for books.
TEST_F(EsrBookingTest, ARecordCorrectedBeforeTheUpgradeIsNeverBookedTwice)
{
    const QString year = yearFile(2026);
    const QString none(19, '0');
    const auto fee = [&](int billingNr, const char* account, const char* submitted, const char* credited) {
        return record("002", billingNr, account, 1000, submitted, credited, none);
    };
    const QString invoice2 = record("002", 2, "11004", 52505, "261207", "261208", none);
    const QString invoice4 = record("002", 4, "11006", 20000, "261201", "261202", none);
    const QString seeblick = "Rechnung 2, ID 2, Hotel Seeblick";
    const QString skiClub = QString::fromUtf8("Rechnung 4, ID 4, Verein Ski-Club Säntis");
    const QString odermatt = "Rechnung 3, ID 3, Praxis Dr. Odermatt";
    const QString label2 = QString::fromUtf8("Rechnung 2 über 525.05");
    const QString label99 = QString::fromUtf8("Rechnung 99 über 150.00");
    const QString nothing = "0 Zahlungen verbucht, Total 0.00.\nOffen gelassen ";
    const struct {
        const char* what;
        QStringList before; // booked before the upgrade; empty: the demo's ESR file
        QList<std::pair<int, QVariantMap>> edits; // by the ESR editor before booking, by place
        QString sql; // run after booking, %1, %2, ... the records by place
        QStringList again; // read after the upgrade; empty: the file before
        QString imported; // the import's box
        QString told; // the run's box, %1, %2, ... the records by place
    } cases[] = {
        {"one record, its credit day 06.12. -> 05.12.", {record("002", 2, "11004", 52505, "261205", "261206", none)},
            {{0, {{"BookDate", "2026-12-05"}}}}, {}, {}, "1 Zahlung eingelesen.",
            nothing + "(1):\n" + heldLine(label2, "525.05", "05.12.2026", seeblick)},
        // The account as a slip carries it: spaces around and leading zeros do not count.
        {"one record, its credit day 06.12. -> 05.12. and its account stored as ' 011004 '",
            {record("002", 2, "11004", 52505, "261205", "261206", none)}, {{0, {{"BookDate", "2026-12-05"}}}},
            "UPDATE BesrData SET AccountClient = ' 011004 ' WHERE ID = %1", {}, "1 Zahlung eingelesen.",
            nothing + "(1):\n" + heldLine(label2, "525.05", "05.12.2026", seeblick)},
        {"two records, the later one's credit day moved before the earlier one's", {invoice4, invoice2},
            {{1, {{"BookDate", "2026-12-01"}}}}, {}, {}, "1 Zahlung eingelesen. 1 war bereits eingelesen.",
            nothing + "(1):\n" + heldLine(label2, "525.05", "07.12.2026", seeblick).replace("%1", "%2")},
        {"no record keeps a day", {}, {}, "UPDATE BesrData SET PaymentDate = NULL, BookDate = NULL", {},
            "3 Zahlungen eingelesen.",
            nothing + "(4):\n" + label99 + ": keine passende Rechnung\n" + heldLine(label2, "525.05", "", seeblick)
                + '\n'
                + heldLine(QString::fromUtf8("Rechnung 4 über 200.00"), "200.00", "", skiClub).replace("%1", "%2")
                + '\n' + heldLine(label99, "150.00", "", "keine passende Rechnung", "offenen").replace("%1", "%3")},
        {"a credit day typed 2062, then a payment after the upgrade", {}, {{2, {{"BookDate", "2062-12-10"}}}}, {},
            {record("002", 3, "11005", 2000, "261217", "261218", none)}, "1 Zahlung eingelesen.",
            "1 Zahlung verbucht, Total 20.00.\nOffen gelassen (1):\n" + label99 + ": keine passende Rechnung"},
        {"a monthly payment after the upgrade, the month before's credit day typed as its own",
            {record("002", 3, "11005", 2000, "261117", "261118", none)}, {{0, {{"BookDate", "2026-12-18"}}}}, {},
            {record("002", 3, "11005", 2000, "261217", "261218", none)}, "1 Zahlung eingelesen.",
            "1 Zahlung verbucht, Total 20.00."},
        {"after the last day, an upgraded record's invoice paid again with another amount and days", {invoice4}, {}, {},
            {record("002", 4, "11006", 5000, "261210", "261211", none)}, "1 Zahlung eingelesen.",
            "1 Zahlung verbucht, Total 50.00."},
        // November's fees stand as sent; December's were corrected in credit day and amount. Each fee of
        // December read again ties with its invoice's two and is named with the nearest: by day, and for
        // invoice 3, of two one day off, by amount.
        {"fees of one amount and day",
            {fee(2, "11004", "261101", "261102"), fee(3, "11005", "261101", "261102"),
                fee(4, "11006", "261101", "261102"), fee(2, "11004", "261201", "261202"),
                fee(3, "11005", "261201", "261202"), fee(3, "11005", "261201", "261202"),
                fee(4, "11006", "261201", "261202")},
            {{3, {{"Amount", "12"}, {"BookDate", "2026-12-03"}}}, {4, {{"Amount", "15"}, {"BookDate", "2026-12-03"}}},
                {5, {{"Amount", "10.5"}, {"BookDate", "2026-12-03"}}},
                {6, {{"Amount", "12"}, {"BookDate", "2026-11-30"}}}},
            {},
            {fee(2, "11004", "261201", "261202"), fee(3, "11005", "261201", "261202"),
                fee(4, "11006", "261201", "261202")},
            "3 Zahlungen eingelesen.",
            nothing + "(3):\n"
                + heldLine(QString::fromUtf8("Rechnung 2 über 10.00"), "12.00", "01.12.2026", seeblick)
                      .replace("%1", "%4")
                + '\n'
                + heldLine(QString::fromUtf8("Rechnung 3 über 10.00"), "10.50", "01.12.2026", odermatt)
                      .replace("%1", "%6")
                + '\n'
                + heldLine(QString::fromUtf8("Rechnung 4 über 10.00"), "12.00", "01.12.2026", skiClub)
                      .replace("%1", "%7")},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString dir = QStringLiteral("corrected%1").arg(n++);
        const auto [file, first] = bookedBeforeTheUpgrade(dir, c.before, c.edits, c.sql);
        const QStringList paid = rows(file, "SELECT COALESCE(PaymentAmount, 'NULL') FROM BesrItem ORDER BY ID");
        const qint64 bookings = count(year, "SELECT COUNT(DISTINCT b.ID)" + EsrBookings);

        import(c.again.isEmpty() ? (c.before.isEmpty() ? demoEsrFile() : folder.filePath(dir + "/before.v11"))
                                 : bankFile(dir + "/again.v11", c.again));
        EXPECT_EQ(shownBoxes().last(), "ESR Import|" + c.imported);
        command("B_ImportBook");
        EXPECT_EQ(shownBoxes().last(), "ESR Buchen|" + withIds(c.told, first));
        // What stays open books nothing; a payment books once.
        const bool held = c.told.startsWith(nothing);
        EXPECT_EQ(count(year, "SELECT COUNT(DISTINCT b.ID)" + EsrBookings), bookings + (held ? 0 : 1));
        if (held) {
            EXPECT_EQ(rows(file, "SELECT COALESCE(PaymentAmount, 'NULL') FROM BesrItem ORDER BY ID"), paid);
        }
    }
}

// "Buchen..." of a record that a run of every record holds shows why and asks first: left unanswered
// it takes its default No and books nothing (both files as they were); Yes books it.
TEST_F(EsrBookingTest, BookingAHeldRecordOnItsOwnAsksFirst)
{
    const QString year = yearFile(2026);
    const QString none(19, '0');
    const auto [file, first] = bookedBeforeTheUpgrade(QStringLiteral("asked"),
        {record("002", 2, "11004", 52505, "261205", "261206", none)}, {{0, {{"BookDate", "2026-12-05"}}}});
    import(folder.filePath("asked/before.v11"));
    const long held = long(count(file, "SELECT MAX(ID) FROM BesrData"));
    const qint64 bookings = count(year, "SELECT COUNT(DISTINCT b.ID)" + EsrBookings);
    const QByteArray yearBefore = testsupport::fileBytes(year);
    const QByteArray reportingBefore = testsupport::fileBytes(file);

    const auto esrImport = core::goBillingModule->EsrImport();
    esrImport->Book(held);
    const QString question = QString::fromUtf8(
        "ESR Buchen|Ein Buchungslauf aller Zahlungen lässt die Zahlung %1 offen: gleicht der verbuchten Zahlung %2 "
        "(Rechnung 2, ID 2, Hotel Seeblick) über 525.05 vom 05.12.2026, die vor der Umstellung der Datei eingelesen "
        "wurde und seither geändert worden sein kann; einzeln buchen oder löschen.\nDie Zahlung %1 trotzdem "
        "verbuchen?")
                                 .arg(held)
                                 .arg(first);
    EXPECT_EQ(shownBoxes().last(), question);
    EXPECT_EQ(lastBox().request.style, ui::style::BookingQuestion);
    EXPECT_FALSE(lastBox().scripted);
    EXPECT_EQ(lastBox().answer, ui::Answer::No);
    EXPECT_TRUE(testsupport::fileBytes(year) == yearBefore);
    EXPECT_TRUE(testsupport::fileBytes(file) == reportingBefore);

    boxes.enqueue(ui::Answer::Yes);
    esrImport->Book(held);
    ASSERT_GE(shownBoxes().size(), 2);
    EXPECT_EQ(shownBoxes()[shownBoxes().size() - 2], question);
    EXPECT_EQ(shownBoxes().last(), "ESR Buchen|1 Zahlung verbucht, Total 525.05.");
    EXPECT_EQ(count(year, "SELECT COUNT(DISTINCT b.ID)" + EsrBookings), bookings + 1);
}

// Books that hold an invoice number once or twice (an earlier version or a hand stored it, in one
// settings set or in two of one system ID and ESR index): a reference that carries a client account
// books only on the invoice billed to that account, leading zeros aside, and names its client; one
// without pays the only invoice, or of several the only one without an account. Otherwise the payment
// stays open, naming the invoices and both accounts. A booking run and "Buchen..." of each record on
// its own come to the same. The invoice's payment date counts only the payments booked on it.
TEST_F(EsrBookingTest, AReferencesAccountDecidesTheInvoiceOrThePaymentStaysOpen)
{
    const QString none(19, '0');
    struct Payment {
        QString record;
        QString label; // of the run's lines
        double amount;
    };
    // Invoice 3's client, another client, and a reference without a client account.
    const Payment toOdermatt {
        record("002", 3, "11005", 1000, "261219", "261220", none), QString::fromUtf8("Rechnung 3 über 10.00"), 10};
    const Payment toSkiClub {
        record("002", 3, "11006", 5000, "261209", "261210", none), QString::fromUtf8("Rechnung 3 über 50.00"), 50};
    const Payment withoutAccount {
        record("002", 3, "", 2000, "261211", "261212", none), QString::fromUtf8("Rechnung 3 über 20.00"), 20};
    const QString invoice7 = "INSERT INTO BesrItem (ID, BesrRunID, BesrSetID, BillingNr, AccountClient, NameClient, "
                             "Amount) VALUES (7, 1, %1, 3, %2, '%3', 50)";
    const QString odermatt = "Praxis Dr. Odermatt";
    const QString skiClub = QString::fromUtf8("Verein Ski-Club Säntis");
    const QString bookedOdermatt = "ESR Zahlung Rechnung 3 " + odermatt;
    const QString bookedSkiClub = "ESR Zahlung Rechnung 3 " + skiClub;
    const QString notDecided = QString::fromUtf8("2 Rechnungen tragen diese Nummer, und %1 bestimmt keine davon "
                                                 "allein: ID 3 (Konto 11005, Praxis Dr. Odermatt), ID 7 (%2)");
    const struct {
        const char* what;
        QStringList added; // to the demo's invoices and sets
        QList<Payment> payments; // in the file's order
        QStringList open; // for each payment why it stays open, "" when booked
        QStringList texts; // of the bookings made
        QStringList invoices; // of number 3: ID, paid and payment date
    } cases[] = {
        {"one invoice", {}, {toOdermatt, toSkiClub, withoutAccount},
            {"",
                QString::fromUtf8("die einzige Rechnung dieser Nummer, ID 3 (Konto 11005, Praxis Dr. Odermatt), "
                                  "lautet nicht auf das Konto 11006 der Zahlung"),
                ""},
            {bookedOdermatt, bookedOdermatt}, {"3|576.95|2026-12-19"}},
        {"one invoice, its account zero-padded", {"UPDATE BesrItem SET AccountClient = '0011005' WHERE ID = 3"},
            {toOdermatt}, {""}, {bookedOdermatt}, {"3|556.95|2026-12-19"}},
        {"one invoice without account", {"UPDATE BesrItem SET AccountClient = NULL WHERE ID = 3"},
            {toOdermatt, withoutAccount},
            {QString::fromUtf8("die einzige Rechnung dieser Nummer, ID 3 (ohne Konto, Praxis Dr. Odermatt), lautet "
                               "nicht auf das Konto 11005 der Zahlung"),
                ""},
            {bookedOdermatt}, {"3|566.95|2026-12-11"}},
        {"two, the account decides", {QString(invoice7).arg(1).arg("'11006'", skiClub)},
            {toOdermatt, toSkiClub, withoutAccount},
            {"", "", notDecided.arg("die Zahlung ohne Konto", "Konto 11006, " + skiClub)},
            {bookedOdermatt, bookedSkiClub}, {"3|556.95|2026-12-19", "7|50|2026-12-09"}},
        {"two of one account", {QString(invoice7).arg(1).arg("'11005'", odermatt)}, {toOdermatt, toSkiClub},
            {notDecided.arg("das Konto 11005 der Zahlung", "Konto 11005, " + odermatt),
                notDecided.arg("das Konto 11006 der Zahlung", "Konto 11005, " + odermatt)},
            {}, {"3|546.95|2026-04-15", "7|NULL|NULL"}},
        {"two, one without account", {QString(invoice7).arg(1).arg("NULL", "Laufkundschaft")},
            {toOdermatt, withoutAccount}, {"", ""}, {bookedOdermatt, "ESR Zahlung Rechnung 3 Laufkundschaft"},
            {"3|556.95|2026-12-19", "7|20|2026-12-11"}},
        {"two sets of one system ID and index",
            {"INSERT INTO BesrSet (ID, SystemID, BesrTn, BesrIndex, AccountBank, AccountNoClient, BesrSetName) "
             "VALUES (3, 1, '01-12345-6', 1, '1020', '1100', 'ESR UBS 2')",
                QString(invoice7).arg(3).arg("'11006'", skiClub)},
            {toOdermatt, toSkiClub}, {"", ""}, {bookedOdermatt, bookedSkiClub},
            {"3|556.95|2026-12-19", "7|50|2026-12-09"}},
    };
    const QString year = yearFile(2026);
    int n = 0;
    for (const auto& c : cases) {
        for (const bool run : {true, false}) {
            SCOPED_TRACE(bookedBy(c.what, run));
            const QString file = freshReporting(QStringLiteral("repeated%1").arg(++n));
            for (const QString& sql : c.added)
                executeSql(file, sql);
            const qint64 lastBooking = count(year, "SELECT COALESCE(MAX(ID), 0) FROM BookEntries");
            const qint64 first = count(file, "SELECT MAX(ID) FROM BesrData") + 1;
            QStringList records;
            for (const Payment& p : c.payments)
                records << p.record;
            import(bankFile(QStringLiteral("repeated%1.v11").arg(n), records));
            ASSERT_EQ(count(file, "SELECT MAX(ID) FROM BesrData"), first + c.payments.size() - 1);
            // What the box tells of the payments booked and those left open.
            const auto told = [](const QList<Payment>& payments, const QStringList& open) {
                int booked = 0;
                double total = 0;
                QStringList lines;
                for (int i = 0; i < payments.size(); ++i)
                    if (open[i].isEmpty()) {
                        ++booked;
                        total += payments[i].amount;
                    } else
                        lines << payments[i].label + ": " + open[i];
                return runBox(booked, total, "Offen gelassen", lines);
            };
            if (run) {
                command("B_ImportBook");
                EXPECT_EQ(shownBoxes().last(), told(c.payments, c.open));
            } else
                for (int i = 0; i < c.payments.size(); ++i) {
                    core::goBillingModule->EsrImport()->Book(long(first + i));
                    EXPECT_EQ(shownBoxes().last(), told({c.payments[i]}, {c.open[i]}));
                }
            EXPECT_EQ(rows(year,
                          QStringLiteral("SELECT m.Text%1 AND a.Code = '1020' AND b.ID > %2 ORDER BY b.ID")
                              .arg(EsrBookings)
                              .arg(lastBooking)),
                c.texts);
            EXPECT_EQ(rows(file,
                          "SELECT ID || '|' || COALESCE(PaymentAmount, 'NULL') || '|' || COALESCE(date(PaymentDate + "
                          "2415018.5), 'NULL') FROM BesrItem WHERE BillingNr = 3 ORDER BY ID"),
                c.invoices);
        }
    }
}

// A payment credits its invoice's client account, found in Finance leading zeros aside as the invoice
// rule compares them (the reference carries the account zero-padded, the import editor takes it as the
// slip prints it, an earlier version stored it with spaces); an invoice without one credits the set's
// substitute account. An invoice whose account Finance lacks, holds as a sum or collective account or
// as the set's bank account, or that stands for several accounts books there too, and the box says
// so. A booking run and "Buchen..." come to the same.
TEST_F(EsrBookingTest, APaymentCreditsItsInvoicesClientAccountOrTheSubstituteNamingWhy)
{
    const QString none(19, '0');
    const QString noted = QString::fromUtf8("\nHinweise (1):\nRechnung 7 über 100.00: das Kundenkonto %1 der Rechnung "
                                            "%2; gebucht auf das Ersatzkonto 2300");
    const struct {
        const char* what;
        QString invoiceAccount; // "" for none
        QString referenceAccount; // on the slip, "" for none
        QString typed; // the record's account as corrected in the import editor, "" when not
        QString credited; // the Finance account of the booking's client side
        QString note; // after the count
    } cases[] = {
        {"0012 paid with its own slip", "0012", "00000012", "", "0012", ""},
        {"11006 typed with the slip's zeros", "11006", "11006", "00011006", "11006", ""},
        {"11006 typed with one zero", "11006", "11006", "011006", "11006", ""},
        {"zero-padded on the invoice", "0011006", "11006", "", "11006", ""},
        {"11004 paid by a reference without account", "11004", "", "", "11004", ""},
        {"an invoice without account", "", "", "", "2300", ""},
        {"11099 that Finance lacks", "11099", "11099", "", "2300",
            noted.arg("11099", "fehlt in der Finanzbuchhaltung")},
        {"69 a sum account", "69", "69", "", "2300", noted.arg("69", "ist in der Finanzbuchhaltung ein Gruppenkonto")},
        {"' 11007' stored with a space by an earlier version", " 11007", "11007", "", "11007", ""},
        {"1100 a collective account", "1100", "1100", "", "2300",
            noted.arg("1100", "ist in der Finanzbuchhaltung ein Sammelkonto")},
        {"1020 the set's bank account", "1020", "1020", "", "2300",
            noted.arg("1020", "ist das Bankkonto der ESR-Einstellung")},
        // Last: the chart gets the account 012 beside 0012.
        {"12 standing for 0012 and 012", "12", "12", "", "2300",
            noted.arg("12", QString::fromUtf8("steht in der Finanzbuchhaltung für mehrere Konten (0012, 012)"))},
    };
    const QString year = yearFile(2026);
    int n = 0;
    for (const auto& c : cases) {
        if (QString(c.what).startsWith("12 ")) {
            executeSql(year,
                "INSERT INTO Accounts (Code, Name, ParentID, Class, IsSum) SELECT '012', 'Gerber alt', "
                "ParentID, Class, 0 FROM Accounts WHERE Code = '0012'");
            engine()->open(year);
        }
        for (const bool run : {true, false}) {
            SCOPED_TRACE(bookedBy(c.what, run));
            const QString file = freshWithInvoice7(QStringLiteral("credit%1").arg(++n), c.invoiceAccount, "Kunde");
            const qint64 lastBooking = count(year, "SELECT COALESCE(MAX(ID), 0) FROM BookEntries");
            const long id = long(count(file, "SELECT MAX(ID) FROM BesrData") + 1);
            import(bankFile(QStringLiteral("credit%1.v11").arg(n),
                {record("002", 7, c.referenceAccount, 10000, "261209", "261210", none)}));
            ASSERT_EQ(count(file, "SELECT MAX(ID) FROM BesrData"), id) << shownBoxes().last().toStdString();
            if (!c.typed.isEmpty()) {
                suiteUi.answer("BillingEsrData", {{"AccountClient", c.typed}});
                long out = 0;
                core::goBillingModule->EsrImport()->Edit(id, out);
                ASSERT_EQ(out, id) << shownBoxes().join('\n').toStdString();
                ASSERT_EQ(rows(file, QStringLiteral("SELECT AccountClient FROM BesrData WHERE ID = %1").arg(id)),
                    QStringList {c.typed});
            }
            if (run)
                command("B_ImportBook");
            else
                core::goBillingModule->EsrImport()->Book(id);
            EXPECT_EQ(
                shownBoxes().last(), QString::fromUtf8("ESR Buchen|1 Zahlung verbucht, Total 100.00.%1").arg(c.note));
            EXPECT_EQ(lastBox().request.icon(), c.note.isEmpty() ? ui::style::Information : ui::style::Exclamation);
            EXPECT_EQ(rows(year,
                          QStringLiteral("SELECT a.Code%1 AND a.Code <> '1020' AND m.Amount < 0 AND b.ID > %2")
                              .arg(EsrBookings)
                              .arg(lastBooking)),
                QStringList {c.credited});
            EXPECT_EQ(rows(file, "SELECT PaymentAmount FROM BesrItem WHERE ID = 7"), QStringList {"100"});
        }
    }
}

// A reversal books the accounts of the booking of the payment it takes back the other way round, the
// client side debited and the bank credited, whatever its invoice and settings set say now: a payment of
// the reversal's amount first, else the earliest, never one a reversal took back already. A payment
// booked before the records kept their accounts is found by its booking in Finance, the n-th of equal
// payments by the n-th equal booking. Without a booking to be found the reversal books today's accounts
// and the box says so. A booking run and "Buchen..." come to the same.
TEST_F(EsrBookingTest, AReversalTakesBackTheAccountsOfItsPaymentsBooking)
{
    const QString none(19, '0');
    const auto pay7 = [&](const QString& account, qint64 rappen, const QString& submitted, const QString& credited) {
        return record("002", 7, account, rappen, submitted, credited, none);
    };
    struct Reversal {
        QString record;
        QString label; // of the box's lines
        QString booked; // the booking's debit and credit account and its amount
        QString takes; // the payment taken back, by amount and credit date; "" for none
        QString note; // "" for none; %1 the ID of the case's first payment
    };
    const auto reversal7 = [&](qint64 rappen, const QString& credited, const QString& booked, const QString& takes,
                               const QString& note = {}) {
        return Reversal {record("005", 7, "11006", rappen, "261214", credited, none),
            QStringLiteral("Rechnung 7 über -%1.00").arg(rappen / 100), booked, takes, note};
    };
    // Each step: SQL on the time-and-fee file, SQL on the year's file (reopened), then payments imported
    // and booked by a run.
    struct Step {
        QStringList reporting;
        QStringList year;
        QStringList payments;
    };
    const QString clearBooked = "UPDATE BesrData SET BookedDebit = NULL, BookedCredit = NULL";
    const QString postAccount = "UPDATE BesrSet SET AccountBank = '1010' WHERE ID = 1";
    const QString lastBooking7 = "(SELECT MAX(ID) FROM BookEntries WHERE Reference = 'ESR 7')";
    const QString notFound = QString::fromUtf8("die Buchung der Zahlung %1 ist in der Finanzbuchhaltung nicht zu "
                                               "finden; gebucht auf die heutigen Konten ");
    const struct {
        const char* what;
        QString invoiceAccount; // of invoice 7; "" for none
        QList<Step> steps;
        QList<Reversal> reversals;
    } cases[] = {
        {"11099 created after the note of its payment", "11099",
            {{{}, {"DELETE FROM Accounts WHERE Code = '11099'"}, {pay7("11099", 10000, "261209", "261210")}},
                {{},
                    {"INSERT INTO Accounts (Code, Name, ParentID, MasterID, Class, IsSum, IsMaster, IsGeneralLedger, "
                     "DebitSide) SELECT '11099', 'Neukunde', ParentID, MasterID, Class, IsSum, IsMaster, "
                     "IsGeneralLedger, DebitSide FROM Accounts WHERE Code = '11001'"},
                    {}}},
            {{record("005", 7, "11099", 10000, "261214", "261215", none),
                QString::fromUtf8("Rechnung 7 über -100.00"), "2300|1020|100.00", "100.00 2026-12-10", ""}}},
        {"paid on 2300 before the accounts were kept, the invoice's account zero-padded since", "",
            {{{}, {}, {pay7("", 10000, "261209", "261210")}},
                {{"UPDATE BesrItem SET AccountClient = '0011006' WHERE ID = 7", clearBooked}, {}, {}}},
            {reversal7(10000, "261215", "2300|1020|100.00", "100.00 2026-12-10")}},
        {"the set's bank account edited since", "11006",
            {{{}, {}, {pay7("11006", 10000, "261209", "261210")}}, {{postAccount}, {}, {}}},
            {reversal7(10000, "261215", "11006|1020|100.00", "100.00 2026-12-10")}},
        // Of its amount first, else the earliest; one taken back is not taken again.
        {"three payments on two bank accounts", "11006",
            {{{}, {}, {pay7("11006", 20000, "261201", "261202")}},
                {{postAccount}, {}, {pay7("11006", 5000, "261203", "261204"), pay7("11006", 6000, "261205", "261206")}}},
            {reversal7(5000, "261215", "11006|1010|50.00", "50.00 2026-12-04"),
                reversal7(3000, "261216", "11006|1020|30.00", "200.00 2026-12-02"),
                reversal7(5000, "261217", "11006|1010|50.00", "60.00 2026-12-06")}},
        {"two equal payments on two bank accounts before the accounts were kept", "11006",
            {{{}, {}, {pay7("11006", 10000, "261201", "261202")}},
                {{postAccount}, {}, {pay7("11006", 10000, "261130", "261202")}}, {{clearBooked}, {}, {}}},
            {reversal7(10000, "261215", "11006|1020|100.00", "100.00 2026-12-02"),
                reversal7(10000, "261216", "11006|1010|100.00", "100.00 2026-12-02")}},
        {"its booking deleted in Finance", "11006",
            {{{}, {}, {pay7("11006", 10000, "261209", "261210")}},
                {{clearBooked, postAccount},
                    {"DELETE FROM Movements WHERE EntryID = " + lastBooking7,
                        "DELETE FROM BookEntries WHERE ID = " + lastBooking7},
                    {}}},
            {reversal7(10000, "261215", "11006|1010|100.00", "100.00 2026-12-10", notFound + "11006 und 1010")}},
        {"the demo's payment 1, marked booked without a booking", "", {},
            {{record("005", 1, "11001", 10000, "261214", "261215", none), QString::fromUtf8("Rechnung 1 über -100.00"),
                "11001|1020|100.00", "691.35 2026-02-21", QString(notFound).arg(1) + "11001 und 1020"}}},
        {"invoice 3, paid without a payment record", "", {},
            {{record("005", 3, "11005", 10000, "261214", "261215", none), QString::fromUtf8("Rechnung 3 über -100.00"),
                "11005|1020|100.00", "",
                QString::fromUtf8("die Rechnung hat keine verbuchte Zahlung, die noch nicht zurückgebucht ist; gebucht "
                                  "auf die heutigen Konten 11005 und 1020")}}},
    };
    const QString year = yearFile(2026);
    const QString reversalBookings = QStringLiteral(
        "SELECT debit.Code || '|' || credit.Code || '|' || printf('%.2f', md.Amount) FROM BookEntries b JOIN Movements "
        "md ON md.EntryID = b.ID AND md.Amount > 0 JOIN Accounts debit ON debit.ID = md.AccountID JOIN Movements mc ON "
        "mc.EntryID = b.ID AND mc.Amount < 0 JOIN Accounts credit ON credit.ID = mc.AccountID WHERE b.ID > %1 ORDER BY "
        "b.ID");
    const QString reversalRecords = QStringLiteral(
        "SELECT r.BookedDebit || '|' || r.BookedCredit || '|' || printf('%.2f', -r.Amount) || '|' || COALESCE((SELECT "
        "printf('%.2f', p.Amount) || ' ' || date(COALESCE(p.BookDate, p.PaymentDate) + 2415018.5) FROM BesrData p "
        "WHERE p.ID = r.ReversalOf), '') FROM BesrData r WHERE r.ID >= %1 ORDER BY r.ID");
    int n = 0;
    for (const auto& c : cases) {
        for (const bool run : {true, false}) {
            SCOPED_TRACE(bookedBy(c.what, run));
            // Invoice 7 of a client's name of its own: no other case's booking has its text.
            ++n;
            const QString file = freshWithInvoice7(
                QStringLiteral("reversal%1").arg(n), c.invoiceAccount, QStringLiteral("Kunde %1").arg(n));
            const long firstPayment = long(count(file, "SELECT MAX(ID) FROM BesrData") + 1);
            int imports = 0;
            for (const Step& step : c.steps) {
                for (const QString& sql : step.reporting)
                    executeSql(file, sql);
                for (const QString& sql : step.year)
                    executeSql(year, sql);
                if (!step.year.isEmpty())
                    engine()->open(year);
                if (step.payments.isEmpty())
                    continue;
                import(bankFile(QStringLiteral("reversal%1-%2.v11").arg(n).arg(++imports), step.payments));
                command("B_ImportBook");
                ASSERT_EQ(count(file, "SELECT COUNT(*) FROM BesrData WHERE BookingState = 0"), 0)
                    << shownBoxes().last().toStdString();
            }

            const qint64 lastBooking = count(year, "SELECT MAX(ID) FROM BookEntries");
            const long first = long(count(file, "SELECT MAX(ID) FROM BesrData") + 1);
            QStringList records;
            for (const Reversal& r : c.reversals)
                records << r.record;
            import(bankFile(QStringLiteral("reversal%1.v11").arg(n), records));
            ASSERT_EQ(count(file, "SELECT MAX(ID) FROM BesrData"), first + c.reversals.size() - 1);
            // The box of the reversals booked together.
            const auto told = [&](const QList<Reversal>& reversals) {
                double total = 0;
                QStringList notes;
                for (const Reversal& r : reversals) {
                    total -= r.booked.section('|', 2).toDouble();
                    if (!r.note.isEmpty())
                        notes << r.label + ": " + QString(r.note).replace("%1", QString::number(firstPayment));
                }
                return runBox(int(reversals.size()), total, "Hinweise", notes);
            };
            if (run) {
                command("B_ImportBook");
                EXPECT_EQ(shownBoxes().last(), told(c.reversals));
            } else
                for (int i = 0; i < c.reversals.size(); ++i) {
                    core::goBillingModule->EsrImport()->Book(first + i);
                    EXPECT_EQ(shownBoxes().last(), told({c.reversals[i]}));
                }
            QStringList booked;
            QStringList kept;
            for (const Reversal& r : c.reversals) {
                booked << r.booked;
                kept << r.booked + '|' + r.takes;
            }
            EXPECT_EQ(rows(year, reversalBookings.arg(lastBooking)), booked);
            EXPECT_EQ(rows(file, reversalRecords.arg(first)), kept);
        }
    }
}

// Inside one file only a record equal in every field repeats: two payments of one invoice that the
// total record counts are both read.
TEST_F(EsrBookingTest, RecordsOfOneReferenceThatDifferAreAllRead)
{
    import(QStringLiteral(TLX5_FIXTURES "/payments/esr-same-reference-twice.v11"));
    EXPECT_EQ(shownBoxes().last(), "ESR Import|2 Zahlungen eingelesen.");
    EXPECT_EQ(rows(reporting, "SELECT BillingNr || '|' || Amount FROM BesrData WHERE BookingState = 0 ORDER BY ID"),
        QStringList({"2|525.05", "2|100"}));
}

// Payments and their reversals in any order, in one file, in files imported out of order and booked
// in one run or in runs of their own: the same invoices and the same control sheet. A reversal larger
// than what stands paid stays open, told with its reason.
TEST_F(EsrBookingTest, ReversalsInAnyOrderGiveTheSameInvoicesAndControlSheet)
{
    const QString paid1 = record("002", 2, "11004", 52505, "261201", "261202", "0000003001000004001");
    const QString reversal = record("005", 2, "11004", 52505, "261203", "261204", "0000003002000004002");
    const QString paid2 = record("002", 2, "11004", 52505, "261210", "261211", "0000003003000004003");
    const QString tooLarge = record("005", 4, "11006", 10000, "261205", "261207", "0000003004000004004");
    const QString tooLargeTold = QString::fromUtf8(
        "Rechnung 4 über -100.00: Rückbuchung grösser als der auf der Rechnung verbuchte Betrag von 0.00");
    // Each order: the files of each import, and after which imports a run books.
    const struct {
        QList<QStringList> files;
        QList<bool> bookAfter;
    } orders[] = {
        {{{paid1, reversal, paid2, tooLarge}}, {true}},
        {{{tooLarge, reversal, paid1, paid2}}, {true}},
        {{{paid2, reversal, tooLarge, paid1}}, {true}},
        {{{reversal, tooLarge}, {paid2, paid1}}, {false, true}},
        {{{reversal}, {paid2}, {tooLarge, paid1}}, {true, true, true}},
    };
    QStringList firstInvoices;
    QStringList firstSheet;
    int n = 0;
    for (const auto& order : orders) {
        SCOPED_TRACE(n);
        const QString dir = folder.filePath(QStringLiteral("order%1").arg(n));
        ASSERT_TRUE(QDir().mkpath(dir));
        const QString file = testsupport::copyDemoModules(demoFiles(), dir).value(0);
        core::goReportingModule->databaseOpen(file);
        for (int i = 0; i < order.files.size(); ++i) {
            import(bankFile(QStringLiteral("order%1-%2.v11").arg(n).arg(i), order.files[i]));
            if (order.bookAfter[i])
                command("B_ImportBook");
        }
        EXPECT_TRUE(shownBoxes().last().endsWith(tooLargeTold)) << shownBoxes().last().toStdString();
        EXPECT_EQ(rows(file, "SELECT COUNT(*) FROM BesrData WHERE BookingState = 0"), QStringList {"1"});
        const QStringList invoices = rows(file,
            "SELECT ID || '|' || COALESCE(PaymentAmount, 'NULL') || '|' || COALESCE(date(PaymentDate + 2415018.5), "
            "'NULL') FROM BesrItem ORDER BY ID");
        suiteUi.answer("BillingControl", {{"Mode", 0}});
        command("B_ControlExec");
        const auto view = lastView<views::TBViewControl>();
        ASSERT_TRUE(view);
        QStringList sheet;
        for (int row = 4; row < 40; ++row)
            for (int column = 1; column <= 13; ++column)
                sheet << cellText(view->Sheet(), row, column);
        if (n == 0) {
            EXPECT_EQ(invoices.value(1), "2|525.05|2026-12-10");
            EXPECT_EQ(invoices.value(3), "4|NULL|NULL");
            firstInvoices = invoices;
            firstSheet = sheet;
        } else {
            EXPECT_EQ(invoices, firstInvoices);
            EXPECT_EQ(sheet, firstSheet);
        }
        ++n;
    }
}

// A run that leaves more records open than a box listed before: every one stands in the box and, one
// trace line each, in the suite's trace under the box's title and the list's heading. Booked without an
// interface, the box is the same and nothing is traced.
TEST_F(EsrBookingTest, EveryRecordLeftOpenIsInTheBoxAndInTheTrace)
{
    suite::SqliteDb(reporting).exec(
        "DELETE FROM BesrData; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 45) "
        "INSERT INTO BesrData (SystemID, BesrIndex, BillingNr, PaymentDate, BookDate, Amount, BookingState) "
        "SELECT 1, 1, 900000 + i, 46142, 46142, 1800, 0 FROM n");
    const auto traced = [this] {
        QStringList lines;
        for (const QString& line : suite::TraceLog(folder.filePath("trace.log")).lines())
            if (line.section('\t', 1, 1) == "ESR Buchen")
                lines << line.section('\t', 2);
        return lines;
    };
    command("B_ImportBook");
    QStringList open;
    for (int i = 1; i <= 45; ++i)
        open << QString::fromUtf8("Rechnung %1 über 1'800.00: keine passende Rechnung").arg(900000 + i);
    const QString text = "0 Zahlungen verbucht, Total 0.00.\nOffen gelassen (45):\n" + open.join('\n');
    EXPECT_EQ(lastBox().request.text, text);
    QStringList expected;
    for (const QString& line : open)
        expected << "Offen gelassen\t" + line;
    EXPECT_EQ(traced(), expected);

    suite::EsrImport([this] { return reporting; }, [this] { return engine(); }).Book(0);
    EXPECT_EQ(lastBox().request.text, text);
    EXPECT_EQ(traced(), expected);
}

} // namespace
