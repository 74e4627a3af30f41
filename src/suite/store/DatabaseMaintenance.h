#pragma once
// Verifying and compacting a database file, for the suite's maintenance members. The file must not
// be open through the database layer while it is compacted.

#include <QString>
#include <QStringList>

namespace suite {

class DatabaseMaintenance {
public:
    // The problems SQLite's integrity check finds; empty for a sound file. Errors of SqliteDb when the
    // file cannot be opened.
    static QStringList verify(const QString& path);
    // Rebuilds the file without its free pages. Errors of SqliteDb.
    static void compact(const QString& path);

    // Verifies the file and tells the outcome in a message box titled with the module's name
    // ("Finance", "Reporting", "Remitex"); a file that cannot be read is told as well.
    static void verifyAndReport(const QString& path, const QString& title);
    // Compacts the file; false after telling a failure in a message box titled with the module's name.
    static bool compactAndReport(const QString& path, const QString& title);
};

} // namespace suite
