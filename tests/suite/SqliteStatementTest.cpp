// A prepared statement's binds: each reports SQLite's refusal, so that a statement bound again
// without a reset never runs silently with the values of its last run.

#include "suite/store/SqliteDb.h"
#include "value/Error.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using Bind = std::function<void(suite::SqliteStatement&, int)>;

const struct {
    const char* name;
    Bind bind;
} Binds[] = {
    {"bindNull", [](suite::SqliteStatement& s, int i) { s.bindNull(i); }},
    {"bind int", [](suite::SqliteStatement& s, int i) { s.bind(i, 7); }},
    {"bind int64", [](suite::SqliteStatement& s, int i) { s.bind(i, std::int64_t(1) << 40); }},
    {"bind double", [](suite::SqliteStatement& s, int i) { s.bind(i, 2.5); }},
    {"bind text", [](suite::SqliteStatement& s, int i) { s.bind(i, QStringLiteral("Zürich")); }},
    {"bindTextOrNull text", [](suite::SqliteStatement& s, int i) { s.bindTextOrNull(i, QStringLiteral("Bern")); }},
    {"bindTextOrNull empty", [](suite::SqliteStatement& s, int i) { s.bindTextOrNull(i, QString()); }},
    {"bindIdOrNull id", [](suite::SqliteStatement& s, int i) { s.bindIdOrNull(i, 12); }},
    {"bindIdOrNull 0", [](suite::SqliteStatement& s, int i) { s.bindIdOrNull(i, 0); }},
};

int errorNumberOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const value::Error& e) {
        return e.number();
    }
    return 0;
}

// Each bind of a statement that was stepped and not reset raises, and so does one of a parameter
// the statement lacks; bound after a reset, the statement runs with the new value.
TEST(SqliteStatement, ABindThatSqliteRefusesRaises)
{
    suite::SqliteDb db(QStringLiteral(":memory:"), suite::SqliteDb::Mode::Create);
    db.exec(QStringLiteral("CREATE TABLE Notes (Value); INSERT INTO Notes VALUES (1), (2)"));
    for (const auto& b : Binds) {
        SCOPED_TRACE(b.name);
        auto query = db.prepare(QStringLiteral("SELECT ?1 FROM Notes"));
        b.bind(query, 1);
        ASSERT_TRUE(query.step());
        EXPECT_EQ(errorNumberOf([&] { b.bind(query, 1); }), value::err::DatabaseEngine);
        EXPECT_EQ(errorNumberOf([&] { b.bind(query, 2); }), value::err::DatabaseEngine);
        query.reset();
        EXPECT_EQ(errorNumberOf([&] { b.bind(query, 1); }), 0);
        EXPECT_EQ(errorNumberOf([&] { b.bind(query, 2); }), value::err::DatabaseEngine);

        auto insert = db.prepare(QStringLiteral("INSERT INTO Notes VALUES (?1)"));
        b.bind(insert, 1);
        ASSERT_FALSE(insert.step());
        EXPECT_EQ(errorNumberOf([&] { b.bind(insert, 1); }), value::err::DatabaseEngine);
    }
}

// The refusal names the statement, as the other errors of the layer do.
TEST(SqliteStatement, ARefusedBindNamesTheStatement)
{
    suite::SqliteDb db(QStringLiteral(":memory:"), suite::SqliteDb::Mode::Create);
    auto query = db.prepare(QStringLiteral("SELECT ?1"));
    query.bind(1, 1);
    ASSERT_TRUE(query.step());
    try {
        query.bind(1, 2);
        FAIL() << "no error";
    } catch (const value::Error& e) {
        EXPECT_TRUE(e.description().endsWith(QStringLiteral("; Anweisung: SELECT ?1"))) << e.description().toStdString();
    }
}

} // namespace
