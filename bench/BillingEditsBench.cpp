// The billing edits that ask which payment records stand on invoices, on books with 1,000, 10,000 and
// 100,000 unpaid invoices in one run beside as many ESR payment records (a tenth of them booked on
// invoices of a run of their own, the rest open and of numbers no invoice holds, a few of those of the
// unpaid invoices' numbers for another client):
//   - deleting the run of the unpaid invoices as the runs view does (RunEditor: CanDelete, InvoiceCount,
//     Delete);
//   - renumbering one of its invoices (InvoiceEditor::Edit, answered by a scripted form).
// Each against its floor: the same DELETEs and the UPDATE run directly by the sqlite3 C API. Every
// measure is on a fresh copy of the books; the least of three counts. Printed: the times, the ratio
// to the floor, and the growth for x10 of the size against its bound, x12 (about linear, with room
// for a shared machine's noise; nothing that grows with the square of the books). A growth beyond
// its bound makes the benchmark fail.
//
//   bench_billing_edits [sizes ...]   (default 1000 10000 100000; each ten times the one before)

#include "BenchProcess.h"
#include "GrowthBounds.h"
#include "suite/billing/InvoiceEditor.h"
#include "suite/billing/RunEditor.h"
#include "suite/schema/ModuleSchema.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "ui/ScriptedFormUi.h"
#include "ui/ScriptedMessageBox.h"
#include "value/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

namespace {

QTextStream out(stdout);

// The bound of a step's growth for ten times the books.
constexpr double GrowthBound = 12;

// The run deleted and the invoice renumbered (the middle one of the run), to a number no one holds.
constexpr long DeletedRun = 1;
long renumbered(long size)
{
    return size / 2;
}
long newNumber(long size)
{
    return 4 * size + 1;
}

// Books of `size` unpaid invoices numbered 1.. in run 1 of set 1, size / 10 invoices of run 2 each paid
// by a booked record, and the rest of `size` records open: of numbers from 2 * size + 1 on, the first
// hundred of the numbers of run 1 with another client account (they stand on no invoice).
QString makeBooks(const QString& folder, long size)
{
    const QString file = folder + QStringLiteral("/books.tdb5r");
    suite::ModuleSchema::createFile(file, QStringLiteral("Reporting"));
    suite::SqliteDb db(file);
    suite::SqliteTransaction transaction(db);
    db.exec(QStringLiteral(
        "INSERT INTO BesrSet (ID, SystemID, BesrTn, BesrIndex, BesrSetName) VALUES (1, 1, '01-12345-6', 1, 'ESR');"
        "INSERT INTO BesrRun (ID, BesrRunDate, BesrRunName) VALUES (1, 46000, 'Offen'), (2, 45900, 'Bezahlt');"));
    const long paid = std::max(1L, size / 10);
    const QString series = QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?1) ");
    const auto run = [&](const QString& sql, long count) {
        suite::SqliteStatement s = db.prepare(series + sql);
        s.bind(1, std::int64_t(count));
        s.run();
    };
    run(QStringLiteral("INSERT INTO BesrItem (BesrRunID, BesrSetID, BillingNr, AccountClient, NameClient, BillingDate, "
                       "Amount) SELECT 1, 1, x, '1100' || (x % 7), 'Kunde ' || x, 46000, 10 + x % 900 FROM n"),
        size);
    run(QStringLiteral("INSERT INTO BesrItem (BesrRunID, BesrSetID, BillingNr, AccountClient, NameClient, BillingDate, "
                       "Amount, PaymentDate, PaymentAmount) SELECT 2, 1, %1 + x, '1100' || (x % 7), 'Kunde ' || x, "
                       "45900, 20, 45930, 20 FROM n")
            .arg(size),
        paid);
    run(QStringLiteral("INSERT INTO BesrData (SystemID, BesrIndex, BillingNr, PaymentDate, BookDate, Amount, "
                       "BookingState, AccountClient) SELECT 1, 1, %1 + x, 45930, 45931, 20, 1, '1100' || (x % 7) FROM n")
            .arg(size),
        paid);
    run(QStringLiteral("INSERT INTO BesrData (SystemID, BesrIndex, BillingNr, PaymentDate, BookDate, Amount, "
                       "BookingState, AccountClient) SELECT 1, 1, CASE WHEN x <= 100 THEN x ELSE %1 + x END, 46010, "
                       "46011, 30, 0, '2200' || x FROM n")
            .arg(2 * size),
        size - paid);
    transaction.commit();
    return file;
}

// The floor: the statements run directly on the file by the sqlite3 C API.
void direct(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toLocal8Bit().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        out << "bench_billing_edits: " << sqlite3_errmsg(db) << Qt::endl;
        std::exit(1);
    }
    sqlite3_close(db);
}

// The least of three timings of `step` on fresh copies of the books; `check` (SQL counting 1) that it
// did its work.
double measure(const QString& books, const QString& folder, const std::function<void(const QString&)>& step,
    const QString& check)
{
    double best = 0;
    for (int round = 0; round < 3; ++round) {
        const QString copy = folder + QStringLiteral("/copy.tdb5r");
        QFile::remove(copy);
        if (!QFile::copy(books, copy))
            throw value::Error(value::err::PathFileAccessError, QStringLiteral("copy ") + copy);
        QElapsedTimer timer;
        timer.start();
        step(copy);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        if (suite::SqliteDb(copy, suite::SqliteDb::Mode::ReadOnly).scalarInt(check) != 1) {
            out << "bench_billing_edits: the step did not do its work (" << check << ")" << Qt::endl;
            std::exit(1);
        }
        if (round == 0 || seconds < best)
            best = seconds;
    }
    return best;
}

struct Step {
    const char* name;
    std::function<void(const QString&)> edit;
    std::function<QString(long)> floor; // the SQL of the floor at that size
    std::function<QString(long)> check;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::vector<long> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(QString::fromLocal8Bit(argv[i]).toLong());
    if (sizes.empty())
        sizes = {1000, 10000, 100000};
    bench::GrowthBounds bounds;
    try {
        QTemporaryDir work;
        bench::isolateSettings(work);
        ui::ScopedScriptedFormUi forms;
        ui::ScopedScriptedMessageBox boxes;
        long size = 0;
        const Step steps[] = {
            {"deleting the run",
                [](const QString& file) {
                    suite::RunEditor runs([file] { return file; });
                    if (runs.CanDelete(DeletedRun) && runs.InvoiceCount(DeletedRun) > 0)
                        runs.Delete(DeletedRun);
                },
                [](long) {
                    return QStringLiteral("BEGIN; DELETE FROM BesrItem WHERE BesrRunID = 1; DELETE FROM BesrRun WHERE "
                                          "ID = 1; COMMIT;");
                },
                [](long) {
                    return QStringLiteral("SELECT (SELECT COUNT(*) FROM BesrItem WHERE BesrRunID = 1) + (SELECT "
                                          "COUNT(*) FROM BesrRun WHERE ID = 1) = 0");
                }},
            {"renumbering one invoice",
                [&forms, &size](const QString& file) {
                    forms.answer(QStringLiteral("BillingInvoice"), {{QStringLiteral("BillingNr"), int(newNumber(size))}});
                    long edited = 0;
                    suite::InvoiceEditor([file] { return file; }).Edit(renumbered(size), false, edited);
                },
                [](long n) {
                    return QStringLiteral("UPDATE BesrItem SET BillingNr = %1 WHERE ID = %2;")
                        .arg(newNumber(n))
                        .arg(renumbered(n));
                },
                [](long n) {
                    return QStringLiteral("SELECT COUNT(*) FROM BesrItem WHERE ID = %1 AND BillingNr = %2")
                        .arg(renumbered(n))
                        .arg(newNumber(n));
                }},
        };
        // Per step: the times at each size, ours and the floor's.
        std::map<int, std::vector<std::pair<double, double>>> times;
        for (const long n : sizes) {
            size = n;
            const QString folder = work.filePath(QString::number(n));
            QDir().mkpath(folder);
            const QString books = makeBooks(folder, n);
            out << n << " unpaid invoices beside " << n << " ESR records:" << Qt::endl;
            for (int i = 0; i < int(std::size(steps)); ++i) {
                const Step& step = steps[i];
                const double ours = measure(books, folder, step.edit, step.check(n));
                const QByteArray sql = step.floor(n).toUtf8();
                const double floor
                    = measure(books, folder, [&sql](const QString& file) { direct(file, sql.constData()); }, step.check(n));
                times[i].push_back({ours, floor});
                out << "  " << step.name << ": " << QString::number(ours * 1000, 'f', 2) << " ms, floor "
                    << QString::number(floor * 1000, 'f', 2) << " ms, ratio " << QString::number(ours / floor, 'f', 2)
                    << Qt::endl;
            }
            if (!boxes.shown().isEmpty()) {
                out << "bench_billing_edits: a box was shown: " << boxes.shown().first().request.text << Qt::endl;
                return 1;
            }
        }
        out << "Growth for x10 (ours, floor), bound x" << GrowthBound << ":" << Qt::endl;
        for (int i = 0; i < int(std::size(steps)); ++i)
            for (size_t k = 1; k < sizes.size(); ++k) {
                const auto& [ours, floor] = times[i][k];
                const auto& [oursBefore, floorBefore] = times[i][k - 1];
                const double growth = ours / oursBefore;
                const QString what = QStringLiteral("%1, %2 to %3")
                                         .arg(QString::fromUtf8(steps[i].name))
                                         .arg(sizes[k - 1])
                                         .arg(sizes[k]);
                out << "  " << what << ": x" << QString::number(growth, 'f', 1) << ", floor x"
                    << QString::number(floor / floorBefore, 'f', 1) << bounds.check(what, growth, GrowthBound)
                    << Qt::endl;
            }
    } catch (const value::Error& e) {
        out << "bench_billing_edits failed: " << e.description() << Qt::endl;
        return 1;
    }
    return bounds.exitCode("bench_billing_edits");
}
