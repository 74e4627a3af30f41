/*
 * Tests the year navigation helpers. They find the first, previous, next and last year files
 * around the open year, cut the year list into pages of twenty newest first, pick the chooser row
 * for the open file and build a sibling year's path. years() builds calendar-year rows from 2001
 * upwards with 2003 flagged, so the pure helpers run without a database. The DemoYears fixture
 * then reads the rows of the open demo Finance database through ReadYearRows and checks the same
 * neighbour search.
 */
#include "launcher/YearNavigation.h"

#include "core/Globals.h"
#include "launcher/LauncherTest.h"
#include "suite/engine/BusinessYearList.h"
#include "suite/engine/FinanceEngine.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace launcher;
using value::Date;

namespace {

// Years 2001 to 2000 + count, calendar years, each file "Firma <year>.tdb5f"; 2003 archived.
QList<YearRow> years(int count)
{
    QList<YearRow> rows;
    for (int year = 2001; year <= 2000 + count; ++year)
        rows.append({QStringLiteral("Firma %1.tdb5f").arg(year), year == 2003 ? 3 : 0, Date::fromYmd(year, 1, 1),
            Date::fromYmd(year, 12, 31)});
    return rows;
}

value::Variant endOf(int year)
{
    return Date::fromYmd(year, 12, 31);
}

} // namespace

TEST(YearNavigation, NeighboursOfTheOpenYearFoundByItsEndDate)
{
    const struct {
        int count;
        value::Variant openEnd;
        const char *first, *previous, *next, *last;
    } cases[] = {
        {5, endOf(2003), "Firma 2001.tdb5f", "Firma 2002.tdb5f", "Firma 2004.tdb5f", "Firma 2005.tdb5f"},
        {5, endOf(2001), "Firma 2001.tdb5f", "", "Firma 2002.tdb5f", "Firma 2005.tdb5f"},
        {5, endOf(2005), "Firma 2001.tdb5f", "Firma 2004.tdb5f", "", "Firma 2005.tdb5f"},
        // No year ends then: previous is the last of the list, next stays empty.
        {5, Date::fromYmd(2003, 6, 30), "Firma 2001.tdb5f", "Firma 2005.tdb5f", "", "Firma 2005.tdb5f"},
        {1, endOf(2001), "Firma 2001.tdb5f", "", "", "Firma 2001.tdb5f"},
        {0, endOf(2001), "", "", "", ""},
    };
    for (const auto& c : cases) {
        const YearNeighbours n = LoadYearNeighbours(years(c.count), c.openEnd);
        EXPECT_EQ(n.first, c.first) << c.count;
        EXPECT_EQ(n.previous, c.previous) << c.count;
        EXPECT_EQ(n.next, c.next) << c.count;
        EXPECT_EQ(n.last, c.last) << c.count;
    }
}

TEST(YearNavigation, PagesOfTwentyNewestFirst)
{
    const QList<YearRow> rows = years(25);
    // Offset 0 holds 2025 down to 2006, with the open 2024 as row 1. Later is disabled on the
    // first page, and earlier is enabled because five years remain.
    const YearPage first = YearPageAt(rows, 0, endOf(2024));
    ASSERT_EQ(first.rows.size(), 20);
    EXPECT_EQ(first.rows.first().fileName, "Firma 2025.tdb5f");
    EXPECT_EQ(first.rows.last().fileName, "Firma 2006.tdb5f");
    EXPECT_TRUE(first.rows[1].isOpenYear);
    EXPECT_FALSE(first.rows[0].isOpenYear);
    EXPECT_FALSE(first.laterEnabled);
    EXPECT_TRUE(first.earlierEnabled);

    // Offset 20 holds the last five years, 2005 down to 2001, with 2003 at index 2.
    const YearPage second = YearPageAt(rows, 20, endOf(2024));
    ASSERT_EQ(second.rows.size(), 5);
    EXPECT_EQ(second.rows.first().fileName, "Firma 2005.tdb5f");
    EXPECT_EQ(second.rows.last().fileName, "Firma 2001.tdb5f");
    EXPECT_TRUE(second.rows[2].archived);
    EXPECT_TRUE(second.laterEnabled);
    EXPECT_FALSE(second.earlierEnabled);

    // Exactly twenty years: no earlier page. A page beyond the last year is empty and can page back.
    EXPECT_FALSE(YearPageAt(years(20), 0, endOf(2001)).earlierEnabled);
    const YearPage beyond = YearPageAt(rows, 40, endOf(2024));
    EXPECT_TRUE(beyond.rows.isEmpty());
    EXPECT_TRUE(beyond.laterEnabled);
    EXPECT_FALSE(beyond.earlierEnabled);
}

TEST(YearNavigation, ChooserHighlightsTheOpenYearsFileElseTheNewest)
{
    QList<YearRow> newestFirst = years(5);
    std::reverse(newestFirst.begin(), newestFirst.end());
    // Reversed, index 0 is 2005 and 2002 sits at index 3. Names are compared without their
    // extension but with exact case; no match gives the newest row 0, and an empty list gives -1.
    EXPECT_EQ(YearChooserRow(newestFirst, "/daten/Firma 2002.tdb5f"), 3);
    EXPECT_EQ(YearChooserRow(newestFirst, "/daten/Firma 2002.bak"), 3); // base names compared
    EXPECT_EQ(YearChooserRow(newestFirst, "/daten/firma 2002.tdb5f"), 0); // exactly
    EXPECT_EQ(YearChooserRow({}, "/daten/Firma 2002.tdb5f"), -1);
    // Only the file name is replaced; the folder is kept with whichever separator it uses.
    EXPECT_EQ(YearPath("/daten/Mandant/Firma 2002.tdb5f", "Firma 2001.tdb5f"), "/daten/Mandant/Firma 2001.tdb5f");
    EXPECT_EQ(YearPath("C:\\Daten\\Firma 2002.tdb5f", "Firma 2001.tdb5f"), "C:\\Daten\\Firma 2001.tdb5f");
}

class DemoYears : public launchertest::LauncherTest { };

TEST_F(DemoYears, NeighboursOverTheDemoClient)
{
    const auto& engine = core::goFinanceEngine;
    openYear(2026);
    // With 2026 open, two rows are read, in ascending order, so 2025 comes first.
    QList<YearRow> rows = ReadYearRows(*engine->BusinessYears());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].fileName, "Alpenblick 2025.tdb5f");
    YearNeighbours n = LoadYearNeighbours(rows, engine->YearEnd());
    EXPECT_EQ(n.previous, "Alpenblick 2025.tdb5f");
    EXPECT_EQ(n.next, "");
    EXPECT_EQ(n.first, "Alpenblick 2025.tdb5f");
    EXPECT_EQ(n.last, "Alpenblick 2026.tdb5f");

    openYear(2025);
    // Reopening 2025 moves the open end date, so the neighbours flip: no previous year, and next
    // is 2026.
    n = LoadYearNeighbours(ReadYearRows(*engine->BusinessYears()), engine->YearEnd());
    EXPECT_EQ(n.previous, "");
    EXPECT_EQ(n.next, "Alpenblick 2026.tdb5f");
}
