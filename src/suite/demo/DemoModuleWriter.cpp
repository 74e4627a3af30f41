/*
 * Creates the demo's two module databases in a folder: the time-and-fee database, filled with
 * fixed SQL rows, billing rows and optional generated entries, and the payment-import database.
 * Both are written under ".part" names and renamed only when both are complete. Only then are the
 * bank payment file and the folder settings that name both databases written. Any failure removes
 * the files written so far and passes the error on unchanged.
 */
#include "suite/demo/DemoModuleWriter.h"

#include "suite/demo/DemoBillingWriter.h"
#include "suite/demo/DemoEntryWriter.h"
#include "suite/demo/DemoRemitexWriter.h"
#include "suite/interface/SuiteFolderSettings.h"
#include "suite/schema/ModuleSchema.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"

#include "value/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace suite {

namespace {

// These keys both choose the schema in ModuleSchema::createFile and name the module in the folder
// settings.
const QString Reporting = QStringLiteral("Reporting");
const QString Remitex = QStringLiteral("Remitex");

// Dates are day counts since 1899-12-30: julianday() less that day's 2415018.5; times of day are
// fractions of a day. The projects are client accounts of the Finance years. An invoice's amount is the
// balance carried from its client account (AmountAccount, none here) with its fees, expenses and VAT;
// the ESR sets book a payment without a client account on 2300.
const char* const ReportingRows = R"sql(
INSERT INTO Person (ID, PersonNameShort, PersonNameFull, PersonRate) VALUES
    (1, 'LD', 'Luca D''Angelo', 180), (2, 'MS', 'Maria Steiner', 150), (3, 'RK', 'Reto Kälin', 120);
UPDATE Person SET PersonArchive = -1 WHERE ID = 3;
INSERT INTO Department (ID, DepartmentNameFull, DepartmentRate) VALUES (1, 'Treuhand', 160), (2, 'Steuern', 170);
INSERT INTO ProjectType (ID, ProjectTypeNameFull, ProjectTypeRate) VALUES
    (1, 'Buchführung', 150), (2, 'Steuererklärung', 170), (3, 'Beratung', 180);
INSERT INTO Client (ID, KeyName, ClientName, ClientStreet, ClientZipCode, ClientCity) VALUES
    (1, 'Brunner', 'Bäckerei Brunner AG', 'Dorfstrasse 12', '8400', 'Winterthur'),
    (2, 'Seeblick', 'Hotel Seeblick', 'Seeweg 3', '8590', 'Romanshorn'),
    (3, 'Odermatt', 'Praxis Dr. Odermatt', 'Bahnhofplatz 1', '6370', 'Stans');
INSERT INTO Project (ID, AccountCode, AccountName, ClientID, PersonID, DepartmentID, ProjectTypeID, DateBegin) VALUES
    (1, '11001', 'Bäckerei Brunner AG', 1, 1, 1, 1, julianday('2025-01-01') - 2415018.5),
    (2, '11004', 'Hotel Seeblick', 2, 2, 1, 1, julianday('2025-04-01') - 2415018.5),
    (3, '11005', 'Praxis Dr. Odermatt', 3, 1, 2, 2, julianday('2026-02-01') - 2415018.5),
    (4, '11006', 'Verein Ski-Club Säntis', 0, 2, 1, 3, julianday('2026-01-15') - 2415018.5),
    (5, 'INTERN', 'Interne Arbeiten', 0, 2, 1, 3, julianday('2025-01-01') - 2415018.5);
INSERT INTO TypeCharges (ID, TypeChargesCode, TypeChargesName, TypeChargesAccount) VALUES
    (1, 'H', 'Stundenhonorar', '3400'), (2, 'P', 'Pauschale', '3400');
INSERT INTO TypeExpenses (ID, TypeExpensesCode, TypeExpensesName, TypeExpensesAccount) VALUES
    (1, 'S', 'Spesen', '3400'), (2, 'K', 'Kopien und Porti', '3400');
INSERT INTO Template (ID, TemplateNameFull, TemplateTypeCharges, TemplateTypeExpenses, TemplateCharges, TemplateExpenses)
    VALUES (1, 'Monatsabschluss', 1, 0, 450, 0), (2, 'Steuererklärung ausfüllen', 2, 2, 380, 15);
INSERT INTO TemplateFinance (ID, TemplateFinanceNameFull, TemplateFinanceRate) VALUES
    (1, 'Honorar gemäss Rechnung', 0), (2, 'Spesen gemäss Beleg', 0);
INSERT INTO Entry (ID, BookDate, RecTypeText, PersonID, ProjectID, Text, TimeFrom, TimeTo, TimeBreak,
        Charges, Expenses, Adapted, Billed, VAT, IsBaseCharge, TypeCharges, TypeExpenses) VALUES
    (1, julianday('2026-01-12') - 2415018.5, 'A Arbeitszeit', 1, 1, 'Buchhaltung Dezember', 8.0/24, 11.5/24, 0, 630, 0, 0, 630, 48.5, -1, 1, NULL),
    (2, julianday('2026-01-14') - 2415018.5, 'G Gebühren', 1, 1, 'Porti', NULL, NULL, NULL, 0, 12.4, 0, 12.4, 0.95, 0, NULL, 2),
    (3, julianday('2026-02-03') - 2415018.5, 'A Arbeitszeit', 2, 2, 'Lohnabrechnungen Januar', 13.5/24, 17.0/24, 0.25/24, 487.5, 0, 0, 0, 37.55, -1, 1, NULL),
    (4, julianday('2026-02-18') - 2415018.5, 'A Arbeitszeit', 1, 3, 'Steuererklärung 2025', 9.0/24, 12.0/24, 0, 510, 0, -30, 0, 36.95, 0, 2, NULL),
    (5, julianday('2026-03-09') - 2415018.5, 'G Gebühren', 2, 2, 'Fahrt nach Romanshorn', NULL, NULL, NULL, 0, 64.8, 0, 0, 4.99, 0, NULL, 1),
    (6, julianday('2026-03-23') - 2415018.5, 'A Arbeitszeit', 2, 4, 'Jahresrechnung Verein', 14.0/24, 16.0/24, 0, 360, 0, 0, 0, 27.72, 0, 1, NULL);
INSERT INTO Entry (ID, BookDate, RecTypeText, PersonID, ProjectID, Text, TimeFrom, TimeTo, TimeBreak,
        Charges, Expenses, Adapted, Billed, VAT, Charges1, Expenses1, VAT1, IsBaseCharge, TypeCharges, TypeExpenses, ChargesType) VALUES
    (7, julianday('2025-01-20') - 2415018.5, 'A Arbeitszeit', 1, 1, 'Jahresabschluss 2024', 7.5/24, 17.75/24, 1.0/24, 1665, 0, 0, 0, 128.2, 0, 0, 0, -1, 1, NULL, 0),
    (8, julianday('2025-02-10') - 2415018.5, 'A Arbeitszeit', 1, 1, 'Jahresabschluss 2024, Abschluss', 8.0/24, 18.5/24, 0.5/24, 1800, 0, 0, 1800, 138.6, 0, 0, 0, 0, 1, NULL, 0),
    (9, julianday('2025-03-05') - 2415018.5, 'G Gebühren', 1, 1, 'Reise Winterthur', NULL, NULL, NULL, 0, 45.6, 0, 45.6, 3.51, 0, 0, 0, 0, NULL, 1, 0),
    (10, julianday('2025-04-15') - 2415018.5, 'A Arbeitszeit', 2, 2, 'Buchhaltung erstes Quartal', 8.0/24, 16.0/24, NULL, 1200, 0, 0, 0, 92.4, 0, 0, 0, 0, 1, NULL, 0),
    (11, julianday('2025-06-30') - 2415018.5, 'A Arbeitszeit', 3, 2, 'Inventar', 7.0/24, 12.0/24, 0, 600, 0, 0, 0, 46.2, 0, 0, 0, 0, 2, NULL, 0),
    (12, julianday('2025-09-12') - 2415018.5, 'R Rechnung', 1, 1, 'Rechnung 2025-17', NULL, NULL, NULL, 0, 0, 0, 3465, 0, 0, 0, 0, 0, NULL, NULL, 0),
    (13, julianday('2025-11-03') - 2415018.5, 'A Arbeitszeit', 2, 2, 'Offerte Lohnbuchhaltung', 9.0/24, 11.0/24, 0, 0, 0, 0, 0, 0, 300, 0, 23.1, 0, 1, NULL, -1),
    (14, julianday('2025-12-15') - 2415018.5, 'A Arbeitszeit', NULL, 1, 'Telefonberatung', 14.0/24, 14.75/24, 0, 135, 0, 0, 0, 10.4, 0, 0, 0, 0, NULL, NULL, 0),
    (15, julianday('2026-01-12') - 2415018.5, 'A Arbeitszeit', 1, 1, 'Buchhaltung Dezember, Nachträge', 13.0/24, 17.5/24, 0, 810, 0, 0, 0, 62.35, 0, 0, 0, 0, 1, NULL, 0),
    (16, julianday('2026-02-18') - 2415018.5, 'A Arbeitszeit', 1, 3, 'Steuererklärung, Abklärungen', 13.0/24, 19.0/24, NULL, 1020, 0, 0, 0, 78.55, 0, 0, 0, 0, 2, NULL, 0),
    (17, julianday('2026-03-09') - 2415018.5, 'R Rechnung', 2, 2, 'Rechnung 2026-03', NULL, NULL, NULL, 0, 0, 0, 552.3, 0, 0, 0, 0, 0, NULL, NULL, 0),
    (18, julianday('2026-03-30') - 2415018.5, 'A Arbeitszeit', 2, 4, 'Budget Verein (Offerte)', 8.0/24, 10.0/24, 0, 0, 0, 0, 0, 0, 360, 0, 27.72, 0, 1, NULL, -1),
    (19, julianday('2026-04-02') - 2415018.5, 'G Gebühren', 1, 3, 'Kopien Steuerakten', NULL, NULL, NULL, 0, 18.4, 0, 0, 1.42, 0, 12.5, 0.96, 0, NULL, 2, 0),
    (20, julianday('2026-04-10') - 2415018.5, 'A Arbeitszeit', 2, 5, 'Weiterbildung', 8.0/24, 17.0/24, 1.0/24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, NULL, 0);
UPDATE Entry SET Archive = -1 WHERE ID IN (1, 2, 8, 9);
INSERT INTO BesrSet (ID, SystemID, BesrTn, BesrIndex, AccountBank, AccountCharges, AccountExpenses, AccountNoClient, BesrSetName)
    VALUES (1, 1, '01-12345-6', 1, '1020', '3400', '3400', '2300', 'ESR UBS');
INSERT INTO BesrRun (ID, BesrRunDate, BesrRunName) VALUES (1, julianday('2026-01-31') - 2415018.5, 'Rechnungen Januar 2026');
INSERT INTO BesrItem (ID, BesrRunID, BesrSetID, BillingNr, AccountClient, NameClient, BillingDate, Amount, PaymentLimit,
        PaymentDate, PaymentAmount, AmountAccount, AmountCharges, AmountExpenses, AmountVat) VALUES
    (1, 1, 1, 1, '11001', 'Bäckerei Brunner AG', julianday('2026-01-31') - 2415018.5, 691.35, 30,
        julianday('2026-02-20') - 2415018.5, 691.35, 0, 630, 12.4, 48.95),
    (2, 1, 1, 2, '11004', 'Hotel Seeblick', julianday('2026-01-31') - 2415018.5, 525.05, 30, NULL, NULL, 0, 487.5, 0, 37.55);
INSERT INTO BesrData (ID, SystemID, BesrIndex, BillingNr, PaymentDate, BookDate, Amount, BookingState, AccountClient) VALUES
    (1, 1, 1, 1, julianday('2026-02-20') - 2415018.5, julianday('2026-02-21') - 2415018.5, 691.35, 1, '11001');
UPDATE BesrData SET SentSystemID = SystemID, SentBesrIndex = BesrIndex, SentBillingNr = BillingNr,
    SentPaymentDate = PaymentDate, SentBookDate = BookDate, SentAmount = Amount, SentAccountClient = AccountClient;
)sql";

// The schema must exist before the rows go in, so the file is created first and then opened. The
// whole script runs in one transaction.
void writeFile(const QString& path, const QString& module, const char* rows)
{
    ModuleSchema::createFile(path, module);
    SqliteDb db(path);
    SqliteTransaction transaction(db);
    db.exec(QString::fromUtf8(rows));
    transaction.commit();
}

} // namespace

// Bare file names without a folder; the settings store these, while write joins them to the
// folder.
const QString DemoModuleWriter::ReportingFile
    = QStringLiteral("Alpenblick") + QLatin1String(ModuleSchema::ReportingExtension);
const QString DemoModuleWriter::RemitexFile
    = QStringLiteral("Alpenblick") + QLatin1String(ModuleSchema::RemitexExtension);

QStringList DemoModuleWriter::write(const QString& folder, int entriesPerYear)
{
    const QDir dir(folder);
    // Index 0 is the time-and-fee file and index 1 the payment-import file; the calls below rely
    // on that order.
    const QStringList files {dir.absoluteFilePath(ReportingFile), dir.absoluteFilePath(RemitexFile)};
    // Checked before anything is written, so an existing database is never touched or removed.
    for (const QString& file : files)
        if (QFileInfo::exists(file))
            throw value::Error(
                value::err::FileAlreadyExists, QStringLiteral("Die Datei besteht bereits: %1").arg(file));
    // Written under temporary names and renamed when both are complete, as the years are.
    QStringList written;
    const auto partial = [](const QString& file) { return file + QStringLiteral(".part"); };
    try {
        for (const QString& file : files) {
            // A stale ".part" left by an earlier failed run would otherwise be opened instead of
            // created anew.
            QFile::remove(partial(file));
            // `written` always holds the names currently on disk, so the catch below removes the
            // right files.
            written.append(partial(file));
        }
        // Fixed rows first, with entry IDs 1 to 20, so that DemoEntryWriter's IDs follow after
        // them. Their first invoice totals 630 + 12.4 + 48.95 = 691.35.
        writeFile(written[0], Reporting, ReportingRows);
        DemoBillingWriter::write(written[0]);
        // Runs with the ".part" name, before any rename, so a failure here still leaves no final
        // file behind.
        DemoEntryWriter::write(written[0], entriesPerYear);
        writeFile(written[1], Remitex, DemoRemitexWriter::Rows);
        for (qsizetype i = 0; i < files.size(); ++i) {
            // Renamed one at a time: if the second rename fails, the first file already has its
            // final name, and the catch removes it through `written`.
            if (!QFile::rename(written[i], files[i]))
                throw value::Error(value::err::PathFileAccessError,
                    QStringLiteral("Die Datei kann nicht angelegt werden: %1. Prüfen Sie die Rechte des Ordners.")
                        .arg(files[i]));
            // From here on, cleanup removes the final file, not the ".part" one.
            written[i] = files[i];
        }
        // Written after the renames. If it or the settings fail, the catch still removes both
        // renamed databases.
        DemoRemitexWriter::writePaymentFile(dir.absolutePath());
        SuiteFolderSettings settings(dir.absolutePath());
        settings.setModuleDatabase(Reporting, ReportingFile);
        settings.setModuleDatabase(Remitex, RemitexFile);
    } catch (...) {
        for (const QString& file : written)
            QFile::remove(file);
        throw;
    }
    // The final full paths in the same order as above.
    return files;
}

} // namespace suite
