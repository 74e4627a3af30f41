#include "suite/schema/ModuleSchema.h"

#include "jet/DBEngine.h"
#include "jet/Database.h"
#include "jet/WriteProtection.h"
#include "suite/schema/SchemaText.h"
#include "suite/schema/UpgradeBoundary.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "value/Error.h"
#include "value/Today.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <memory>

namespace suite {

namespace {

bool isReporting(const QString& module)
{
    if (module == QLatin1String("Reporting"))
        return true;
    if (module == QLatin1String("Remitex"))
        return false;
    throw value::Error(value::err::InvalidProcedureCall, QStringLiteral("Unbekanntes Modul: ") + module);
}

[[noreturn]] void refuse(const QString& path, const QString& module, const QString& why)
{
    throw value::Error(value::err::UnrecognizedDatabaseFormat, QStringLiteral("Die Datei \"%1\" ist keine %2 Datenbank: %3")
                                                                   .arg(QFileInfo(path).absoluteFilePath(), module, why));
}

QStringList tablesOf(const QString& schema)
{
    static const QRegularExpression table(QStringLiteral("CREATE TABLE (\\w+)"));
    QStringList tables;
    for (auto it = table.globalMatch(SchemaText::tablesSql(schema)); it.hasNext();)
        tables << it.next().captured(1);
    return tables;
}

// "es fehlt die Tabelle X." or "es fehlen die Tabellen X, Y."
QString missingText(const QStringList& names, const QString& one, const QString& many)
{
    return (names.size() == 1 ? QStringLiteral("es fehlt die %1 %2.") : QStringLiteral("es fehlen die %1 %2."))
        .arg(names.size() == 1 ? one : many, names.join(QStringLiteral(", ")));
}

// The columns of a table of the file.
QStringList columnsOf(SqliteDb& db, const QString& table)
{
    SqliteStatement columns = db.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
    columns.bind(1, table);
    QStringList names;
    while (columns.step())
        names << columns.text(0);
    return names;
}

// What the module's schema creates: every table with its columns, and every index by name with the
// statement that creates it.
struct SchemaShape {
    QList<std::pair<QString, QStringList>> tables;
    QList<std::pair<QString, QString>> indexes;
};

const SchemaShape& schemaShape(const QString& module)
{
    static QHash<QString, SchemaShape> known;
    auto found = known.find(module);
    if (found == known.end()) {
        SqliteDb schema(QStringLiteral(":memory:"), SqliteDb::Mode::Create);
        const QString text = ModuleSchema::text(module);
        schema.exec(SchemaText::tablesSql(text));
        SchemaShape shape;
        for (const QString& table : tablesOf(text))
            shape.tables.append({table, columnsOf(schema, table)});
        SqliteStatement indexes = schema.prepare(
            QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY rowid"));
        while (indexes.step())
            shape.indexes.append({indexes.text(0), indexes.text(1)});
        found = known.insert(module, shape);
    }
    return *found;
}

// An index's statement as compared: runs of white space as one space, none beside brackets, commas
// and operators, and one letter case (SQLite keeps a statement as it was written).
QString comparedSql(const QString& sql)
{
    static const QRegularExpression besideSign(QStringLiteral(" ?([(),=<>!]) ?"));
    return sql.simplified().replace(besideSign, QStringLiteral("\\1")).toLower();
}

// The statements that give the file the indexes of the module's schema: each index it lacks is
// created, each one of a schema name but another definition (other columns, order or condition) is
// dropped and created as the schema has it.
QStringList indexChanges(SqliteDb& db, const QString& module)
{
    SqliteStatement held = db.prepare(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?1 COLLATE NOCASE"));
    QStringList changes;
    for (const auto& [name, sql] : schemaShape(module).indexes) {
        held.reset();
        held.bind(1, name);
        if (held.step()) {
            if (comparedSql(held.text(0)) == comparedSql(sql))
                continue;
            changes << QStringLiteral("DROP INDEX ") + name; // the schema's own name: a word
        }
        changes << sql;
    }
    return changes;
}

// What the status bar says while the indexes are made: on a large file that takes seconds.
QString indexesText(const QString& path)
{
    return QStringLiteral("Indizes der Datei \"%1\" werden erstellt...").arg(QFileInfo(path).absoluteFilePath());
}

void changeIndexes(SqliteDb& db, const QStringList& statements)
{
    for (const QString& sql : statements)
        db.exec(sql);
}

// A file of the module's version made before an index came into its schema, or with an older
// definition of it, gets the schema's, so that the module's lookups find their index. A file that
// cannot be written now (WriteProtection, locked) is read without it, unchanged; a later open adds it.
void updateIndexes(const QString& path, const QStringList& statements, const ModuleSchema::Progress& progress)
{
    if (statements.isEmpty() || jet::WriteProtection(path).applies())
        return;
    if (progress)
        progress(indexesText(path));
    try {
        SqliteDb db(path);
        SqliteTransaction transaction(db);
        changeIndexes(db, statements);
        transaction.commit();
    } catch (const value::Error&) {
        // Only slower without it: the lookups are right either way.
    }
}

// A file of the module's schema version holds every column of its tables: the module reads and
// writes them all. An older file lacks only the columns its upgrade adds ("Table.Column").
void requireColumns(SqliteDb& db, const QString& path, const QString& module, const QStringList& added = {})
{
    QStringList missing;
    for (const auto& [table, columns] : schemaShape(module).tables) {
        const QStringList held = columnsOf(db, table);
        for (const QString& column : columns)
            if (!held.contains(column, Qt::CaseInsensitive)
                && !added.contains(table + QLatin1Char('.') + column, Qt::CaseInsensitive))
                missing << table + QLatin1Char('.') + column;
    }
    if (!missing.isEmpty())
        refuse(path, module, missingText(missing, QStringLiteral("Spalte"), QStringLiteral("Spalten")));
}

// The schema version of the file: its one Setup row's, a whole number; 0 for none.
std::int64_t storedVersion(SqliteDb& db, const QString& path, const QString& module)
{
    if (db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('Setup') WHERE name = 'SchemaVersion'")) == 0)
        return 0;
    if (const std::int64_t rows = db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM Setup")); rows > 1)
        refuse(path, module, QStringLiteral("die Tabelle Setup hat %1 Zeilen statt einer.").arg(rows));
    SqliteStatement rows = db.prepare(QStringLiteral("SELECT SchemaVersion, typeof(SchemaVersion) FROM Setup"));
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]{1,9}$"));
    std::int64_t found = 0;
    while (rows.step()) {
        if (rows.isNull(0))
            continue;
        const QString text = rows.text(0);
        if (rows.text(1) != QLatin1String("integer") && !wholeNumber.match(text).hasMatch()) {
            const QString shown = text.size() > 20 ? text.left(20) + QStringLiteral("...") : text;
            refuse(path, module, QStringLiteral("ihre Schemaversion \"%1\" ist keine ganze Zahl.").arg(shown));
        }
        found = std::max(found, rows.int64(0));
    }
    return found;
}

struct AddedColumn {
    const char* name;
    const char* type;
};

// What a schema version added to a file of the version before.
struct UpgradeStep {
    int version;
    const char* table;
    QList<AddedColumn> columns;
};

// The steps of the module, oldest first. Those adding the file's own values of the payments (Sent*):
// a file of an older version does not know them, and its payments keep them Null, which marks them as
// imported before the upgrade (the editors of that time may have changed what the bank sent).
// Setup.UpgradedUntil and UpgradedOn keep the last day those payments carry and the day of the upgrade
// (UpgradeBoundary).
QList<UpgradeStep> upgradeSteps(const QString& module)
{
    if (isReporting(module))
        return {{2, "BesrData",
                    {{"SentSystemID", "LONG"}, {"SentBesrIndex", "LONG"}, {"SentBillingNr", "LONG"},
                        {"SentPaymentDate", "DATETIME"}, {"SentBookDate", "DATETIME"}, {"SentAmount", "CURRENCY"},
                        {"SentAccountClient", "TEXT"}}},
            {3, "BesrData", {{"HeldFor", "LONG"}}}, {4, "Setup", {{"UpgradedUntil", "DATETIME"}}},
            {5, "BesrData", {{"BookedDebit", "TEXT"}, {"BookedCredit", "TEXT"}, {"ReversalOf", "LONG"}}},
            {5, "Setup", {{"UpgradedOn", "DATETIME"}}}};
    return {{2, "ImportData", {{"ReceiverName", "TEXT"}}},
        {3, "ImportData",
            {{"SentSenderKey", "TEXT"}, {"SentReceiverKey", "TEXT"}, {"SentBookDate", "DATETIME"},
                {"SentAmount", "CURRENCY"}}},
        {4, "ImportData", {{"MessageId", "TEXT"}}}, {5, "Setup", {{"UpgradedUntil", "DATETIME"}}},
        {6, "ImportData", {{"HeldReason", "TEXT"}}}, {6, "Setup", {{"UpgradedOn", "DATETIME"}}}};
}

// Adds the columns a file lacks, Null in every row (a file may already have a column: written by a
// version that did not raise the number).
void addColumns(SqliteDb& db, const QString& table, const QList<AddedColumn>& columns)
{
    const QStringList held = columnsOf(db, table);
    for (const AddedColumn& c : columns) {
        const QString name = QString::fromLatin1(c.name);
        if (!held.contains(name, Qt::CaseInsensitive))
            db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, name, QString::fromLatin1(c.type)));
    }
}

// Brings the file of an older schema version up to the module's; the line for the run log. A file that
// lacks a column the steps do not add is refused before anything is written.
QString upgrade(const QString& path, const QString& module, int found, const ModuleSchema::Progress& progress)
{
    const int newest = ModuleSchema::version(module);
    const auto protectedFile = [&](const jet::WriteProtection& protection) {
        return value::Error(value::err::DatabaseReadOnly,
            QStringLiteral("Die Datei \"%1\" hat die Schemaversion %2 und muss für diese Version auf die "
                           "Schemaversion %3 gebracht werden; %4. %5 und öffnen Sie sie noch einmal.")
                .arg(QFileInfo(path).absoluteFilePath())
                .arg(found)
                .arg(newest)
                .arg(protection.reason(true), protection.remedy()));
    };
    if (const jet::WriteProtection protection(path); protection.applies())
        throw protectedFile(protection);
    QList<UpgradeStep> steps = upgradeSteps(module);
    steps.removeIf([found](const UpgradeStep& step) { return step.version <= found; });
    QStringList added;
    for (const UpgradeStep& step : steps)
        for (const AddedColumn& c : step.columns)
            added << QString::fromLatin1(step.table) + QLatin1Char('.') + QString::fromLatin1(c.name);
    try {
        SqliteDb db(path);
        requireColumns(db, path, module, added);
        const QStringList indexes = indexChanges(db, module);
        if (!indexes.isEmpty() && progress)
            progress(indexesText(path));
        SqliteTransaction transaction(db);
        for (const UpgradeStep& step : steps)
            addColumns(db, QString::fromLatin1(step.table), step.columns);
        changeIndexes(db, indexes);
        db.prepare(QStringLiteral("UPDATE Setup SET SchemaVersion = ?")).bind(1, newest).run();
        const QString payments = UpgradeBoundary(isReporting(module)).settle(db, found, value::Today::date());
        transaction.commit();
        return QStringLiteral("Die Datei \"%1\" wurde von der Schemaversion %2 auf %3 gebracht%4")
            .arg(QFileInfo(path).absoluteFilePath())
            .arg(found)
            .arg(newest)
            .arg(payments);
    } catch (const value::Error& e) {
        if (e.number() == value::err::DatabaseReadOnly)
            throw protectedFile(jet::WriteProtection(path).refused());
        throw;
    }
}

} // namespace

int ModuleSchema::version(const QString& module)
{
    return isReporting(module) ? 5 : 6;
}

namespace {

// A day of the file's Setup row; none while Null.
std::optional<double> setupDay(SqliteDb& db, const QString& schema, const char* column)
{
    SqliteStatement s
        = db.prepare(QStringLiteral("SELECT %1 FROM %2Setup LIMIT 1").arg(QString::fromLatin1(column), schema));
    if (!s.step() || s.isNull(0))
        return std::nullopt;
    return s.real(0);
}

} // namespace

std::optional<double> ModuleSchema::upgradedUntil(SqliteDb& db, const QString& schema)
{
    return setupDay(db, schema, "UpgradedUntil");
}

std::optional<double> ModuleSchema::upgradedOn(SqliteDb& db, const QString& schema)
{
    return setupDay(db, schema, "UpgradedOn");
}

QString ModuleSchema::checkFile(const QString& path, const QString& module, const Progress& progress)
{
    const int newest = version(module);
    std::int64_t found = 0;
    QStringList indexes; // what gives a file of the module's version the schema's indexes
    {
        std::unique_ptr<SqliteDb> db;
        try {
            db = std::make_unique<SqliteDb>(path, SqliteDb::Mode::ReadOnly);
        } catch (const value::Error& e) {
            // A file that is locked, missing or cannot be read may well be one of the module's.
            if (e.number() != value::err::UnrecognizedDatabaseFormat && e.number() != value::err::DatabaseCorrupt)
                throw;
            refuse(path, module, e.description());
        }
        QStringList missing;
        for (const QString& table : tablesOf(text(module)))
            if (!db->hasTable(table))
                missing << table;
        if (db->scalarInt(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'")) == 0)
            refuse(path, module, QStringLiteral("sie enthält keine Tabellen."));
        if (!missing.isEmpty())
            refuse(path, module, missingText(missing, QStringLiteral("Tabelle"), QStringLiteral("Tabellen")));
        found = storedVersion(*db, path, module);
        if (found < 1)
            refuse(path, module, QStringLiteral("sie hat keine Schemaversion."));
        if (found > newest)
            throw value::Error(value::err::UnrecognizedDatabaseFormat,
                QStringLiteral("Die Datei \"%1\" hat die Schemaversion %2 einer neueren Version; diese liest %3 "
                               "Datenbanken bis zur Schemaversion %4. Die Datei wird weder geöffnet noch verändert.")
                    .arg(QFileInfo(path).absoluteFilePath())
                    .arg(found)
                    .arg(module)
                    .arg(newest));
        if (found == newest) {
            requireColumns(*db, path, module);
            indexes = indexChanges(*db, module);
        }
    }
    if (found < newest)
        return upgrade(path, module, int(found), progress);
    updateIndexes(path, indexes, progress);
    return QString();
}

QString ModuleSchema::text(const QString& module)
{
    return isReporting(module) ? reportingText() : remitexText();
}

QString ModuleSchema::fileExtension(const QString& module)
{
    return QString::fromLatin1(isReporting(module) ? ReportingExtension : RemitexExtension);
}

void ModuleSchema::createFile(const QString& path, const QString& module)
{
    const QString schema = text(module);
    if (QFileInfo::exists(path))
        throw value::Error(value::err::FileAlreadyExists, QStringLiteral("Die Datei besteht bereits: %1").arg(path));
    try {
        {
            SqliteDb db(path, SqliteDb::Mode::Create);
            db.exec(SchemaText::tablesSql(schema));
            db.prepare(QStringLiteral("INSERT INTO Setup (ID, SchemaVersion) VALUES (1, ?)")).bind(1, version(module)).run();
        }
        jet::DBEngine engine;
        const auto database = engine.OpenDatabase(QFileInfo(path).absoluteFilePath());
        SchemaText::saveQueries(schema, *database);
        database->Close();
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

} // namespace suite
