#pragma once
// Writes the demo firm's module databases beside its Finance years: the time-and-fee database
// "Alpenblick.tdb5r" (persons, projects on the firm's client accounts, entries, a billing run with
// its invoices and an ESR payment) and the payment-import database "Alpenblick.tdb5x" with the bank's
// payment file to import (DemoRemitexWriter), and the suite folder's settings that name both, so that
// the launcher opens them with a year.

#include <QString>
#include <QStringList>

namespace suite {

class DemoModuleWriter {
public:
    static const QString ReportingFile;
    static const QString RemitexFile;

    // Writes both files and the settings into the folder, with `entriesPerYear` work and fee entries
    // a year beyond the fixed ones (DemoEntryWriter); returns the files' full paths. Error 58 when
    // a file exists, and the database errors of writing; the files are removed again after a failure.
    static QStringList write(const QString& folder, int entriesPerYear = 0);
};

} // namespace suite
