#pragma once
// The schemas of the module databases, built into the library: the time-and-fee database of the
// Reporting module (schema/reporting.sql; it also holds the billing tables and the rent table of
// property management) and the payment-import database of the Remitex module (schema/remitex.sql).

#include <QString>

namespace suite {

class ModuleSchema {
public:
    static constexpr int Version = 1;
    static constexpr const char* ReportingExtension = ".tdb5r";
    static constexpr const char* RemitexExtension = ".tdb5x";

    static QString reportingText();
    static QString remitexText();
    // The schema of the module "Reporting" or "Remitex"; error 5 for another name.
    static QString text(const QString& module);
    // ".tdb5r" or ".tdb5x"; error 5 for another name.
    static QString fileExtension(const QString& module);

    // Creates the module's database file: its tables, the schema version and the stored queries.
    // Error 58 when the file exists, 5 for an unknown module, the database errors of writing; the file
    // is removed again after a failure.
    static void createFile(const QString& path, const QString& module);
};

} // namespace suite
