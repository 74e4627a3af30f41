// Reads a 200,000-row join of bookings and movements through a forward-only snapshot, and the
// same query through SQLite's C API directly, and prints the times and their ratio.
//
//   bench_jet [rows]   (default 200000; five runs each, the best counts)

#include "jet/Constants.h"
#include "jet/DBEngine.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

// The Access-dialect statement the layer parses, with a date literal; its columns come out in the
// order of fieldNames.
const char* const accessQuery
    = "SELECT BookEntries.ID, Movements.ID, BookEntries.Date, BookEntries.DocumentID, BookEntries.Text, "
      "Movements.AccountID, Movements.Amount FROM BookEntries INNER JOIN Movements ON BookEntries.ID = "
      "Movements.EntryID "
      "WHERE BookEntries.Date >= #01/01/2021#";
// The same join for SQLite, whose date bound 44197 is also the smallest Date that build writes, so
// every booking passes the filter.
const char* const sqliteQuery
    = "SELECT b.ID, m.ID, b.Date, b.DocumentID, b.Text, m.AccountID, m.Amount FROM BookEntries AS b "
      "INNER JOIN Movements AS m ON b.ID = m.EntryID WHERE b.Date >= 44197";
// Both ID columns are qualified because both tables have an ID, while the other names are unique
// to one table.
const char* const fieldNames[]
    = {"BookEntries.ID", "Movements.ID", "Date", "DocumentID", "Text", "AccountID", "Amount"};

// Writes both tables inside one transaction, from BEGIN in the schema script to the COMMIT at the
// end.
void build(const QString& path, int rows)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db,
        "CREATE TABLE BookEntries (ID INTEGER PRIMARY KEY, Date DATETIME, DocumentID LONG, Text TEXT);"
        "CREATE TABLE Movements (ID INTEGER PRIMARY KEY, EntryID LONG, AccountID LONG, Amount CURRENCY);"
        "CREATE INDEX MovementsEntry ON Movements (EntryID);"
        "BEGIN;",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* entry = nullptr;
    sqlite3_stmt* movement = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO BookEntries VALUES (?, ?, ?, ?)", -1, &entry, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO Movements VALUES (?, ?, ?, ?)", -1, &movement, nullptr);
    // The booking number e starts at 0 and rises whenever m % 4 == 1. Movements 1–4 get booking 1
    // and 5–8 get booking 2, so rows = 10 gives three bookings, the last with only two movements.
    for (int m = 1, e = 0; m <= rows; ++m) {
        if (m % 4 == 1) { // four movements per booking
            ++e;
            sqlite3_bind_int(entry, 1, e);
            // Dates cycle over 365 consecutive day numbers from 44197.
            sqlite3_bind_double(entry, 2, 44197 + e % 365);
            sqlite3_bind_int(entry, 3, e);
            const QByteArray text = QStringLiteral("Buchung %1 Müller").arg(e).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because text is destroyed when this
            // block ends.
            sqlite3_bind_text(entry, 4, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            sqlite3_step(entry);
            // A reset is needed before the statement can be bound and stepped again for the next
            // booking.
            sqlite3_reset(entry);
        }
        sqlite3_bind_int(movement, 1, m);
        sqlite3_bind_int(movement, 2, e);
        // Account numbers cycle through 1000..1199.
        sqlite3_bind_int(movement, 3, 1000 + m % 200);
        // The integer product is divided by 100.0. For example, m = 3 gives 0.03 and m = 4 gives
        // -0.04, and the magnitude wraps every 10000 movements.
        sqlite3_bind_double(movement, 4, (m % 2 ? 1 : -1) * (m % 10000) / 100.0);
        sqlite3_step(movement);
        sqlite3_reset(movement);
    }
    sqlite3_finalize(entry);
    sqlite3_finalize(movement);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The layer: the statement in the Access dialect, values read by field name as the views read them.
double throughLayer(jet::Database& db, bool byName, long long& checksum)
{
    QElapsedTimer timer;
    timer.start();
    // Opening the recordset is inside the timed span, so parsing and preparing count toward the
    // layer's time.
    auto rs = db.OpenRecordset(QString::fromLatin1(accessQuery), jet::dbOpenSnapshot, jet::dbForwardOnly);
    while (!rs->Eof()) {
        for (int i = 0; i < 7; ++i) {
            const value::Variant v = byName ? rs->Fields(fieldNames[i]).Value() : rs->Fields(i).Value();
            // Each value's kind is added to the checksum, which main prints, so every read result
            // is used.
            checksum += int(v.kind());
        }
        rs->MoveNext();
    }
    rs->Close();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Plain SQLite: the same query, each value read in its native form (texts as QStrings).
double plain(sqlite3* db, long long& checksum)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sqliteQuery, -1, &stmt, nullptr);
    // The loop ends at SQLITE_DONE, and also on any error.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        checksum += sqlite3_column_int64(stmt, 0) + sqlite3_column_int64(stmt, 1) + sqlite3_column_int64(stmt, 3)
            + sqlite3_column_int64(stmt, 5);
        // The two double columns are summed first and then truncated once.
        checksum += (long long)(sqlite3_column_double(stmt, 2) + sqlite3_column_double(stmt, 6));
        const QString text = QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(stmt, 4)), sqlite3_column_bytes(stmt, 4));
        checksum += text.size();
    }
    sqlite3_finalize(stmt);
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    // A non-numeric argument makes atoi return 0, so no rows are written.
    const int rows = argc > 1 ? std::atoi(argv[1]) : 200000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.tdb5f"));
    build(path, rows);

    jet::DBEngine engine;
    auto db = engine.OpenDatabase(path, value::Variant::missing(), true);
    sqlite3* raw = nullptr;
    // A second, read-only connection to the same file used by the layer, reserved for the plain
    // reads.
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);

    long long checksum = 0;
    // Starting at 1e300 lets the first run's time always replace the initial value.
    double bestLayer = 1e300, bestIndex = 1e300, bestPlain = 1e300;
    // The three readers take turns within each run, so no reader gets all of the early or late
    // runs.
    for (int run = 0; run < 5; ++run) {
        bestPlain = std::min(bestPlain, plain(raw, checksum));
        bestLayer = std::min(bestLayer, throughLayer(*db, true, checksum));
        bestIndex = std::min(bestIndex, throughLayer(*db, false, checksum));
    }
    std::printf("rows                        %d\n", rows);
    std::printf("plain SQLite                %8.1f ms\n", bestPlain);
    // A ratio above 1 means the layer took longer than plain SQLite.
    std::printf("layer, fields by name       %8.1f ms   ratio %.2f\n", bestLayer, bestLayer / bestPlain);
    std::printf("layer, fields by position   %8.1f ms   ratio %.2f\n", bestIndex, bestIndex / bestPlain);
    std::printf("(checksum %lld)\n", checksum);
    sqlite3_close(raw);
    return 0;
}
