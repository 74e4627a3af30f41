#pragma once
// The schemas of the module databases, built into the library: the time-and-fee database of the
// Reporting module (schema/reporting.sql; it also holds the billing tables and the rent table of
// property management) and the payment-import database of the Remitex module (schema/remitex.sql).

#include <QString>
#include <functional>
#include <optional>

namespace suite {

class SqliteDb;

class ModuleSchema {
public:
    // The schema version a new file gets and the newest one read: Reporting 5 (version 2 added the
    // bank's own values of BesrData, Sent*, 3 BesrData.HeldFor, 4 Setup.UpgradedUntil, 5 what a booking
    // used, BesrData.BookedDebit, BookedCredit and ReversalOf, and Setup.UpgradedOn), Remitex 6 (version
    // 2 added ImportData.ReceiverName, 3 the file's own values of ImportData, Sent*, 4 its message ID,
    // MessageId, 5 Setup.UpgradedUntil, 6 ImportData.HeldReason and Setup.UpgradedOn).
    static int version(const QString& module);
    // The last day (a whole day count) that the payments imported before the file's upgrade carry (the
    // ESR credit date, the pain.001 execution day) as far as they count (UpgradeBoundary), worked out by
    // the upgrade, so that neither clearing the list nor a later correction moves it; none when the file
    // held no such payment. `schema` prefixes the Setup table of an attached database ("rp.").
    static std::optional<double> upgradedUntil(SqliteDb& db, const QString& schema = QString());
    // The day (a whole day count) of the upgrade that kept that day; none as for upgradedUntil.
    static std::optional<double> upgradedOn(SqliteDb& db, const QString& schema = QString());
    // A text column of a module database holds this many characters at most (a Jet text field).
    static constexpr int TextLength = 255;
    static constexpr const char* ReportingExtension = ".tdb5r";
    static constexpr const char* RemitexExtension = ".tdb5x";

    static QString reportingText();
    static QString remitexText();
    // The schema of the module "Reporting" or "Remitex"; error 5 for another name.
    static QString text(const QString& module);
    // ".tdb5r" or ".tdb5x"; error 5 for another name.
    static QString fileExtension(const QString& module);

    // Told what a check does that takes time on a large file (the indexes it creates), for the status bar.
    using Progress = std::function<void(const QString& text)>;

    // Checks a file before the module opens it: a database holding every table of the module's schema,
    // one Setup row with a schema version the module reads, and every column of the schema once it
    // has that version. Error 3343 with a German text naming the file and what is wrong; such a file,
    // and one of a newer version, is only read, never written. A file of an older version is brought
    // up to the module's version when it holds every column but those the upgrade adds, else refused
    // unchanged; its payments keep their file's own values (Sent*) Null, which marks them as imported
    // before the upgrade. A file that is taken gets the indexes of the schema it lacks (one made before
    // they came in), and the schema's definition of an index it holds under the same name with another
    // one: an older file with its upgrade, one of the module's version when it can be written (else it
    // is read as it is, unchanged); `progress` is told before the indexes are made. Returns the line
    // for the run log telling that the file was brought up, "" when it was not.
    static QString checkFile(const QString& path, const QString& module, const Progress& progress = {});

    // Creates the module's database file: its tables, the schema version and the stored queries.
    // Error 58 when the file exists, 5 for an unknown module, the database errors of writing; the file
    // is removed again after a failure.
    static void createFile(const QString& path, const QString& module);
};

} // namespace suite
