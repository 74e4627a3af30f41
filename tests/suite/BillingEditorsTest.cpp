// The billing module's editors on a copy of the demo's time-and-fee database: what they write, the
// merge data file a word processor reads, and the settings sets that share a system ID.

#include "suite/SuiteTest.h"
#include "suite/billing/EsrImport.h"
#include "suite/billing/EsrSettingsEditor.h"
#include "suite/billing/EsrSettingsRecord.h"
#include "suite/billing/InvoiceEditor.h"
#include "suite/billing/MergeDataFile.h"
#include "suite/billing/MergeFieldList.h"
#include "suite/billing/RunEditor.h"
#include "suite/schema/ModuleSchema.h"
#include "suite/store/SqliteDb.h"
#include "support/TestFiles.h"
#include "ui/QtFormDialog.h"
#include "ui/QtFormUi.h"
#include "ui/QtFormWidget.h"
#include "value/Error.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>

namespace {

class BillingEditorsTest : public suitetest::SuiteTest {
protected:
    void SetUp() override
    {
        SuiteTest::SetUp();
        database = testsupport::copyDemoModules(suitetest::demoFiles(), folder.filePath("module")).value(0);
    }
    suite::BillingPath path() const
    {
        return [file = database] { return file; };
    }
    qint64 scalar(const QString& sql) const { return scalarOf(database, sql); }
    static qint64 scalarOf(const QString& file, const QString& sql)
    {
        suite::SqliteDb db(file, suite::SqliteDb::Mode::ReadOnly);
        return db.scalarInt(sql);
    }
    // A copy of the demo's time-and-fee database of its own, changed by the SQL.
    QString demoCopy(const QString& name, const QString& sql = {})
    {
        const QString file = testsupport::copyDemoModules(suitetest::demoFiles(), folder.filePath(name)).value(0);
        if (!sql.isEmpty())
            suite::SqliteDb(file).exec(sql);
        return file;
    }
    // Runs the editor call: a refusal must be the one box shown, with the database byte for byte as
    // before; without one no box may show.
    void expectOutcome(const QString& file, const std::function<void()>& call, const QString& refusal)
    {
        boxes.clear();
        ui.clear();
        const QByteArray before = testsupport::fileBytes(file);
        call();
        if (refusal.isEmpty()) {
            EXPECT_EQ(boxes.shown().size(), 0) << boxes.shown().value(0).request.text.toStdString();
            return;
        }
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].request.text, refusal);
        EXPECT_TRUE(testsupport::fileBytes(file) == before);
    }

    // An editor's change of a time-and-fee file, as a table of cases gives it.
    using Change = std::function<void(const QString& file)>;
    Change editInvoice(long id, const QVariantMap& answer)
    {
        return [this, id, answer](const QString& file) {
            ui.answer("BillingInvoice", answer);
            long out = -1;
            suite::InvoiceEditor([file] { return file; }).Edit(id, false, out);
        };
    }
    Change editSet(long id, const QVariantMap& answer)
    {
        return [this, id, answer](const QString& file) {
            ui.answer("BillingEsrSet", answer);
            long out = -1;
            suite::EsrSettingsEditor([file] { return file; }, {}).Edit(id, out);
        };
    }
    static Change deleteInvoice(long id)
    {
        return [id](const QString& file) { suite::InvoiceEditor([file] { return file; }).Delete(id); };
    }
    static Change deleteRun(long id)
    {
        return [id](const QString& file) { suite::RunEditor([file] { return file; }).Delete(id); };
    }
    struct ChangeCase {
        const char* what;
        Change change;
        QString refusal; // "" when done
        QString done = {}; // SQL that counts 1 when done
    };
    // Each change on a demo copy of its own, changed by the fixture's SQL first.
    void expectChanges(const QString& fixture, const QList<ChangeCase>& cases)
    {
        for (const ChangeCase& c : cases) {
            SCOPED_TRACE(c.what);
            const QString file = demoCopy(QStringLiteral("change%1").arg(++changes), fixture);
            expectOutcome(
                file, [&] { c.change(file); }, c.refusal);
            if (c.refusal.isEmpty()) {
                EXPECT_EQ(scalarOf(file, c.done), 1);
            }
        }
    }

    QString database;
    int changes = 0;
};

// An invoice of run 4 numbered 6 in set 1, and an open ESR payment of 50.00 for it.
const QString RunFourInvoice = "INSERT INTO BesrItem (ID, BesrRunID, BesrSetID, BillingNr, AccountClient, Amount) "
                               "VALUES (7, 4, 1, 6, '11007', 50);";
QString openPaymentOf(int besrIndex, int billingNr)
{
    return QStringLiteral("INSERT INTO BesrData (ID, SystemID, BesrIndex, BillingNr, PaymentDate, Amount, "
                          "BookingState) VALUES (2, 1, %1, %2, julianday('2026-12-01') - 2415018.5, 50, 0);")
        .arg(besrIndex)
        .arg(billingNr);
}

TEST_F(BillingEditorsTest, RunsAreCreatedExecutedAndDeletedWithTheirInvoices)
{
    suite::RunEditor runs(path());
    long id = 0;
    ui.answer("BillingRun", {{"BesrRunName", "Rechnungen Mai 2026"}});
    runs.New(id);
    EXPECT_EQ(id, 5);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM BesrRun WHERE BesrRunName = 'Rechnungen Mai 2026' AND Archive = 0 AND "
                     "BesrRunDate = julianday('2026-06-15') - 2415018.5"),
        1);

    suite::InvoiceEditor invoices(path());
    long invoice = 0;
    ui.answer("BillingInvoice", {{"Amount", "100.00"}, {"AccountClient", "11007"}});
    invoices.New(id, invoice);
    // A run without invoices starts with the first set and the number next free in it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT BillingNr FROM BesrItem WHERE ID = %1 AND BesrRunID = %2 AND BesrSetID = 1")
                         .arg(invoice)
                         .arg(id)),
        6);

    // Executing dates the invoices without a billing date and leaves no report to write.
    ui.answer("BillingRunExecute", {{"BillingDate", "2026-05-31"}, {"PaymentLimit", 20}});
    runs.Execute(id);
    EXPECT_EQ(runs.ReportItems(), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BesrItem WHERE BesrRunID = %1 AND PaymentLimit = 20 AND "
                                    "BillingDate = julianday('2026-05-31') - 2415018.5")
                         .arg(id)),
        1);
    ui.answer("BillingRunChoose", {{"Item", 2}});
    ui.answer("BillingRunExecute", {{"ReportItems", "102;11004"}});
    runs.Execute(0);
    EXPECT_EQ(runs.ReportItems(), "102;11004");
    EXPECT_EQ(runs.ReportArgument(), value::Variant(2));

    // The test run finds the invoice whose amount is not the sum of its fees, expenses and VAT.
    invoices.TestRun();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown()[0].request.text.contains(
        QString::fromUtf8("Abweichungen:\nRechnung 6 (Konto 11007): Betrag 100.00, Summe der Teile 0.00")))
        << boxes.shown()[0].request.text.toStdString();

    runs.Delete(id);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BesrItem WHERE BesrRunID = %1").arg(id)), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BesrRun WHERE ID = %1").arg(id)), 0);

    invoices.TestRun();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_TRUE(boxes.shown()[1].request.text.contains(QString::fromUtf8("Alle Beträge stimmen")))
        << boxes.shown()[1].request.text.toStdString();
}

// An invoice without its run, set or client account is refused naming what is missing; the form is
// asked again (here cancelled) and the database stays byte for byte. New without a run, as "Neue
// Rechnung..." does, on books with a set and no run (the demo's presets are filled in: answered 0 or
// cleared, they are missing).
TEST_F(BillingEditorsTest, AnInvoiceWithoutRunSetOrClientIsRefusedNamingWhatIsMissing)
{
    const QString empty = folder.filePath("Leer.tdb5r");
    suite::ModuleSchema::createFile(empty, "Reporting");
    suite::SqliteDb(empty).exec("INSERT INTO BesrSet (ID, SystemID, BesrTn, BesrIndex) VALUES (1, 1, '01-12345-6', 1);");
    const struct {
        QString database;
        QVariantMap answer;
        QString refusal; // "" when stored
    } cases[] = {
        {database, {{"BesrRunID", 0}}, "Rechnung: es fehlen der Lauf und das Konto des Kunden."},
        {empty, {}, "Rechnung: es fehlen der Lauf und das Konto des Kunden."},
        {database, {{"BesrRunID", 0}, {"AccountClient", "11007"}, {"BillingNr", 7}}, "Rechnung: es fehlt der Lauf."},
        {database, {{"BesrRunID", 2}, {"AccountClient", "  "}, {"BillingNr", 7}},
            "Rechnung: es fehlt das Konto des Kunden."},
        {database, {{"BesrRunID", 2}, {"BesrSetID", ""}, {"AccountClient", "11007"}, {"BillingNr", 7}},
            "Rechnung: es fehlt die ESR-Einstellung."},
        {database, {{"BesrRunID", 0}, {"BesrSetID", ""}, {"AccountClient", "11007"}, {"BillingNr", 7}},
            "Rechnung: es fehlen der Lauf und die ESR-Einstellung."},
        {database, {{"BesrRunID", 2}, {"AccountClient", "11007"}, {"BillingNr", 7}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal.toStdString() + (c.database == empty ? " (leer)" : ""));
        boxes.clear();
        ui.clear();
        const QByteArray before = testsupport::fileBytes(c.database);
        ui.answer("BillingInvoice", c.answer);
        long id = -1;
        suite::InvoiceEditor([file = c.database] { return file; }).New(0, id);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(id, 0);
            ASSERT_EQ(boxes.shown().size(), 1);
            EXPECT_EQ(boxes.shown()[0].request.text, c.refusal);
            EXPECT_EQ(ui.callsOf("BillingInvoice").size(), 2); // asked again
            EXPECT_TRUE(testsupport::fileBytes(c.database) == before);
            continue;
        }
        EXPECT_TRUE(boxes.shown().isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BesrItem WHERE ID = %1 AND BesrRunID = 2 AND "
                                        "AccountClient = '11007' AND BillingNr = 7")
                             .arg(id)),
            1);
    }
}

// Lists hold invoices without a client account: such an invoice is stored when edited, its run and
// number still required.
TEST_F(BillingEditorsTest, AnExistingInvoiceIsStoredWithoutClientAccount)
{
    suite::SqliteDb(database).exec("UPDATE BesrItem SET AccountClient = NULL WHERE ID = 4;");
    suite::InvoiceEditor invoices(path());
    long out = -1;
    expectOutcome(
        database,
        [&] {
            ui.answer("BillingInvoice", {{"PaymentLimit", 45}});
            invoices.Edit(4, false, out);
        },
        "");
    EXPECT_EQ(out, 4);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM BesrItem WHERE ID = 4 AND PaymentLimit = 45 AND AccountClient IS NULL"), 1);

    expectOutcome(
        database,
        [&] {
            ui.answer("BillingInvoice", {{"BesrRunID", 0}, {"BillingNr", 0}});
            invoices.Edit(4, false, out);
        },
        "Rechnung: es fehlt der Lauf.");
    EXPECT_EQ(out, 0);
}

// A payment finds its invoice by the system ID and ESR index of the invoice's set and its number: a
// number is unique among the invoices of sets of that key, "Neu..." starts with the next free one,
// and an invoice keeps its number unless another takes it. Set 3 shares the key of set 1, as books
// of earlier versions may; set 2 has a key of its own.
TEST_F(BillingEditorsTest, AnInvoiceNumberIsUniqueInTheKeyOfItsSet)
{
    const QString sameKey = "INSERT INTO BesrSet (ID, SystemID, BesrTn, BesrIndex) VALUES (3, 1, '01-12345-6', 1);";
    const struct {
        const char* what;
        long invoice; // 0: New
        long run; // of New
        QVariantMap answer;
        QString refusal; // "" when stored
        long set = 0, number = 0; // as stored
    } cases[] = {
        {"Neu... on run 1", 0, 1, {{"AccountClient", "11007"}}, "", 1, 6},
        {"taken in the set", 0, 1, {{"AccountClient", "11007"}, {"BillingNr", 3}},
            "Rechnung: die Rechnungsnummer 3 ist in der ESR-Einstellung 1 schon vergeben: Rechnung 3 (11005 - 1.3, "
            "Praxis Dr. Odermatt, Lauf 2)."},
        {"taken in a set of the same key", 0, 1, {{"AccountClient", "11007"}, {"BesrSetID", 3}, {"BillingNr", 4}},
            "Rechnung: die Rechnungsnummer 4 ist in der ESR-Einstellung 3 schon vergeben: Rechnung 4 (11006 - 1.4, "
            "Verein Ski-Club Säntis, Lauf 2) der ESR-Einstellung 1 mit derselben System-ID und demselben ESR-Index."},
        {"taken only in a set of another key", 0, 1, {{"AccountClient", "11007"}, {"BesrSetID", 2}, {"BillingNr", 3}},
            "", 2, 3},
        {"edited to a number taken", 4, 0, {{"BillingNr", 5}},
            "Rechnung: die Rechnungsnummer 5 ist in der ESR-Einstellung 1 schon vergeben: Rechnung 6 (11004 - 1.5, "
            "Hotel Seeblick, Lauf 3)."},
        {"edited into a set where the number is taken", 4, 0, {{"BesrSetID", 2}, {"BillingNr", 1}},
            "Rechnung: die Rechnungsnummer 1 ist in der ESR-Einstellung 2 schon vergeben: Rechnung 5 (11001 - 2.1, "
            "Bäckerei Brunner AG, Lauf 2)."},
        {"edited to a free number", 4, 0, {{"BillingNr", 7}}, "", 1, 7},
        {"new in a run that does not exist", 0, 0, {{"BesrRunID", 99}, {"AccountClient", "11007"}, {"BillingNr", 8}},
            "Rechnung: den Lauf 99 gibt es nicht."},
        {"edited into a run that does not exist", 4, 0, {{"BesrRunID", 99}}, "Rechnung: den Lauf 99 gibt es nicht."},
        {"a set that does not exist", 4, 0, {{"BesrSetID", 7}}, "Rechnung: die ESR-Einstellung 7 gibt es nicht."},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = demoCopy(QStringLiteral("number%1").arg(++n), sameKey);
        suite::InvoiceEditor invoices([file] { return file; });
        long id = -1;
        expectOutcome(
            file,
            [&] {
                ui.answer("BillingInvoice", c.answer);
                if (c.invoice == 0)
                    invoices.New(c.run, id);
                else
                    invoices.Edit(c.invoice, false, id);
            },
            c.refusal);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(id, 0);
            continue;
        }
        ASSERT_GT(id, 0);
        EXPECT_EQ(
            scalarOf(file,
                QStringLiteral("SELECT COUNT(*) FROM BesrItem WHERE ID = %1 AND BesrSetID = %2 AND BillingNr = %3")
                    .arg(id)
                    .arg(c.set)
                    .arg(c.number)),
            1);
    }
}

// Without a set to bill with, none at all or every one archived, "Neu..." and "Neue Rechnung..." say
// so before a form opens, and nothing is stored.
TEST_F(BillingEditorsTest, WithoutASetToBillWithNoInvoiceFormOpens)
{
    const QString empty = folder.filePath("Leer.tdb5r");
    suite::ModuleSchema::createFile(empty, "Reporting");
    suite::SqliteDb(empty).exec("INSERT INTO BesrRun (ID, BesrRunDate, BesrRunName) VALUES (1, 46000, 'Lauf');");
    const QString archived = demoCopy("archived", "UPDATE BesrSet SET BesrSetArchive = -1;");
    const QString none = "Es gibt keine ESR-Einstellung, mit der eine Rechnung gestellt werden kann: ";
    const struct {
        const char* what;
        QString file;
        long run;
        QString told;
    } cases[] = {
        {"no set, Neu...", empty, 1, none + "ohne sie trägt der Einzahlungsschein keine ESR-Referenz."},
        {"no set, Neue Rechnung...", empty, 0, none + "ohne sie trägt der Einzahlungsschein keine ESR-Referenz."},
        {"every set archived, Neu...", archived, 1, none + "alle sind archiviert."},
        {"every set archived, Neue Rechnung...", archived, 0, none + "alle sind archiviert."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        long id = -1;
        expectOutcome(
            c.file,
            [&] {
                ui.answer("BillingInvoice", {{"AccountClient", "11007"}, {"BesrSetID", 1}});
                suite::InvoiceEditor([file = c.file] { return file; }).New(c.run, id);
            },
            c.told);
        EXPECT_EQ(id, 0);
        EXPECT_TRUE(ui.callsOf("BillingInvoice").isEmpty());
    }
}

// What payments rely on is not deleted: a run or an invoice with a payment or ESR payments, a set
// that invoices or ESR payments use. The rest goes, a run with its invoices.
TEST_F(BillingEditorsTest, DeletingWhatPaymentsRelyOnIsRefusedNamingIt)
{
    const QString setThree = "INSERT INTO BesrSet (ID, SystemID, BesrTn, BesrIndex, BesrSetName) VALUES (3, 1, "
                             "'01-12345-6', 3, 'ESR Test');";
    const auto runs = [](const QString& file, long id) { suite::RunEditor([file] { return file; }).Delete(id); };
    const auto invoices
        = [](const QString& file, long id) { suite::InvoiceEditor([file] { return file; }).Delete(id); };
    const auto sets
        = [](const QString& file, long id) { suite::EsrSettingsEditor([file] { return file; }, {}).Delete(id); };
    const struct {
        const char* what;
        QString fixture;
        std::function<void(const QString&, long)> remove;
        long id;
        QString refusal; // "" when deleted
        QString gone = {}; // a count of what is left of it
    } cases[] = {
        {"run with paid invoices", "", runs, 2,
            "Der Rechnungslauf 2 kann nicht gelöscht werden, weil Zahlungen auf seinen Rechnungen stehen:\nRechnung 3 "
            "(11005 - 1.3, Praxis Dr. Odermatt, Lauf 2): bezahlt 546.95 am 15.04.2026\nRechnung 5 (11001 - 2.1, "
            "Bäckerei Brunner AG, Lauf 2): bezahlt 600.00 am 05.03.2026"},
        {"run with an ESR payment", RunFourInvoice + openPaymentOf(1, 6), runs, 4,
            "Der Rechnungslauf 4 kann nicht gelöscht werden, weil Zahlungen auf seinen Rechnungen stehen:\nRechnung 7 "
            "(11007 - 1.6, Lauf 4): ESR-Zahlung 2 über 50.00 vom 01.12.2026, offen"},
        {"run without payments", RunFourInvoice, runs, 4, "",
            "SELECT (SELECT COUNT(*) FROM BesrRun WHERE ID = 4) + (SELECT COUNT(*) FROM BesrItem WHERE BesrRunID = 4)"},
        {"set used by invoices and payments", RunFourInvoice, sets, 1,
            "Die ESR-Einstellung 1 (ESR UBS) wird noch verwendet und kann nicht gelöscht werden:\nRechnung 1 (11001 - "
            "1.1, Bäckerei Brunner AG, Lauf 1)\nRechnung 2 (11004 - 1.2, Hotel Seeblick, Lauf 1)\nRechnung 3 (11005 "
            "- 1.3, Praxis Dr. Odermatt, Lauf 2)\nRechnung 4 (11006 - 1.4, Verein Ski-Club Säntis, Lauf 2)\nRechnung "
            "6 (11004 - 1.5, Hotel Seeblick, Lauf 3)\nund 1 weitere Rechnung\nESR-Zahlung 1 über 691.35 vom "
            "20.02.2026, verbucht"},
        {"set used by ESR payments", setThree + openPaymentOf(3, 1), sets, 3,
            "Die ESR-Einstellung 3 (ESR Test) wird noch verwendet und kann nicht gelöscht werden:\nESR-Zahlung 2 über "
            "50.00 vom 01.12.2026, offen"},
        {"unused set", setThree, sets, 3, "", "SELECT COUNT(*) FROM BesrSet WHERE ID = 3"},
        {"paid invoice", "", invoices, 3,
            "Die Rechnung 3 (11005 - 1.3, Praxis Dr. Odermatt, Lauf 2) kann nicht gelöscht werden, weil Zahlungen auf "
            "ihr stehen:\nbezahlt 546.95 am 15.04.2026"},
        // The amount standing on the invoice by its booked ESR payment is that payment, named once; what
        // stands beyond it was paid by hand.
        {"invoice paid by its slip", "", invoices, 1,
            "Die Rechnung 1 (11001 - 1.1, Bäckerei Brunner AG, Lauf 1) kann nicht gelöscht werden, weil Zahlungen auf "
            "ihr stehen:\nESR-Zahlung 1 über 691.35 vom 20.02.2026, verbucht"},
        {"invoice paid by its slip and by hand", "UPDATE BesrItem SET PaymentAmount = 791.35 WHERE ID = 1;", invoices,
            1,
            "Die Rechnung 1 (11001 - 1.1, Bäckerei Brunner AG, Lauf 1) kann nicht gelöscht werden, weil Zahlungen auf "
            "ihr stehen:\nvon Hand bezahlt 100.00\nESR-Zahlung 1 über 691.35 vom 20.02.2026, verbucht"},
        {"invoice paid by hand beside an open ESR payment",
            "UPDATE BesrItem SET PaymentAmount = 20, PaymentDate = julianday('2026-11-30') - 2415018.5 WHERE ID = 4;"
                + openPaymentOf(1, 4),
            invoices, 4,
            "Die Rechnung 4 (11006 - 1.4, Verein Ski-Club Säntis, Lauf 2) kann nicht gelöscht werden, weil Zahlungen "
            "auf ihr stehen:\nbezahlt 20.00 am 30.11.2026\nESR-Zahlung 2 über 50.00 vom 01.12.2026, offen"},
        {"invoice with an ESR payment", openPaymentOf(1, 4), invoices, 4,
            "Die Rechnung 4 (11006 - 1.4, Verein Ski-Club Säntis, Lauf 2) kann nicht gelöscht werden, weil Zahlungen "
            "auf ihr stehen:\nESR-Zahlung 2 über 50.00 vom 01.12.2026, offen"},
        {"open invoice", "", invoices, 2, "", "SELECT COUNT(*) FROM BesrItem WHERE ID = 2"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = demoCopy(QStringLiteral("delete%1").arg(++n), c.fixture);
        expectOutcome(
            file, [&] { c.remove(file, c.id); }, c.refusal);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(scalarOf(file, c.gone), 0);
        }
    }
}

// A payment was booked for the client its reference names, by the key and number of the invoice it
// stands on: an invoice that holds a payment, entered by hand or an ESR record of it, keeps client
// account, set and number, and a set keeps its key while invoices carry it on their slips. The rest
// is stored. Beside the demo: set 3 without invoices, an open ESR payment of invoice 4, and one of
// number 2 for another client than invoice 2's, which stands on no invoice.
TEST_F(BillingEditorsTest, WhatABookedPaymentReliesOnIsKept)
{
    const QString fixture = "INSERT INTO BesrSet (ID, SystemID, BesrTn, BesrIndex, BesrSetName) VALUES (3, 1, "
                            "'01-12345-6', 3, 'ESR Test');"
        + openPaymentOf(1, 4)
        + "INSERT INTO BesrData (ID, SystemID, BesrIndex, BillingNr, PaymentDate, Amount, BookingState, "
          "AccountClient) VALUES (3, 1, 1, 2, julianday('2026-12-02') - 2415018.5, 70, 0, '11005');";
    const QString invoice1 = "Rechnung: Konto, ESR-Einstellung und Rechnungsnummer der Rechnung 1 (11001 - 1.1, "
                             "Bäckerei Brunner AG, Lauf 1) bleiben, weil Zahlungen auf ihr stehen:\nESR-Zahlung 1 über "
                             "691.35 vom 20.02.2026, verbucht";
    expectChanges(fixture,
        {
            {"client of an invoice paid by its slip", editInvoice(1, {{"AccountClient", "11004"}}), invoice1},
            {"client of an invoice paid by its slip cleared", editInvoice(1, {{"AccountClient", QVariant()}}),
                invoice1},
            {"number of an invoice paid by its slip", editInvoice(1, {{"BillingNr", 9}}), invoice1},
            {"set of an invoice paid by its slip", editInvoice(1, {{"BesrSetID", 3}}), invoice1},
            {"invoice paid by its slip, the rest edited", editInvoice(1, {{"PaymentLimit", 20}}), "",
                "SELECT COUNT(*) FROM BesrItem WHERE ID = 1 AND PaymentLimit = 20 AND AccountClient = '11001'"},
            {"client of an invoice paid by hand", editInvoice(3, {{"AccountClient", "11004"}}),
                "Rechnung: Konto, ESR-Einstellung und Rechnungsnummer der Rechnung 3 (11005 - 1.3, Praxis Dr. "
                "Odermatt, Lauf 2) bleiben, weil Zahlungen auf ihr stehen:\nbezahlt 546.95 am 15.04.2026"},
            {"client of an invoice with an open ESR payment", editInvoice(4, {{"AccountClient", "11007"}}),
                "Rechnung: Konto, ESR-Einstellung und Rechnungsnummer der Rechnung 4 (11006 - 1.4, Verein Ski-Club "
                "Säntis, Lauf 2) bleiben, weil Zahlungen auf ihr stehen:\nESR-Zahlung 2 über 50.00 vom 01.12.2026, "
                "offen"},
            {"client of an invoice without payments", editInvoice(2, {{"AccountClient", "11007"}}), "",
                "SELECT COUNT(*) FROM BesrItem WHERE ID = 2 AND AccountClient = '11007'"},
            {"key of a set whose invoices are out", editSet(2, {{"BesrIndex", 4}}),
                "System-ID und ESR-Index der ESR-Einstellung 2 (ESR PostFinance) bleiben, weil die Einzahlungsscheine "
                "dieser Rechnungen sie tragen:\nRechnung 5 (11001 - 2.1, Bäckerei Brunner AG, Lauf 2)"},
            {"system ID of a set whose invoices are out", editSet(1, {{"SystemID", 5}}),
                "System-ID und ESR-Index der ESR-Einstellung 1 (ESR UBS) bleiben, weil die Einzahlungsscheine dieser "
                "Rechnungen sie tragen:\nRechnung 1 (11001 - 1.1, Bäckerei Brunner AG, Lauf 1)\nRechnung 2 (11004 - "
                "1.2, Hotel Seeblick, Lauf 1)\nRechnung 3 (11005 - 1.3, Praxis Dr. Odermatt, Lauf 2)\nRechnung 4 "
                "(11006 - 1.4, Verein Ski-Club Säntis, Lauf 2)\nRechnung 6 (11004 - 1.5, Hotel Seeblick, Lauf 3)"},
            {"name of a set whose invoices are out", editSet(2, {{"BesrSetName", "ESR Post"}}), "",
                "SELECT COUNT(*) FROM BesrSet WHERE ID = 2 AND BesrSetName = 'ESR Post' AND BesrIndex = 2"},
            {"key of a set without invoices", editSet(3, {{"BesrIndex", 4}}), "",
                "SELECT COUNT(*) FROM BesrSet WHERE ID = 3 AND BesrIndex = 4"},
        });
}

// Books of an earlier version that repeat a number in a set: the unpaid invoice 7 of number 3 beside
// the paid invoice 3, whose client's ESR payment the booking run booked on invoice 3. Only invoice 3
// holds that payment: invoice 7 and its run go, invoice 3 and its run stay, named with it.
TEST_F(BillingEditorsTest, OfARepeatedNumberOnlyTheInvoiceAPaymentStandsOnIsKept)
{
    const QString repeat = "INSERT INTO BesrItem (ID, BesrRunID, BesrSetID, BillingNr, AccountClient, Amount) VALUES "
                           "(7, 4, 1, 3, '11007', 50);"
                           "INSERT INTO BesrData (ID, SystemID, BesrIndex, BillingNr, PaymentDate, Amount, "
                           "BookingState, AccountClient) VALUES (2, 1, 1, 3, julianday('2026-04-15') - 2415018.5, "
                           "546.95, 1, '11005');";
    const QString invoice3 = "Rechnung 3 (11005 - 1.3, Praxis Dr. Odermatt, Lauf 2)";
    const QString payments3 = "ESR-Zahlung 2 über 546.95 vom 15.04.2026, verbucht";
    expectChanges(repeat,
        {
            {"invoice 7 renumbered", editInvoice(7, {{"BillingNr", 8}}), "",
                "SELECT COUNT(*) FROM BesrItem WHERE ID = 7 AND BillingNr = 8"},
            {"invoice 7 moved to another client", editInvoice(7, {{"AccountClient", "11004"}}), "",
                "SELECT COUNT(*) FROM BesrItem WHERE ID = 7 AND AccountClient = '11004'"},
            // Both invoices of number 3 then name the payment's client: it would stand on neither.
            {"invoice 7 moved to the client of invoice 3", editInvoice(7, {{"AccountClient", "11005"}}),
                "Rechnung: die Rechnung 7 (11007 - 1.3, Lauf 4) bleibt, wie sie ist, weil diese verbuchten "
                "ESR-Zahlungen sonst nicht mehr auf ihrer Rechnung stünden:\nESR-Zahlung 2 über 546.95 vom "
                "15.04.2026, verbucht"},
            {"invoice 7 deleted", deleteInvoice(7), "", "SELECT COUNT(*) = 0 FROM BesrItem WHERE ID = 7"},
            {"run of invoice 7 deleted", deleteRun(4), "", "SELECT COUNT(*) = 0 FROM BesrRun WHERE ID = 4"},
            {"invoice 3 renumbered", editInvoice(3, {{"BillingNr", 8}}),
                "Rechnung: Konto, ESR-Einstellung und Rechnungsnummer der " + invoice3
                    + " bleiben, weil Zahlungen auf ihr stehen:\n" + payments3},
            {"invoice 3 deleted", deleteInvoice(3),
                "Die " + invoice3 + " kann nicht gelöscht werden, weil Zahlungen auf ihr stehen:\n" + payments3},
            {"run of invoice 3 deleted", deleteRun(2),
                "Der Rechnungslauf 2 kann nicht gelöscht werden, weil Zahlungen auf seinen Rechnungen stehen:\n"
                    + invoice3 + ": " + payments3 + "\nRechnung 5 (11001 - 2.1, Bäckerei Brunner AG, Lauf 2): bezahlt 600.00 am 05.03.2026"},
        });
}

// Payments tell the sets apart by system ID and ESR index, and book on the substitute account what
// names no client account: a pair another set holds and an account the open year cannot book are
// refused (a changed pair that invoices or payments use: WhatABookedPaymentReliesOnIsKept). Without
// an open year a substitute account is kept as it was but a new one cannot be checked.
TEST_F(BillingEditorsTest, SettingsSetsKeepTheirKeyApartAndABookableSubstituteAccount)
{
    const std::shared_ptr<suite::FinanceEngine> year = openYear(2026);
    const struct {
        const char* what;
        bool yearOpen;
        long set; // 0: New
        QVariantMap answer;
        QString refusal; // "" when stored
    } cases[] = {
        {"pair of set 1", true, 0, {{"SystemID", 1}, {"BesrTn", "01-11111-1"}, {"BesrIndex", 1}},
            "Die System-ID 1 mit dem ESR-Index 1 hat schon die ESR-Einstellung 1 (ESR UBS): Zahlungen könnten die "
            "Einstellungen nicht mehr unterscheiden."},
        {"system ID shared only", true, 0, {{"SystemID", 1}, {"BesrTn", "01-11111-1"}, {"BesrIndex", 3}}, ""},
        {"edited to the pair of set 1", true, 2, {{"BesrIndex", 1}},
            "Die System-ID 1 mit dem ESR-Index 1 hat schon die ESR-Einstellung 1 (ESR UBS): Zahlungen könnten die "
            "Einstellungen nicht mehr unterscheiden."},
        {"bookable account", true, 2, {{"AccountNoClient", "1010"}}, ""},
        {"collective account", true, 2, {{"AccountNoClient", "1100"}},
            "Das Ersatzkonto 1100 (Debitoren) ist ein Sammelkonto, auf das nicht gebucht werden kann."},
        {"group account", true, 2, {{"AccountNoClient", "110"}},
            "Das Ersatzkonto 110 (Forderungen) ist ein Gruppenkonto, auf das nicht gebucht werden kann."},
        {"unknown account", true, 2, {{"AccountNoClient", "9999"}},
            "Das Ersatzkonto 9999 ist kein Konto der geöffneten Finanzbuchhaltung."},
        {"no substitute account", true, 2, {{"AccountNoClient", ""}}, ""},
        {"no year, account kept", false, 2, {{"BesrSetName", "ESR Post"}}, ""},
        {"no year, account changed", false, 2, {{"AccountNoClient", "1010"}},
            "Das Ersatzkonto 1010 kann nicht geprüft werden, weil keine Finanzbuchhaltung geöffnet ist."},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = demoCopy(QStringLiteral("set%1").arg(++n));
        suite::EsrSettingsEditor sets(
            [file] { return file; }, [&] { return c.yearOpen ? year : std::shared_ptr<suite::FinanceEngine>(); });
        long id = -1;
        expectOutcome(
            file,
            [&] {
                ui.answer("BillingEsrSet", c.answer);
                if (c.set == 0)
                    sets.New(id);
                else
                    sets.Edit(c.set, id);
            },
            c.refusal);
        EXPECT_EQ(id > 0, c.refusal.isEmpty());
    }
}

TEST_F(BillingEditorsTest, MergeDataIsCsvWithAHeaderOfTheMergeFields)
{
    const QString file = suite::MergeDataFile::fileBeside(database, 2);
    EXPECT_TRUE(file.endsWith("Alpenblick Lauf 000002.csv"));
    EXPECT_EQ(suite::MergeDataFile::write(database, 2, file).rows, 3);
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray content = in.readAll();
    ASSERT_TRUE(content.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(content.mid(3)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    QStringList names;
    for (const suite::MergeField& f : suite::MergeFieldList::fields())
        names << f.name;
    EXPECT_EQ(lines[0], names.join(';'));
    const QStringList first = lines[1].split(';');
    ASSERT_EQ(first.size(), names.size());
    EXPECT_EQ(first[names.indexOf("RechnungDatum")], "28.02.2026");
    EXPECT_EQ(first[names.indexOf("KundeName")], QString::fromUtf8("Bäckerei Brunner AG"));
    EXPECT_EQ(first[names.indexOf("Betrag")], "1292.40");
    EXPECT_EQ(first[names.indexOf("Referenz")].size(), 27);
}

// An invoice's amount is the balance carried from its client account, its fees, expenses and VAT: the
// test run agrees with the demo, also where a balance is carried, and names an invoice that counts it
// twice.
TEST_F(BillingEditorsTest, TheTestRunCountsTheBalanceCarriedAsPartOfTheAmount)
{
    suite::InvoiceEditor invoices(path());
    const struct {
        const char* change;
        const char* told;
    } cases[] = {
        {"", "Testlauf: 6 Rechnungen, Total 4'323.47.\nAlle Beträge stimmen mit ihren Teilen überein."},
        {"UPDATE BesrItem SET AmountAccount = 100, Amount = Amount + 100 WHERE ID = 5",
            "Testlauf: 6 Rechnungen, Total 4'423.47.\nAlle Beträge stimmen mit ihren Teilen überein."},
        {"UPDATE BesrItem SET AmountAccount = Amount WHERE ID = 3",
            "Testlauf: 6 Rechnungen, Total 4'423.47.\nAbweichungen:\nRechnung 3 (Konto 11005): Betrag 546.95, "
            "Summe der Teile 1'093.90"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        suite::SqliteDb(database).exec(QString::fromUtf8(c.change));
        invoices.TestRun();
        EXPECT_EQ(boxes.shown().last().request.text, QString::fromUtf8(c.told));
    }
}

TEST_F(BillingEditorsTest, SettingsSetsSharingASystemIdAndTheArchiveFlag)
{
    suite::EsrSettingsEditor sets(path(), {});
    EXPECT_EQ(sets.DuplicateSystemIdText(), "SystemID 1: Einstellungen 1, 2");
    const auto record = sets.Item(2);
    EXPECT_FALSE(record->Archive());
    record->setArchive(true);
    record->Save();
    EXPECT_EQ(scalar("SELECT BesrSetArchive FROM BesrSet WHERE ID = 2"), -1);
    suite::SqliteDb(database).exec("DELETE FROM BesrItem WHERE BesrSetID = 2;"); // no longer in use
    sets.Delete(2);
    EXPECT_EQ(sets.DuplicateSystemIdText(), QString());
    EXPECT_THROW(sets.Item(2), value::Error);
}

// The slip's reference carries the system ID in two digits, the ESR index in seven, the client account
// in eight and the invoice number in nine: a new or changed value beyond them is refused naming the
// field and what it may hold, the file byte for byte as before; a value kept as older books hold it
// stays. 2147483648 is beyond a Long: the editor refuses it, not the form. An account of zeros alone
// would leave the slip without one, as would clearing it; an account is stored as the slip carries
// it, without spaces, by the invoice editor and the ESR record editor. With the Finance year open, a
// new or changed account that a payment would not credit to the client is refused naming what it is
// (found leading zeros aside as the booking finds it); one Finance lacks is the booking's to note.
// Invoice 6 has no account, invoice 4 the collective account of an earlier version, and ESR payment 2
// is open.
TEST_F(BillingEditorsTest, KeysAndClientAccountsTheReferenceCannotCarryAreRefused)
{
    const QString legacy = "UPDATE BesrItem SET BillingNr = 1000000000 WHERE ID = 5;"
                           "INSERT INTO BesrSet (ID, SystemID, BesrTn, BesrIndex) VALUES (3, 100, '01-12345-6', 1);"
                           "UPDATE BesrItem SET AccountClient = NULL WHERE ID = 6;"
                           "UPDATE BesrItem SET AccountClient = '1100' WHERE ID = 4;"
        + openPaymentOf(1, 4);
    const std::shared_ptr<suite::FinanceEngine> year = openYear(2026);
    enum Editor { Invoice, InvoiceInYear, Set, Record };
    const auto newInvoice = [](const QVariantMap& answer) {
        QVariantMap full {{"AccountClient", "11007"}};
        full.insert(answer);
        return full;
    };
    const auto newSet = [](const QVariantMap& answer) {
        QVariantMap full {{"SystemID", 7}, {"BesrTn", "01-11111-1"}, {"BesrIndex", 1}};
        full.insert(answer);
        return full;
    };
    const QString number = "Rechnung: die Rechnungsnummer muss eine Zahl von 1 bis 999'999'999 sein, nicht %1.";
    const struct {
        const char* field;
        Editor editor;
        long id; // 0: New
        QVariantMap answer;
        QString refusal; // "" when stored
        QString stored = {}; // SQL counting 1 for the record stored (its ID in %1)
    } cases[] = {
        {"number, last", Invoice, 0, newInvoice({{"BillingNr", 999999999}}), ""},
        {"number, one past", Invoice, 0, newInvoice({{"BillingNr", 1000000000}}), number.arg("1'000'000'000")},
        {"number 0", Invoice, 0, newInvoice({{"BillingNr", 0}}), number.arg("0")},
        {"number -1", Invoice, 0, newInvoice({{"BillingNr", -1}}), number.arg("-1")},
        {"number beyond a Long", Invoice, 0, newInvoice({{"BillingNr", 2147483648.0}}), number.arg("2'147'483'648")},
        {"number beyond a Long, as text", Invoice, 0, newInvoice({{"BillingNr", "2147483648"}}),
            number.arg("2'147'483'648")},
        {"number edited past", Invoice, 2, {{"BillingNr", 1000000000}}, number.arg("1'000'000'000")},
        {"number kept past", Invoice, 5, {{"PaymentLimit", 20}}, ""},
        {"account of eight digits", Invoice, 0, newInvoice({{"AccountClient", "00011007"}}), ""},
        {"account of nine digits", Invoice, 0, newInvoice({{"AccountClient", "123456789"}}),
            "Rechnung: das Konto des Kunden muss eine Zahl von höchstens 8 Ziffern sein, nicht \"123456789\"."},
        {"account edited to letters", Invoice, 2, {{"AccountClient", "11004A"}},
            "Rechnung: das Konto des Kunden muss eine Zahl von höchstens 8 Ziffern sein, nicht \"11004A\"."},
        {"account with a space before", Invoice, 0, newInvoice({{"AccountClient", " 11007"}}), "",
            "SELECT COUNT(*) FROM BesrItem WHERE ID = %1 AND AccountClient = '11007'"},
        {"account edited with a space after", Invoice, 2, {{"AccountClient", "11007 "}}, "",
            "SELECT COUNT(*) FROM BesrItem WHERE ID = %1 AND AccountClient = '11007'"},
        {"account 0", Invoice, 0, newInvoice({{"AccountClient", "0"}}),
            "Rechnung: das Konto des Kunden muss eine Zahl von 1 bis 99'999'999 sein, nicht \"0\"."},
        {"account edited to eight zeros", Invoice, 2, {{"AccountClient", "00000000"}},
            "Rechnung: das Konto des Kunden muss eine Zahl von 1 bis 99'999'999 sein, nicht \"00000000\"."},
        {"account 1 of eight digits", Invoice, 0, newInvoice({{"AccountClient", "00000001"}}), ""},
        {"account cleared", Invoice, 2, {{"AccountClient", ""}}, "Rechnung: es fehlt das Konto des Kunden."},
        {"no account kept as none", Invoice, 6, {{"AccountClient", " "}}, "",
            "SELECT COUNT(*) FROM BesrItem WHERE ID = %1 AND AccountClient IS NULL"},
        {"account 1100, a collective account", InvoiceInYear, 0, newInvoice({{"AccountClient", "1100"}}),
            "Rechnung: das Konto 1100 ist in der Finanzbuchhaltung ein Sammelkonto; eine Zahlung der Rechnung kann "
            "dem Kunden nicht gutgeschrieben werden."},
        {"account edited to 0001100", InvoiceInYear, 2, {{"AccountClient", "0001100"}},
            "Rechnung: das Konto 0001100 ist in der Finanzbuchhaltung das Sammelkonto 1100; eine Zahlung der Rechnung "
            "kann dem Kunden nicht gutgeschrieben werden."},
        {"account edited to 10, a sum account", InvoiceInYear, 2, {{"AccountClient", "10"}},
            "Rechnung: das Konto 10 ist in der Finanzbuchhaltung ein Gruppenkonto; eine Zahlung der Rechnung kann dem "
            "Kunden nicht gutgeschrieben werden."},
        {"account 1020, the set's bank account", InvoiceInYear, 0, newInvoice({{"AccountClient", "1020"}}),
            "Rechnung: das Konto 1020 ist das Bankkonto der ESR-Einstellung; eine Zahlung der Rechnung kann dem "
            "Kunden nicht gutgeschrieben werden."},
        {"account 11099 that Finance lacks", InvoiceInYear, 0, newInvoice({{"AccountClient", "11099"}}), "",
            "SELECT COUNT(*) FROM BesrItem WHERE ID = %1 AND AccountClient = '11099'"},
        {"collective account kept", InvoiceInYear, 4, {{"PaymentLimit", 20}}, ""},
        {"account 1100 without a year open", Invoice, 0, newInvoice({{"AccountClient", "1100"}}), ""},
        {"ESR payment's account with a space before", Record, 2, {{"AccountClient", " 11004"}}, "",
            "SELECT COUNT(*) FROM BesrData WHERE ID = %1 AND AccountClient = '11004'"},
        {"set cleared", Invoice, 2, {{"BesrSetID", ""}},
            "Rechnung: die ESR-Einstellung kann nicht entfernt werden: ohne sie trägt der Einzahlungsschein keine "
            "ESR-Referenz."},
        {"set beyond a Long", Invoice, 2, {{"BesrSetID", 2147483648.0}},
            "Rechnung: die ESR-Einstellung 2147483648 gibt es nicht."},
        {"system ID, last", Set, 0, newSet({{"SystemID", 99}}), ""},
        {"system ID 0", Set, 0, newSet({{"SystemID", 0}}), "", "SELECT COUNT(*) FROM BesrSet WHERE ID = %1 AND SystemID = 0"},
        {"system ID, one past", Set, 0, newSet({{"SystemID", 100}}),
            "Die System-ID muss eine Zahl von 0 bis 99 sein, nicht 100."},
        {"system ID -1", Set, 0, newSet({{"SystemID", -1}}),
            "Die System-ID muss eine Zahl von 0 bis 99 sein, nicht -1."},
        {"system ID kept past", Set, 3, {{"BesrSetName", "Alt"}}, ""},
        {"ESR index, last", Set, 0, newSet({{"BesrIndex", 9999999}}), ""},
        {"ESR index, one past", Set, 0, newSet({{"BesrIndex", 10000000}}),
            "Der ESR-Index muss eine Zahl von 0 bis 9'999'999 sein, nicht 10'000'000."},
        {"ESR index below 0", Set, 0, newSet({{"BesrIndex", -1}}),
            "Der ESR-Index muss eine Zahl von 0 bis 9'999'999 sein, nicht -1."},
        {"ESR index beyond a Long", Set, 0, newSet({{"BesrIndex", 2147483648.0}}),
            "Der ESR-Index muss eine Zahl von 0 bis 9'999'999 sein, nicht 2'147'483'648."},
        {"ESR index edited past", Set, 2, {{"BesrIndex", 10000000}},
            "Der ESR-Index muss eine Zahl von 0 bis 9'999'999 sein, nicht 10'000'000."},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const QString file = demoCopy(QStringLiteral("range%1").arg(++n), legacy);
        long id = -1;
        expectOutcome(
            file,
            [&] {
                if (c.editor == Invoice || c.editor == InvoiceInYear) {
                    ui.answer("BillingInvoice", c.answer);
                    suite::InvoiceEditor invoices([file] { return file; },
                        [&] { return c.editor == InvoiceInYear ? year : std::shared_ptr<suite::FinanceEngine>(); });
                    c.id == 0 ? invoices.New(1, id) : invoices.Edit(c.id, false, id);
                } else if (c.editor == Set) {
                    ui.answer("BillingEsrSet", c.answer);
                    suite::EsrSettingsEditor sets([file] { return file; }, {});
                    c.id == 0 ? sets.New(id) : sets.Edit(c.id, id);
                } else {
                    ui.answer("BillingEsrData", c.answer);
                    suite::EsrImport([file] { return file; }, {}).Edit(c.id, id);
                }
            },
            c.refusal);
        EXPECT_EQ(id > 0, c.refusal.isEmpty());
        if (!c.stored.isEmpty()) {
            EXPECT_EQ(scalarOf(file, c.stored.arg(id)), 1);
        }
    }
}

// Books of earlier versions may hold a key or an account that no slip can carry: the merge data
// leaves each such invoice out and names it, the count being that of the invoices written, and the
// test run names it instead of telling that all is well.
TEST_F(BillingEditorsTest, TheMergeDataAndTheTestRunNameEveryInvoiceWithoutAReference)
{
    const QString heading = "Seriendruckdaten von %1 geschrieben:\n%2";
    const QString leftOut = "\nNicht geschrieben, weil ihr Einzahlungsschein keine ESR-Referenz tragen kann:\n";
    const struct {
        const char* stored;
        const char* sql;
        QString told;
    } cases[] = {
        {"run 2 as the demo has it", "", heading.arg("3 Rechnungen")},
        {"invoice number past", "UPDATE BesrItem SET BillingNr = 1000000000 WHERE ID = 3",
            heading.arg("2 Rechnungen") + leftOut
                + "Rechnung 3 (11005 - 1.1000000000, Praxis Dr. Odermatt, Lauf 2): die Rechnungsnummer muss eine "
                  "Zahl von 1 bis 999'999'999 sein, nicht 1'000'000'000"},
        {"invoice number 0", "UPDATE BesrItem SET BillingNr = 0 WHERE ID = 3",
            heading.arg("2 Rechnungen") + leftOut
                + "Rechnung 3 (11005 - 1.0, Praxis Dr. Odermatt, Lauf 2): die Rechnungsnummer muss eine Zahl von 1 "
                  "bis 999'999'999 sein, nicht 0"},
        {"set cleared", "UPDATE BesrItem SET BesrSetID = NULL WHERE ID = 4",
            heading.arg("2 Rechnungen") + leftOut
                + "Rechnung 4 (11006 - .4, Verein Ski-Club Säntis, Lauf 2): keine ESR-Einstellung"},
        {"account of letters, set's ESR index past",
            "UPDATE BesrItem SET AccountClient = '11006X' WHERE ID = 4; UPDATE BesrSet SET BesrIndex = 10000000 "
            "WHERE ID = 2",
            heading.arg("1 Rechnung") + leftOut
                + "Rechnung 5 (11001 - 2.1, Bäckerei Brunner AG, Lauf 2): der ESR-Index muss eine Zahl von 0 bis "
                  "9'999'999 sein, nicht 10'000'000\nRechnung 4 (11006X - 1.4, Verein Ski-Club Säntis, Lauf 2): das "
                  "Konto des Kunden muss eine Zahl von höchstens 8 Ziffern sein, nicht \"11006X\""},
        {"set's system ID past", "UPDATE BesrSet SET SystemID = 100 WHERE ID = 2",
            heading.arg("2 Rechnungen") + leftOut
                + "Rechnung 5 (11001 - 2.1, Bäckerei Brunner AG, Lauf 2): die System-ID muss eine Zahl von 0 bis 99 "
                  "sein, nicht 100"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const QString file = demoCopy(QStringLiteral("merge%1").arg(++n), QString::fromUtf8(c.sql));
        const QString merged = suite::MergeDataFile::fileBeside(file, 2);
        boxes.clear();
        suite::RunEditor([file] { return file; }).WordExecute(2);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].request.text, c.told.arg(merged));
        EXPECT_EQ(boxes.shown()[0].request.icon(), *c.sql ? ui::style::Exclamation : ui::style::Information);
        QFile in(merged);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QStringList rows = QString::fromUtf8(in.readAll().mid(3)).split("\r\n", Qt::SkipEmptyParts);
        const int reference = int(suite::MergeFieldList::fields().size()) - 2;
        for (const QString& row : rows.mid(1))
            EXPECT_EQ(row.split(';').value(reference).size(), 27) << row.toStdString();
        EXPECT_TRUE(c.told.startsWith(QStringLiteral("Seriendruckdaten von %1 ").arg(rows.size() - 1)));
    }

    suite::SqliteDb(database).exec("UPDATE BesrItem SET BillingNr = 1000000000 WHERE ID = 3;");
    boxes.clear();
    suite::InvoiceEditor(path()).TestRun();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].request.text,
        "Testlauf: 6 Rechnungen, Total 4'323.47.\nOhne ESR-Referenz auf dem Einzahlungsschein:\nRechnung 3 (11005 - "
        "1.1000000000, Praxis Dr. Odermatt, Lauf 2): die Rechnungsnummer muss eine Zahl von 1 bis 999'999'999 sein, "
        "nicht 1'000'000'000");
}

// "Neu..." starts with the run's set and the number above every number of the set's key, those ESR
// records carry included, never with an archived set nor past the numbers a reference carries: with
// the last number taken, the lowest number free. Without a run, as "Neue Rechnung..." from the menu,
// the newest run not archived is taken (the demo's run 4, without invoices).
TEST_F(BillingEditorsTest, NewPresetsTheRunsSetAndItsNextNumberThatAReferenceCarries)
{
    const struct {
        const char* what;
        QString fixture;
        long run; // of New
        QVariant run_, set, number; // shown
        QString told = {}; // the box before the form
    } cases[] = {
        {"the demo's run 1", "", 1, 1, 1, 6},
        {"a number an ESR record carries", openPaymentOf(1, 9), 1, 1, 1, 10},
        // At the last number the lowest free one follows: 2, freed by invoice 2, is below the others.
        {"a stray record at the last number", openPaymentOf(1, 999999999), 1, 1, 1, 6},
        {"an invoice at the last number", "UPDATE BesrItem SET BillingNr = 999999999 WHERE ID = 2;", 1, 1, 1, 2},
        {"an invoice at the last number and a record at 2",
            "UPDATE BesrItem SET BillingNr = 999999999 WHERE ID = 2;" + openPaymentOf(1, 2), 1, 1, 1, 6},
        {"an invoice of older books past the last number", "UPDATE BesrItem SET BillingNr = 1000000000 WHERE ID = 2;",
            1, 1, 1, 6},
        {"the set of the run's newest invoice archived", "UPDATE BesrSet SET BesrSetArchive = -1 WHERE ID = 1;", 1, 1,
            2, 2},
        {"from the menu", "", 0, 4, 1, 6},
        {"from the menu, run 4 archived", "UPDATE BesrRun SET Archive = -1 WHERE ID = 4;", 0, 2, 2, 2},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = demoCopy(QStringLiteral("preset%1").arg(++n), c.fixture);
        boxes.clear();
        ui.clear();
        ui.cancel("BillingInvoice");
        long id = -1;
        suite::InvoiceEditor([file] { return file; }).New(c.run, id);
        EXPECT_EQ(id, 0);
        ASSERT_EQ(ui.callsOf("BillingInvoice").size(), 1);
        const QVariantMap shown = ui.callsOf("BillingInvoice")[0].shown;
        // As texts, so that a failure prints them; a Null is "".
        EXPECT_EQ(shown.value("BesrRunID").toString(), c.run_.toString());
        EXPECT_EQ(shown.value("BesrSetID").toString(), c.set.toString());
        EXPECT_EQ(shown.value("BillingNr").toString(), c.number.toString());
        EXPECT_EQ(boxes.shown().size(), c.told.isEmpty() ? 0 : 1);
        if (!c.told.isEmpty() && !boxes.shown().isEmpty()) {
            EXPECT_EQ(boxes.shown()[0].request.text, c.told);
        }
    }
}

// On a new invoice the set follows the run chosen and the number the set, until the user enters one;
// what the user enters stays.
TEST_F(BillingEditorsTest, OnANewInvoiceTheNumberFollowsTheSetUntilOneIsTyped)
{
    const struct {
        const char* what;
        QVariantMap answer;
        long run, set, number; // stored
    } cases[] = {
        {"presets", {}, 4, 1, 6},
        {"another set", {{"BesrSetID", 2}}, 4, 2, 2},
        {"another run brings its set", {{"BesrRunID", 2}}, 2, 2, 2},
        {"another run, the set chosen", {{"BesrRunID", 2}, {"BesrSetID", 1}}, 2, 1, 6},
        {"a number typed", {{"BesrSetID", 2}, {"BillingNr", 9}}, 4, 2, 9},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = demoCopy(QStringLiteral("follow%1").arg(++n));
        QVariantMap answer {{"AccountClient", "11007"}};
        answer.insert(c.answer);
        ui.answer("BillingInvoice", answer);
        long id = 0;
        suite::InvoiceEditor([file] { return file; }).New(0, id);
        ASSERT_GT(id, 0);
        EXPECT_EQ(scalarOf(file,
                      QStringLiteral("SELECT BesrRunID * 10000 + BesrSetID * 1000 + BillingNr FROM BesrItem "
                                     "WHERE ID = %1")
                          .arg(id)),
            c.run * 10000 + c.set * 1000 + c.number);
    }
}

// The same in the Qt window, offscreen: another set shows its next number, and a number typed stays
// when the set changes again.
TEST_F(BillingEditorsTest, InTheQtWindowTheNumberFollowsTheSetUntilOneIsTyped)
{
    ui::QtFormUi qt;
    ui::setFormUi(&qt);
    // A window asked again after OK (a refusal) is a failure, and cancelled so that the test ends.
    QTimer again;
    again.setInterval(0);
    QObject::connect(&again, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<ui::QtFormDialog*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "the invoice window was asked again";
            dialog->cancelButton()->click();
        }
    });
    QList<int> numbers;
    QTimer::singleShot(0, [&numbers, &again] {
        auto* dialog = qobject_cast<ui::QtFormDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no invoice window";
            return;
        }
        const auto spin = [dialog](const char* name) {
            return qobject_cast<QSpinBox*>(dialog->fields()->editor(QString::fromLatin1(name)));
        };
        numbers << spin("BillingNr")->value();
        spin("BesrSetID")->setValue(2);
        numbers << spin("BillingNr")->value();
        spin("BillingNr")->setValue(9);
        spin("BesrSetID")->setValue(1);
        numbers << spin("BillingNr")->value();
        qobject_cast<QLineEdit*>(dialog->fields()->editor(QStringLiteral("AccountClient")))->setText("11007");
        again.start();
        dialog->okButton()->click();
    });
    long id = 0;
    suite::InvoiceEditor(path()).New(0, id);
    again.stop();
    ui::setFormUi(&ui);
    EXPECT_EQ(numbers, (QList<int> {6, 2, 9}));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BesrItem WHERE ID = %1 AND BesrRunID = 4 AND BesrSetID = 1 "
                                    "AND BillingNr = 9 AND AccountClient = '11007'")
                         .arg(id)),
        1);
}

} // namespace
