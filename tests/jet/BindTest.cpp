// The binds of the layer's statements: each raises SQLite's refusal, naming the statement, so that no
// statement runs with a parameter left Null in place of the value it was given.

#include "Printing.h"
#include "jet/Constants.h"
#include "jet/DBEngine.h"
#include "jet/Database.h"
#include "jet/Recordset.h"
#include "jet/engine/Connection.h"
#include "jet/engine/Values.h"
#include "value/Currency.h"
#include "value/Error.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The description of the value::Error an action raises; "" when it raises none.
QString errorText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const value::Error& e) {
        return QString::number(e.number()) + QStringLiteral(": ") + e.description();
    }
    return QString();
}

struct Books {
    QTemporaryDir dir;
    jet::DBEngine engine;
    std::shared_ptr<jet::Database> db = engine.CreateDatabase(dir.filePath(QStringLiteral("books.tdb5f")));
    sqlite3* handle() const { return db->connection()->handle(); }
};

// Every kind of value the layer binds, at a parameter the statement lacks and on a statement stepped
// and not reset: each raises 3000 naming the statement; bound after a reset, the value runs.
TEST(Binds, EachKindThatSqliteRefusesRaisesNamingTheStatement)
{
    const struct {
        const char* kind;
        value::Variant value;
    } Values[] = {
        {"Boolean", true},
        {"Byte", value::Variant::byte(7)},
        {"Integer", value::Variant::integer(-7)},
        {"Long", 70000},
        {"Single", 2.5f},
        {"Double", 2.25},
        {"Currency", value::Currency::fromDouble(12.5)},
        {"Date", value::Date(46000.5)},
        {"String", "Zürich"},
        {"Null", value::Variant::null()},
        {"Empty", value::Variant()},
    };
    Books books;
    const QString refused
        = QStringLiteral("3000: Datenbankfehler: die Datenbank hat die Anweisung abgelehnt (SQLite: %1); "
                         "Anweisung: SELECT ?1");
    for (const auto& v : Values) {
        SCOPED_TRACE(v.kind);
        auto s = books.db->connection()->prepare(QStringLiteral("SELECT ?1"));
        EXPECT_EQ(errorText([&] { jet::detail::bindValue(s->handle(), 2, v.value); }),
            refused.arg(QStringLiteral("column index out of range")));
        jet::detail::bindValue(s->handle(), 1, v.value);
        ASSERT_TRUE(s->step());
        EXPECT_EQ(sqlite3_column_type(s->handle(), 0) == SQLITE_NULL, v.value.isNull() || v.value.isEmpty());
        EXPECT_EQ(errorText([&] { jet::detail::bindValue(s->handle(), 1, v.value); }),
            refused.arg(QStringLiteral("bad parameter or other API misuse")));
        s->reset();
        EXPECT_EQ(errorText([&] { jet::detail::bindValue(s->handle(), 1, v.value); }), QString());
    }
}

// A text longer than the connection allows, at each place the layer binds one: the criteria of a
// Find (bound as Null it would find the long text's row for "Note Is Null"), a table's name, an
// index's name and the file of [file].Table. Each raises instead of running without it.
TEST(Binds, ATextTooLongForTheConnectionRaises)
{
    constexpr int Limit = 300; // SQLite opens paths of up to 512 bytes
    const QString longName = QString(Limit + 1, u'n');
    Books books;
    books.db->Execute(QStringLiteral("CREATE TABLE Notes (ID INTEGER PRIMARY KEY, Note TEXT);"
                                     "INSERT INTO Notes VALUES (1, '%1'), (2, 'kurz')")
                          .arg(longName),
        jet::dbSQLPassThrough);
    // The other file's path is longer than the limit, its folders of 100 characters each.
    QString folder = books.dir.path();
    while (folder.size() <= Limit)
        folder += u'/' + QString(100, u'o');
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString other = folder + QStringLiteral("/other.tdb5f");
    books.engine.CreateDatabase(other)->Execute(
        QStringLiteral("CREATE TABLE Notes (ID INTEGER)"), jet::dbSQLPassThrough);
    const auto notes
        = books.db->OpenRecordset(QStringLiteral("SELECT ID, Note FROM Notes ORDER BY ID"), jet::dbOpenSnapshot);
    const auto table = books.db->OpenRecordset(QStringLiteral("Notes"), jet::dbOpenTable);
    sqlite3_limit(books.handle(), SQLITE_LIMIT_LENGTH, Limit);

    const struct {
        const char* place;
        std::function<void()> action;
    } Places[] = {
        {"Find", [&] { notes->FindFirst(QStringLiteral("Note Is Null")); }},
        {"table", [&] { books.db->OpenRecordset(QStringLiteral("SELECT * FROM ") + longName); }},
        {"index", [&] { table->setIndex(longName); }},
        {"file", [&] { books.db->OpenRecordset(QStringLiteral("SELECT * FROM [%1].Notes").arg(other)); }},
    };
    for (const auto& p : Places) {
        SCOPED_TRACE(p.place);
        const QString error = errorText(p.action);
        EXPECT_TRUE(error.startsWith(QStringLiteral("3000: Datenbankfehler: ein Wert ist zu gross für die Datenbank")))
            << error.toStdString();
    }
}

} // namespace
