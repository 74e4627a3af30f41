#pragma once
// The demo data: the Finance files of a Swiss firm for the business years 2025 (closed) and 2026
// (open), side by side in one client folder ("Alpenblick 2025.tdb5f", "Alpenblick 2026.tdb5f"), and
// beside them the firm's module databases (DemoModuleWriter).
// The same arguments always give the same data: a fixed seed, and no reading of today's date.

#include <QString>
#include <QStringList>

namespace suite {

struct DemoDataOptions {
    QString folder;
    // Bookings drawn per year; paired, opening and closing bookings come on top.
    int bookingsPerYear = 600;
    // Work and fee entries a year added to the demo's fixed ones (DemoEntryWriter); 0 for none.
    int entriesPerYear = 0;
};

struct DemoDataResult {
    QStringList files; // full paths, oldest year first
    QStringList moduleFiles; // the module databases (DemoModuleWriter)
    qint64 bookings = 0;
    qint64 movements = 0;
};

class DemoDataGenerator {
public:
    static constexpr int DefaultBookings = 600;
    // About 2.4 movements a booking: the most give a year of a little over a million movements, a
    // journal just beyond one sheet (which the journal refuses with a message), and no more.
    static constexpr int MaxBookings = 450000;
    static constexpr int MaxEntries = 2000000;
    static constexpr int FirstYear = 2025;
    static constexpr int YearCount = 2;

    // Writes the files into the folder, creating it when needed; each under the name FILE.part until
    // all are complete. Errors (value::Error): 5 for a booking count below 1 or above MaxBookings
    // or an entry count below 0 or above MaxEntries,
    // 76 when the folder cannot be created, 58 when a file exists already, and the database errors of
    // writing; files written before a failure are removed.
    static DemoDataResult generate(const DemoDataOptions& options);

    // The file name of a demo year ("Alpenblick 2025.tdb5f").
    static QString fileName(int year);
};

} // namespace suite
