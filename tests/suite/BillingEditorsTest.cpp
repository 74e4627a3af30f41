// The billing module's editors on a copy of the demo's time-and-fee database: what they write, the
// merge data file a word processor reads, and the settings sets that share a system ID.

#include "suite/SuiteTest.h"
#include "suite/billing/EsrSettingsEditor.h"
#include "suite/billing/EsrSettingsRecord.h"
#include "suite/billing/InvoiceEditor.h"
#include "suite/billing/MergeDataFile.h"
#include "suite/billing/MergeFieldList.h"
#include "suite/billing/RunEditor.h"
#include "suite/schema/ModuleSchema.h"
#include "suite/store/SqliteDb.h"
#include "support/TestFiles.h"
#include "value/Error.h"

#include <QFile>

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
    qint64 scalar(const QString& sql) const
    {
        suite::SqliteDb db(database, suite::SqliteDb::Mode::ReadOnly);
        return db.scalarInt(sql);
    }

    QString database;
};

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
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT BillingNr FROM BesrItem WHERE ID = %1 AND BesrRunID = %2").arg(invoice).arg(id)),
        1);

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
        QString::fromUtf8("Abweichungen:\nRechnung 1 (Konto 11007): Betrag 100.00, Summe der Teile 0.00")))
        << boxes.shown()[0].request.text.toStdString();

    runs.Delete(id);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BesrItem WHERE BesrRunID = %1").arg(id)), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BesrRun WHERE ID = %1").arg(id)), 0);

    invoices.TestRun();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_TRUE(boxes.shown()[1].request.text.contains(QString::fromUtf8("Alle Beträge stimmen")))
        << boxes.shown()[1].request.text.toStdString();
}

// An invoice without its run, client account or number is refused naming what is missing; the form
// is asked again (here cancelled) and the database stays byte for byte. New asks the run itself (run
// 0), as "Neue Rechnung..." does, on the demo and on empty books; Edit keeps the same rule.
TEST_F(BillingEditorsTest, AnInvoiceWithoutRunClientOrNumberIsRefusedNamingWhatIsMissing)
{
    const QString empty = folder.filePath("Leer.tdb5r");
    suite::ModuleSchema::createFile(empty, "Reporting");
    const struct {
        QString database;
        QVariantMap answer;
        QString refusal; // "" when stored
    } cases[] = {
        {database, {}, "Rechnung: es fehlen der Lauf, das Konto des Kunden und die Rechnungsnummer."},
        {empty, {}, "Rechnung: es fehlen der Lauf, das Konto des Kunden und die Rechnungsnummer."},
        {database, {{"AccountClient", "11007"}, {"BillingNr", 7}}, "Rechnung: es fehlt der Lauf."},
        {database, {{"BesrRunID", 2}, {"AccountClient", "  "}, {"BillingNr", 7}},
            "Rechnung: es fehlt das Konto des Kunden."},
        {database, {{"BesrRunID", 2}, {"AccountClient", "11007"}}, "Rechnung: es fehlt die Rechnungsnummer."},
        {database, {{"BesrRunID", 2}}, "Rechnung: es fehlen das Konto des Kunden und die Rechnungsnummer."},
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

    boxes.clear();
    const QByteArray before = testsupport::fileBytes(database);
    ui.answer("BillingInvoice", {{"AccountClient", ""}});
    long out = -1;
    suite::InvoiceEditor(path()).Edit(4, false, out);
    EXPECT_EQ(out, 0);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].request.text, "Rechnung: es fehlt das Konto des Kunden.");
    EXPECT_TRUE(testsupport::fileBytes(database) == before);
}

TEST_F(BillingEditorsTest, MergeDataIsCsvWithAHeaderOfTheMergeFields)
{
    const QString file = suite::MergeDataFile::fileBeside(database, 2);
    EXPECT_TRUE(file.endsWith("Alpenblick Lauf 000002.csv"));
    EXPECT_EQ(suite::MergeDataFile::write(database, 2, file), 3);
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
    suite::EsrSettingsEditor sets(path());
    EXPECT_EQ(sets.DuplicateSystemIdText(), "SystemID 1: Einstellungen 1, 2");
    const auto record = sets.Item(2);
    EXPECT_FALSE(record->Archive());
    record->setArchive(true);
    record->Save();
    EXPECT_EQ(scalar("SELECT BesrSetArchive FROM BesrSet WHERE ID = 2"), -1);
    sets.Delete(2);
    EXPECT_EQ(sets.DuplicateSystemIdText(), QString());
    EXPECT_THROW(sets.Item(2), value::Error);
}

} // namespace
