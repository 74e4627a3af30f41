// The entries query builder on the demo's time-and-fee database: per selection code the sums per
// item and the entry lines equal what our own SQL finds; the filters; outside text in the statement.

#include "views/reporting/modReporting1.h"

#include "ReportingFixture.h"
#include "core/Globals.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "suite/modules/ReportingModule.h"
#include "support/ValueTesting.h"
#include "value/Conversions.h"
#include "value/Date.h"

using namespace reportingtest;
using value::Variant;

namespace {

// Null serves as the "no filter" value of every optional argument of sql().
const Variant Null = Variant::null();

// The records of a statement, keyed by ItemID (Null as 0).
QMap<qint64, ItemSums> itemsOf(const QString& sql, bool entryLines)
{
    // A forward-only snapshot is enough, since the records are read once from start to end.
    const auto rs = core::goReportingModule->Database()->OpenRecordset(sql, jet::dbOpenSnapshot, jet::dbForwardOnly);
    QMap<qint64, ItemSums> items;
    for (; !rs->Eof(); rs->MoveNext()) {
        const auto f = [&](const char* name) { return rs->Fields(name).Value(); };
        const auto amount
            = [&](const char* name) { return f(name).isNull() ? value::Currency() : value::CCur(f(name)); };
        const auto time = [&](const char* name) { return f(name).isNull() ? 0.0 : value::CDbl(f(name)); };
        // operator[] starts a new key at zero sums. A Null ItemID becomes key 0, the same as
        // COALESCE in sumsBy.
        ItemSums& sums = items[f("ItemID").isNull() ? 0 : value::CLng(f("ItemID"))];
        // Hours are summed per record here but per group in sumsBy. The totals agree only up to
        // rounding, hence the tolerance in expectSame.
        sums.hours += 24 * (time("TimeTo") - time("TimeFrom") - time("TimeBreak"));
        sums.charges += amount("Charges");
        sums.expenses += amount("Expenses");
        sums.adapted += amount("Adapted");
        sums.billed += amount("Billed");
        sums.vat += amount("VAT");
        sums.charges1 += amount("Charges1");
        sums.billed1 += amount("Billed1");
        // A summary statement has one record per item, not per entry, so its entries stay 0 and
        // are not compared.
        sums.entries += entryLines ? 1 : 0;
    }
    rs->Close();
    return items;
}

void expectSame(
    const QMap<qint64, ItemSums>& actual, const QMap<qint64, ItemSums>& expected, bool entryLines, const QString& what)
{
    // The keys are checked first; a key missing from actual then compares against a default
    // ItemSums from value().
    EXPECT_EQ(actual.keys(), expected.keys()) << qPrintable(what);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const ItemSums& a = actual.value(it.key());
        const ItemSums& e = it.value();
        const QString item = what + QStringLiteral(" item %1").arg(it.key());
        // Hours are doubles summed in another order, so they are compared with a tolerance;
        // Currency amounts must match exactly.
        EXPECT_NEAR(a.hours, e.hours, 1e-6) << qPrintable(item);
        EXPECT_EQ(a.charges, e.charges) << qPrintable(item);
        EXPECT_EQ(a.expenses, e.expenses) << qPrintable(item);
        EXPECT_EQ(a.adapted, e.adapted) << qPrintable(item);
        EXPECT_EQ(a.billed, e.billed) << qPrintable(item);
        EXPECT_EQ(a.vat, e.vat) << qPrintable(item);
        EXPECT_EQ(a.charges1, e.charges1) << qPrintable(item);
        EXPECT_EQ(a.billed1, e.billed1) << qPrintable(item);
        if (entryLines) {
            EXPECT_EQ(a.entries, e.entries) << qPrintable(item);
        }
    }
}

// The second argument of TRSql is always false here; the named defaults apply no filter.
QString sql(int reportType, int selType, const QString& item = QString(), const Variant& from = Null,
    const Variant& to = Null, const std::optional<QStringList>& types = std::nullopt, const Variant& archive = Null,
    const Variant& proforma = Null, const QString& project = QString())
{
    return views::TRSql(reportType, false, selType, item, from, to, types, archive, proforma, project);
}

struct ItemCase {
    int selType;
    const char* item; // over Entry e and Project p
    const char* condition;
};

// Each case is a selection code, the key the statement's ItemID should equal, and the condition
// that narrows the entries. Charge and expense types only count entries that have that amount.
const ItemCase ItemCases[] = {
    {101, "e.ProjectID", ""},
    {103, "p.PersonID", ""},
    {104, "e.PersonID", ""},
    {105, "p.DepartmentID", ""},
    {106, "p.ProjectTypeID", ""},
    {107, "e.TypeCharges", "e.Charges <> 0"},
    {108, "e.TypeExpenses", "e.Expenses <> 0"},
};

class TRSqlTest : public ReportingFixture { };

} // namespace

TEST_F(TRSqlTest, SumsAndEntryLinesPerItemEqualTheDatabase)
{
    for (const ItemCase& c : ItemCases) {
        const auto expected = sumsBy(QLatin1String(c.item), QLatin1String(c.condition));
        ASSERT_FALSE(expected.isEmpty()) << c.selType;
        const QString what = QStringLiteral("code %1").arg(c.selType);
        // Report type 2 gives one summary record per item, and type 1 gives the entry lines, whose
        // count is compared too.
        expectSame(itemsOf(sql(2, c.selType), false), expected, false, what + QStringLiteral(" sums"));
        expectSame(itemsOf(sql(1, c.selType), true), expected, true, what + QStringLiteral(" lines"));
    }
    // Items without a person, a charge type: entries of no person, a fee of no type.
    EXPECT_TRUE(sumsBy("e.PersonID").contains(0));
    EXPECT_TRUE(sumsBy("e.TypeCharges", "e.Charges <> 0").contains(0));
}

TEST_F(TRSqlTest, SumsPerProjectOfOneItem)
{
    // The department and project-type totals of one item join the project's person.
    const ItemCase cases[] = {{103, "p.PersonID", "p.PersonID = 1"}, {105, "p.DepartmentID", "p.DepartmentID = 1"},
        {106, "p.ProjectTypeID", "p.ProjectTypeID = 1"}};
    for (const ItemCase& c : cases) {
        // The expected sums are per project, for the projects whose person, department or project
        // type is 1. That is what report type 3 lists for item "1".
        const auto expected = sumsBy("e.ProjectID", QLatin1String(c.condition));
        ASSERT_FALSE(expected.isEmpty()) << c.selType;
        expectSame(itemsOf(sql(3, c.selType, "1"), false), expected, false, QStringLiteral("code %1").arg(c.selType));
    }
}

TEST_F(TRSqlTest, FiltersOfARun)
{
    const Variant jan1 = Variant(value::Date::fromYmd(2026, 1, 1));
    const Variant dec31 = Variant(value::Date::fromYmd(2026, 12, 31));
    // The serials give the conditions numbers. A "to" date is an exclusive bound one day later, so
    // 31 December still counts whole.
    const double first = value::Date::fromYmd(2026, 1, 1).serial();
    const double last = value::Date::fromYmd(2026, 12, 31).serial();
    struct Case {
        QString statement;
        QString condition;
    } cases[] = {
        {sql(1, 101, {}, jan1, dec31), QStringLiteral("e.BookDate >= %1 AND e.BookDate < %2").arg(first).arg(last + 1)},
        {sql(1, 101, {}, jan1), QStringLiteral("e.BookDate >= %1").arg(first)},
        {sql(1, 101, {}, Null, jan1), QStringLiteral("e.BookDate < %1").arg(first + 1)},
        {sql(1, 101, {}, dec31, jan1), QStringLiteral("0")},
        {sql(1, 101, {}, Null, Null, std::nullopt, Variant(false)), QStringLiteral("e.Archive = 0")},
        {sql(1, 101, {}, Null, Null, std::nullopt, Variant()), QStringLiteral("e.Archive = 0")},
        {sql(1, 101, {}, Null, Null, std::nullopt, Variant(true)), QStringLiteral("e.Archive <> 0")},
        {sql(1, 101, {}, Null, Null, std::nullopt, Null, Variant(true)), QStringLiteral("e.ChargesType = -1")},
        {sql(1, 101, {}, Null, Null, std::nullopt, Null, Variant(false)), QStringLiteral("e.ChargesType = 0")},
        {sql(1, 101, {}, Null, Null, QStringList {"A", "R"}),
            QStringLiteral("substr(e.RecTypeText, 1, 1) IN ('A', 'R')")},
        {sql(1, 101, {}, Null, Null, QStringList {}), QString()},
        {sql(1, 101, {}, Null, Null, std::nullopt, Null, Null, "11001"), QStringLiteral("p.AccountCode = '11001'")},
        {sql(1, 101, {}, Null, Null, std::nullopt, Null, Null, "99999"), QString()},
        {sql(1, 102, "11004"), QStringLiteral("p.AccountCode = '11004'")},
    };
    // Each statement is compared with the entries its condition selects. The reversed range
    // expects "0", which matches nothing, so both sides must be empty.
    for (const Case& c : cases) {
        const auto expected = sumsBy("e.ProjectID", c.condition);
        expectSame(itemsOf(c.statement, true), expected, true, c.statement);
    }
}

TEST_F(TRSqlTest, OutsideTextInTheStatement)
{
    // Outside text must reach the statement only as quoted or checked text. A double quote is
    // doubled, a numeric item is trimmed, and an empty or unknown item becomes a true condition.
    struct Case {
        int selType;
        QString item;
        QString fragment;
    } cases[] = {
        {101, QStringLiteral("11\"01"), QStringLiteral("WHERE ((Project.AccountCode=\"11\"\"01\") AND")},
        {103, QStringLiteral(" 2"), QStringLiteral("WHERE ((Project.PersonID=2) AND")},
        {105, QString(), QStringLiteral("WHERE (TRUE AND")},
        {111, QStringLiteral("x"), QStringLiteral("WHERE ((True) AND")},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(sql(1, c.selType, c.item).contains(c.fragment)) << c.selType << " " << qPrintable(c.item);
    // A single quote in a record type is doubled inside its SQL string.
    EXPECT_TRUE(sql(1, 101, {}, Null, Null, QStringList {"'"}).contains("IN ('''')"));
    // An item that must be a number and is not, an ID list with more than numbers.
    for (const int selType : {103, 104, 105, 106, 107, 108})
        EXPECT_EQ(value::errorOf([&] { sql(1, selType, "1) OR (1=1"); }), 13) << selType;
    // An ID list with anything besides numbers raises error 13 before any SQL is built.
    EXPECT_EQ(value::errorOf([] { views::TRSqlEntries("1,2);DELETE FROM Entry;--"); }), 13);
    // A Finance path that SQL cannot name.
    EXPECT_EQ(views::SqlDatabasePath("/a/b c.tdb5f"), "[/a/b c.tdb5f]");
    // The path is wrapped in brackets, so a path containing "]" cannot be named and raises error
    // 5.
    EXPECT_EQ(value::errorOf([] { views::SqlDatabasePath("/a]b.tdb5f"); }), 5);
}

TEST_F(TRSqlTest, EntriesByID)
{
    // The keys are the ItemIDs of the entries asked for, not the entry IDs themselves.
    const auto items = itemsOf(views::TRSqlEntries("16, 3"), true);
    EXPECT_EQ(items.keys(), (QList<qint64> {2, 3}));
    // An empty ID list yields a statement with no records.
    EXPECT_EQ(itemsOf(views::TRSqlEntries(""), true).size(), 0);
}
