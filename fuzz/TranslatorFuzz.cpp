// Fuzzes the Access SQL translator. Beyond crashes and undefined behaviour it checks what the
// translator promises: whatever it accepts becomes exactly one statement that SQLite accepts,
// naming only tables and columns that exist (a failed name lookup in SQLite is a translator fault).
// Accepted read-only statements also run for a few rows, which exercises the SQL functions.

#include "jet/Constants.h"
#include "jet/engine/SqlFunctions.h"
#include "jet/sql/Translator.h"
#include "value/Error.h"

#include <QHash>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sqlite3.h>

namespace {

using jet::sql::ColumnInfo;
using jet::sql::SourceInfo;

// SQLite tables matching the catalog below, with a table name starting with digits, quoted columns
// End and Class, NULLs and a fractional date, plus an attached in-memory database jet_db1 whose
// Accounts has fewer columns.
const char* const schema = R"(
CREATE TABLE Accounts (ID INTEGER PRIMARY KEY, Code TEXT, Name TEXT, IsSum BOOLEAN, MasterID LONG, Balance CURRENCY);
CREATE TABLE BookEntries (ID INTEGER PRIMARY KEY, Date DATETIME, Text TEXT, JournalID LONG);
CREATE TABLE Movements (ID INTEGER PRIMARY KEY, EntryID LONG, AccountID LONG, Amount CURRENCY);
CREATE TABLE "042317temp" ("End" LONG, "Class" TEXT);
INSERT INTO Accounts VALUES (1, '1000', 'Kasse', 0, 0, 12.5), (2, '1020', 'Müller', -1, 1, NULL);
INSERT INTO BookEntries VALUES (1, 44260, 'a*b', 3), (2, 44261.5, NULL, 7);
INSERT INTO Movements VALUES (1, 1, 1, 10), (2, 1, 2, -10), (3, 2, 1, 0.05);
INSERT INTO "042317temp" VALUES (1, 'x');
ATTACH DATABASE ':memory:' AS jet_db1;
CREATE TABLE jet_db1.Accounts (ID INTEGER PRIMARY KEY, Code TEXT, IsSum BOOLEAN);
)";

// Resolves names for the translator: every non-empty database name looks up "ext|" plus the
// lowercased name, so each such name reaches the same attached entries.
class FuzzCatalog : public jet::sql::Catalog {
public:
    const SourceInfo* find(const QString& database, const QString& name) override
    {
        const QString key = (database.isEmpty() ? QString() : QStringLiteral("ext|")) + name.toLower();
        auto it = sources.find(key);
        return it == sources.end() ? nullptr : &it.value();
    }
    // Registers a source under key, which callers give lowercased and, for the attached database,
    // prefixed with "ext|"; each column carries only its name and type.
    void table(const QString& key, const QString& name, const QString& schemaName,
        std::initializer_list<std::pair<const char*, int>> columns)
    {
        SourceInfo info;
        info.name = name;
        info.schema = schemaName;
        for (const auto& [c, t] : columns)
            info.columns.push_back(ColumnInfo {QString::fromLatin1(c), t, {}, QString()});
        sources.insert(key, info);
    }
    QHash<QString, SourceInfo> sources;
};

struct World {
    sqlite3* db = nullptr;
    FuzzCatalog catalog;
    // A fixed current date passed to the SQL functions by pointer, so functions that read today's
    // date give the same result on every run.
    std::function<value::Date()> now = [] { return value::Date(46005.5); };

    World()
    {
        using namespace jet;
        sqlite3_open(":memory:", &db);
        detail::registerSqlFunctions(db, &now);
        // A schema that does not load leaves nothing to fuzz, so the run stops at once.
        if (sqlite3_exec(db, schema, nullptr, nullptr, nullptr) != SQLITE_OK)
            std::abort();
        catalog.table(QStringLiteral("accounts"), QStringLiteral("Accounts"), QString(),
            {{"ID", dbLong}, {"Code", dbText}, {"Name", dbText}, {"IsSum", dbBoolean}, {"MasterID", dbLong},
                {"Balance", dbCurrency}});
        catalog.table(QStringLiteral("bookentries"), QStringLiteral("BookEntries"), QString(),
            {{"ID", dbLong}, {"Date", dbDate}, {"Text", dbText}, {"JournalID", dbLong}});
        catalog.table(QStringLiteral("movements"), QStringLiteral("Movements"), QString(),
            {{"ID", dbLong}, {"EntryID", dbLong}, {"AccountID", dbLong}, {"Amount", dbCurrency}});
        catalog.table(QStringLiteral("042317temp"), QStringLiteral("042317temp"), QString(),
            {{"End", dbLong}, {"Class", dbText}});
        // The schema name jet_db1 matches the ATTACH in the schema, so translated external
        // references find the attached table.
        catalog.table(QStringLiteral("ext|accounts"), QStringLiteral("Accounts"), QStringLiteral("jet_db1"),
            {{"ID", dbLong}, {"Code", dbText}, {"IsSum", dbBoolean}});
        // A saved query, created as the connection creates it.
        const jet::sql::Translation view
            = jet::sql::translate(QStringLiteral("SELECT BookEntries.*, Movements.* FROM BookEntries INNER JOIN "
                                                 "Movements ON BookEntries.ID = Movements.EntryID"),
                catalog);
        // The translator's own SQL becomes the view, and its result columns become the catalog
        // entry, so queries over viewBookEntries are translated against what SQLite really has.
        const QByteArray create = ("CREATE VIEW viewBookEntries AS " + view.sql).toUtf8();
        if (sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            std::abort();
        SourceInfo info;
        info.name = QStringLiteral("viewBookEntries");
        info.isQuery = true;
        for (const auto& c : view.columns)
            info.columns.push_back(ColumnInfo {c.name, c.type, c.origins, c.originColumn});
        catalog.sources.insert(QStringLiteral("viewbookentries"), info);
    }
};

// Refusals of SQLite's own limits, which the engine has as well; anything else is a fault.
bool acceptableRefusal(const char* message)
{
    // Matched as substrings of SQLite's message, so "LIMIT" accepts any message containing that
    // word.
    static const char* const limits[] = {
        "parser stack overflow",
        "Expression tree is too large",
        "too many arguments on function",
        "too many columns",
        "too many FROM clause terms",
        "at most 64 tables in a join",
        "misuse of aggregate",
        "misuse of window function",
        "aggregate functions are not allowed",
        "string or blob too big",
        "too many terms",
        "LIMIT",
    };
    for (const char* l : limits)
        if (std::strstr(message, l))
            return true;
    return false;
}

[[noreturn]] void fault(const char* what, QByteArray access, QByteArray sqlite, const char* message)
{
    // NUL bytes are shown as \0 so the %s printing does not stop at the first one; the arguments
    // are copies, so the caller's data is untouched.
    access.replace('\0', "\\0");
    sqlite.replace('\0', "\\0");
    std::fprintf(
        stderr, "%s\nAccess: %s\nSQLite: %s\nMessage: %s\n", what, access.constData(), sqlite.constData(), message);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built once and shared by every input; since only read-only statements are ever stepped, no
    // input changes the tables the next one sees.
    static World world;
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    const QString text = QString::fromUtf8(input);

    jet::sql::Translation t;
    try {
        // A refusal by the translator is an accepted outcome, not a fault.
        t = jet::sql::translate(text, world.catalog);
    } catch (const value::Error&) {
        return 0;
    }
    const QByteArray sql = t.sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    // tail receives the text after the first statement, which the check below must find blank.
    if (sqlite3_prepare_v2(world.db, sql.constData(), int(sql.size()), &stmt, &tail) != SQLITE_OK) {
        const char* message = sqlite3_errmsg(world.db);
        if (!acceptableRefusal(message))
            fault("SQLite refused the translation", input, sql, message);
        sqlite3_finalize(stmt);
        return 0;
    }
    // SQLite succeeds with no statement when the text holds only whitespace or comments.
    if (!stmt)
        fault("The translation is empty", input, sql, "");
    for (const char* p = tail; p && *p; ++p)
        if (!std::isspace(static_cast<unsigned char>(*p)))
            fault("The translation holds more than one statement", input, sql, tail);
    // Only read-only SELECTs are stepped, at most 50 rows, reading every column as text to run the
    // registered functions and conversions.
    if (sqlite3_stmt_readonly(stmt) && (t.kind == jet::sql::Translation::Kind::Select)) {
        for (int i = 0; i < 50 && sqlite3_step(stmt) == SQLITE_ROW; ++i)
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                sqlite3_column_text(stmt, c);
    }
    sqlite3_finalize(stmt);

    // The same text as Find criteria over a recordset's fields.
    static const std::vector<jet::sql::ResultColumn> fields = {
        {QStringLiteral("Accounts.ID"), jet::dbLong, {QStringLiteral("Accounts")}, QStringLiteral("ID")},
        {QStringLiteral("Name"), jet::dbText, {QStringLiteral("Accounts_1")}, QStringLiteral("Name")},
        {QStringLiteral("Date"), jet::dbDate, {}, QString()},
    };
    try {
        // The same input as a criteria expression over the three fields, prefixed with SELECT so
        // SQLite evaluates it as one row; the step's result is not checked.
        const jet::sql::CriteriaTranslation c = jet::sql::translateCriteria(text, fields);
        const QByteArray criteria = ("SELECT " + c.sql).toUtf8();
        if (sqlite3_prepare_v2(world.db, criteria.constData(), int(criteria.size()), &stmt, &tail) != SQLITE_OK) {
            const char* message = sqlite3_errmsg(world.db);
            if (!acceptableRefusal(message))
                fault("SQLite refused the criteria", input, criteria, message);
        } else {
            for (const char* p = tail; p && *p; ++p)
                if (!std::isspace(static_cast<unsigned char>(*p)))
                    fault("The criteria hold more than one statement", input, criteria, tail);
            sqlite3_step(stmt);
        }
        // Also reached when preparing failed, where stmt is null and finalizing does nothing.
        sqlite3_finalize(stmt);
    } catch (const value::Error&) {
    }
    return 0;
}
