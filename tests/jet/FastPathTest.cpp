// The engine's functions on SQLite's own values: the text functions cut UTF-8 in place and the
// Currency sum adds stored amounts without the value layer. Each must give what the general path
// gives (the text as a QString, each amount as a Currency).

#include "Printing.h"
#include "jet/DBEngine.h"
#include "jet/Database.h"
#include "jet/engine/Connection.h"
#include "jet/engine/Utf16Units.h"
#include "value/Currency.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

using namespace jet::detail;

namespace {

// Texts as bytes: ASCII, umlauts, a three-byte and a four-byte character (two UTF-16 units), a NUL,
// and bytes that are no UTF-8 (a lone continuation, overlong, truncated, a surrogate, beyond U+10FFFF).
const QByteArray Texts[] = {
    "",
    "G Gebühren",
    "Müller AG",
    "1020",
    QByteArray("a\0b", 3),
    "€ 12.50",
    "x\xF0\x9F\x98\x80y\xF0\x9F\x98\x80",
    "\xF0\x9F\x98\x80",
    "ab\x80" "cd",
    "\xC0\x80" "x",
    "ab\xE2\x82",
    "\xED\xA0\x80z",
    "\xF5\x80\x80\x80",
    "Straße\xC3",
};

struct Memory {
    QTemporaryDir dir;
    jet::DBEngine engine;
    std::shared_ptr<jet::Database> db = engine.CreateDatabase(dir.filePath(QStringLiteral("t.tdb5f")));
    sqlite3* handle() const { return db->connection()->handle(); }
};

// The first column of a statement's one row, as bytes (nullopt for NULL); the statement's
// parameters are the text (bound as TEXT, whatever its bytes) and the numbers.
std::optional<QByteArray> one(sqlite3* h, const char* sql, const QByteArray& text, std::initializer_list<int> numbers)
{
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(h, sql, -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_bind_text(s, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    int i = 2;
    for (int n : numbers)
        sqlite3_bind_int(s, i++, n);
    EXPECT_EQ(sqlite3_step(s), SQLITE_ROW) << sql;
    std::optional<QByteArray> out;
    if (sqlite3_column_type(s, 0) != SQLITE_NULL)
        out = QByteArray(reinterpret_cast<const char*>(sqlite3_column_blob(s, 0)), sqlite3_column_bytes(s, 0));
    sqlite3_finalize(s);
    return out;
}

} // namespace

TEST(FastPath, TextFunctionsCutAsTheQStringDoes)
{
    Memory m;
    for (const QByteArray& bytes : Texts) {
        const QString text = QString::fromUtf8(bytes);
        const auto expect = [&](const char* sql, std::initializer_list<int> numbers, const QString& want) {
            EXPECT_EQ(one(m.handle(), sql, bytes, numbers), std::optional<QByteArray>(want.toUtf8()))
                << sql << " on " << bytes.toHex().constData();
        };
        expect("SELECT jet_len(?1)", {}, QString::number(text.size()));
        for (int n = 0; n <= text.size() + 1; ++n) {
            expect("SELECT jet_left(?1, ?2)", {n}, text.left(n));
            expect("SELECT jet_right(?1, ?2)", {n}, text.right(n));
            expect("SELECT jet_mid(?1, ?2)", {n + 1}, text.mid(n));
            for (int length = 0; length <= 3; ++length)
                expect("SELECT jet_mid(?1, ?2, ?3)", {n + 1, length}, text.mid(n, length));
        }
    }
}

TEST(FastPath, Utf16UnitsAnswerOnlyWhereExact)
{
    // Well-formed text is walked whole; a cut inside a surrogate pair and bytes that are no UTF-8
    // are left to the QString path.
    int offset = -1;
    std::int64_t units = -1;
    EXPECT_TRUE(countUtf16Units("G Geb\xC3\xBChren", 11, units));
    EXPECT_EQ(units, 10);
    EXPECT_TRUE(skipUtf16Units("x\xF0\x9F\x98\x80y", 6, 0, 3, offset));
    EXPECT_EQ(offset, 5);
    EXPECT_FALSE(skipUtf16Units("x\xF0\x9F\x98\x80y", 6, 0, 2, offset));
    EXPECT_FALSE(countUtf16Units("ab\x80", 3, units));
    EXPECT_TRUE(skipUtf16Units("ab\x80", 3, 0, 2, offset)); // the bad byte lies beyond the cut
    EXPECT_EQ(offset, 2);
}

TEST(FastPath, CurrencySumsStayExact)
{
    // Amounts as stored (REAL, INTEGER or NULL): the sum is theirs as the value layer adds them, and
    // where given that exact figure.
    struct Case {
        std::vector<const char*> amounts; // nullptr: NULL; "i:" prefix: stored as INTEGER
        const char* sum; // nullptr: NULL; "": as the value layer adds them
    };
    const std::vector<const char*> tenths(1000, "0.1");
    const Case cases[] = {
        {{"0.1", "0.2", "0.3"}, "0.6"},
        {tenths, "100"},
        {{"5969052.6", "-0.0001", "0.0001"}, "5969052.6"},
        {{"-12.35", "-0.05", nullptr, "i:3"}, "-9.4"},
        {{"90000000000.1234", "90000000000.1234"}, "180000000000.2468"},
        {{"0.00005"}, ""},
        {{"0.00015", "-0.00025", "1.23456"}, ""},
        {{nullptr, nullptr}, nullptr},
        {{"i:-7", "i:7"}, "0"},
    };
    Memory m;
    sqlite3* h = m.handle();
    const auto exec = [h](const QByteArray& sql) {
        ASSERT_EQ(sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    };
    const auto amount = [](const char* text) { return value::Currency::fromDouble(QByteArray(text).toDouble()); };
    for (const Case& c : cases) {
        exec("DROP TABLE IF EXISTS A; CREATE TABLE A (V CURRENCY); BEGIN");
        std::optional<value::Currency> want;
        for (const char* a : c.amounts) {
            if (!a) {
                exec("INSERT INTO A VALUES (NULL)");
                continue;
            }
            const bool integer = qstrncmp(a, "i:", 2) == 0;
            const char* number = integer ? a + 2 : a;
            exec(QByteArray("INSERT INTO A VALUES (") + (integer ? "" : "CAST(") + number + (integer ? ")" : " AS REAL))"));
            want = want.value_or(value::Currency()) + amount(number);
        }
        exec("COMMIT");
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT jet_sumcur(V) FROM A", -1, &s, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        std::optional<value::Currency> got;
        if (sqlite3_column_type(s, 0) != SQLITE_NULL)
            got = value::Currency::fromDouble(sqlite3_column_double(s, 0));
        sqlite3_finalize(s);
        EXPECT_EQ(got, want) << (c.sum ? c.sum : "NULL");
        if (c.sum && *c.sum) {
            EXPECT_EQ(got, amount(c.sum)) << c.sum;
        } else if (!c.sum) {
            EXPECT_FALSE(got.has_value());
        }
    }
    // Beyond Currency's range: error 6 (Overflow), not a wrapped sum.
    exec("DELETE FROM A; INSERT INTO A VALUES (900000000000000.5), (900000000000000.5)");
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT jet_sumcur(V) FROM A", -1, &s, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(s), SQLITE_ERROR);
    EXPECT_EQ(QString::fromUtf8(sqlite3_errmsg(h)), QStringLiteral("jet:6:Überlauf"));
    sqlite3_finalize(s);
}

TEST(FastPath, FirstAndLastKeepTheValueOfTheirRow)
{
    // Each column's values in row order: First and Last give the first and the last one as stored,
    // Null included, whatever the type.
    Memory m;
    sqlite3* h = m.handle();
    ASSERT_EQ(sqlite3_exec(h,
                  "CREATE TABLE K (G INTEGER, V); INSERT INTO K VALUES (1, 7), (1, 'Müller'), (1, 2.5), "
                  "(2, 'x'), (2, NULL), (3, NULL), (3, X'00FF'), (4, 2.5), (4, -9000000000), (5, 'ä')",
                  nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h,
                  "SELECT G, typeof(jet_first(V)) || ':' || quote(jet_first(V)), typeof(jet_last(V)) || ':' "
                  "|| quote(jet_last(V)) FROM K GROUP BY G ORDER BY G",
                  -1, &s, nullptr),
        SQLITE_OK);
    QStringList rows;
    while (sqlite3_step(s) == SQLITE_ROW)
        rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))) + QStringLiteral(" ")
                + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
    sqlite3_finalize(s);
    EXPECT_EQ(rows.join(QStringLiteral(" | ")),
        QStringLiteral("integer:7 real:2.5 | text:'x' null:NULL | null:NULL blob:X'00FF' | real:2.5 "
                       "integer:-9000000000 | text:'ä' text:'ä'"));
}
