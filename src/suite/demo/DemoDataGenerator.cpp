/*
 * Writes a series of demo years as finance files into a folder. It validates the options and
 * refuses to run if any target file already exists. It builds the chart once and, for each year,
 * writes the master data with that year's opening balances. It then merges the ledger and tree
 * bookings in date order, numbers and writes them, and carries the closing balances forward as the
 * next opening. After all years are done, queries are saved into each file, module and property
 * data are written, and the part files are renamed; any failure removes everything written so far.
 */
#include "suite/demo/DemoDataGenerator.h"

#include "jet/DBEngine.h"
#include "jet/Database.h"
#include "suite/demo/DemoBookings.h"
#include "suite/demo/DemoChart.h"
#include "suite/demo/DemoTreeData.h"
#include "suite/demo/DemoModuleWriter.h"
#include "suite/demo/DemoPropertyWriter.h"
#include "suite/demo/DemoYearWriter.h"
#include "suite/schema/FinanceSchema.h"
#include "value/Error.h"

#include <QDir>
#include <algorithm>
#include <iterator>
#include <vector>
#include <QFile>
#include <QFileInfo>

namespace suite {

namespace {

QString baseName(int year)
{
    // Both the final file name and each year's name come from this, so they match for every year.
    return QStringLiteral("Alpenblick %1").arg(year);
}

// Closing balances become the next year's opening: balance-sheet accounts keep theirs, the result
// of the income statement goes to the retained earnings, accounts deleted at the closing drop out.
std::map<int, DemoBalance> nextOpening(const DemoChart& chart, const std::map<int, DemoBalance>& closing)
{
    std::map<int, DemoBalance> opening;
    value::Currency result;
    for (const auto& [id, balance] : closing) {
        // Relies on the chart's rule that the account with ID n sits at index n - 1.
        const AccountRecord& a = chart.accounts()[id - 1];
        // Class 2 marks accounts under the income statement root; their closing balances add to
        // the result instead of being carried. Example: revenue closing at -9000 and expenses at
        // 7000 give -2000, which raises the credit balance of 2900 by 2000.
        if (a.accountClass == 2)
            result += balance.amount;
        else if (!a.deleteOnCloture)
            opening[id] = balance;
    }
    // operator[] creates the 2900 entry if the closing had none; foreign amounts of income
    // accounts are dropped.
    opening[chart.id(QStringLiteral("2900"))].amount += result;
    return opening;
}

std::map<int, DemoBalance> firstOpening(const DemoChart& chart)
{
    std::map<int, DemoBalance> opening;
    // Only non-sum accounts get an entry, client and deleted accounts included.
    for (const AccountRecord& a : chart.accounts())
        if (!a.isSum)
            opening[a.id] = {a.opening, a.openingFC};
    return opening;
}

} // namespace

QString DemoDataGenerator::fileName(int year)
{
    return baseName(year) + QString::fromLatin1(FinanceSchema::FileExtension);
}

DemoDataResult DemoDataGenerator::generate(const DemoDataOptions& options)
{
    // Checked before any folder or file is created, so bad options leave the disk untouched.
    if (options.bookingsPerYear < 1)
        throw value::Error(
            value::err::InvalidProcedureCall, QStringLiteral("Die Anzahl Buchungen muss mindestens 1 sein."));
    if (options.bookingsPerYear > MaxBookings)
        throw value::Error(value::err::InvalidProcedureCall,
            QStringLiteral("Höchstens %1 Buchungen je Jahr: mehr Bewegungen fasst kein Journal auf einem Blatt.")
                .arg(MaxBookings));
    if (options.entriesPerYear < 0 || options.entriesPerYear > MaxEntries)
        throw value::Error(value::err::InvalidProcedureCall,
            QStringLiteral("Die Anzahl Leistungen muss zwischen 0 und %1 je Jahr liegen.").arg(MaxEntries));
    // Made absolute so the returned paths are absolute; mkpath also succeeds when the folder
    // already exists.
    const QString folder = QFileInfo(options.folder).absoluteFilePath();
    if (!QDir().mkpath(folder))
        throw value::Error(
            value::err::PathNotFound, QStringLiteral("Der Ordner kann nicht angelegt werden: %1").arg(folder));

    QList<DemoYear> years;
    DemoDataResult result;
    for (int i = 0; i < YearCount; ++i) {
        const int year = FirstYear + i;
        years.append({i + 1, year, baseName(year), i + 1 < YearCount ? 2 : 0});
        result.files.append(QDir(folder).filePath(fileName(year)));
    }
    // All targets are checked before the first year is written, so an existing file stops the run
    // with nothing created.
    for (const QString& file : result.files)
        if (QFileInfo::exists(file))
            throw value::Error(
                value::err::FileAlreadyExists, QStringLiteral("Die Datei besteht bereits: %1").arg(file));

    // Each year is written under a temporary name and renamed when all are complete: a run that is
    // killed leaves no year that blocks the next one.
    QStringList written;
    const auto partial = [](const QString& file) { return file + QStringLiteral(".part"); };
    try {
        const DemoChart chart;
        std::map<int, DemoBalance> opening = firstOpening(chart);
        for (int i = 0; i < YearCount; ++i) {
            // Removes a part file left over from a killed run. The name goes into written before
            // the writer opens it, so the catch removes it on any failure.
            QFile::remove(partial(result.files[i]));
            written.append(partial(result.files[i]));
            DemoYearWriter writer(written.last(), chart, years, i);
            writer.writeMasterData(opening);
            DemoYearPlan plan;
            plan.year = years[i].year;
            plan.first = i == 0;
            plan.bookings = options.bookingsPerYear;
            // The last year posts three quarters, the others four.
            plan.postedQuarters = i + 1 < YearCount ? 4 : 3;
            // The bookings of the ledger and of the tree reports in one date order, numbered anew.
            std::vector<DemoBooking> ledger;
            std::vector<DemoBooking> tree;
            DemoBookings(chart, plan).generate([&ledger](const DemoBooking& b) { ledger.push_back(b); });
            DemoTreeData(chart, plan).generate([&tree](const DemoBooking& b) { tree.push_back(b); });
            // std::merge needs both ranges sorted; the ledger already arrives in date order, and
            // the stable sort keeps the tree bookings' generation order on equal dates. On equal
            // dates, merge places the ledger booking first.
            std::stable_sort(tree.begin(), tree.end(),
                [](const DemoBooking& a, const DemoBooking& b) { return a.date < b.date; });
            std::vector<DemoBooking> bookings;
            bookings.reserve(ledger.size() + tree.size());
            std::merge(ledger.begin(), ledger.end(), tree.begin(), tree.end(), std::back_inserter(bookings),
                [](const DemoBooking& a, const DemoBooking& b) { return a.date < b.date; });
            // Numbers restart at 1 each year and replace any number the generators set.
            int document = 0;
            for (DemoBooking& b : bookings) {
                b.documentId = ++document;
                writer.add(b);
            }
            writer.finish();
            // Runs on the file after finish has written it.
            DemoTreeData::complete(written.last(), chart);
            result.bookings += writer.bookings();
            result.movements += writer.movements();
            opening = nextOpening(chart, writer.balances());
        }
        // Queries are saved only once all years are written, by reopening each part file.
        jet::DBEngine engine;
        for (const QString& file : written) {
            auto db = engine.OpenDatabase(file);
            FinanceSchema::saveQueries(*db);
            db->Close();
        }
        result.moduleFiles = DemoModuleWriter::write(folder, options.entriesPerYear);
        // Module files are added to written so that the catch removes them too.
        written << result.moduleFiles; // removed again when the property data fails
        // Only the year files, still under their part names, and the first module file are passed.
        DemoPropertyWriter::write(written.mid(0, YearCount), result.moduleFiles.front());
        for (int i = 0; i < YearCount; ++i) {
            // Renaming comes last. written[i] is updated so that the catch removes the final file
            // if a later rename fails.
            if (!QFile::rename(written[i], result.files[i]))
                throw value::Error(value::err::PathFileAccessError,
                    QStringLiteral("Die Datei kann nicht angelegt werden: %1. Prüfen Sie die Rechte des Ordners.")
                        .arg(result.files[i]));
            written[i] = result.files[i];
        }
    } catch (...) {
        // Removes every part, module and renamed file, then rethrows the original error.
        for (const QString& file : written)
            QFile::remove(file);
        throw;
    }
    return result;
}

} // namespace suite
