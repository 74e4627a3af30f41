// The client-money coverage proof and its detail sheets: client credits, services and coverage funds
// against sums computed over the year file; the status line; the names that link them.

#include "core/Globals.h"
#include "core/Reports.h"
#include "jet/Database.h"
#include "jet/QueryDef.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "support/AddinFixture.h"
#include "support/SheetCells.h"
#include "support/ValueTesting.h"
#include "value/Conversions.h"
#include "views/finance/SumView.h"
#include "views/finance/TFViewMasterDetail.h"
#include "views/finance/TFViewMasterDetailZB.h"
#include "views/finance/TFViewZB.h"
#include "views/finance/TreeSums.h"
#include "views/finance/modZB.h"
#include "xl/Names.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

#include <algorithm>

using namespace addintest;
using treetest::SumFilter;
using treetest::TreeSums;
using value::Currency;

namespace {

// Tests the client-money coverage proof. Each test answers the coverage dialog, runs the command,
// and checks the proof sheet and its detail sheets. The expected figures come from TreeSums over
// the 2026 year file and from plain SQL in two helpers, so they do not depend on the view code.
// The status-line test reads the newest posted booking and then clears every posting in the file.
// The last test checks the stored creation time on its own, without the fixture.
class CoverageTest : public AddinFixture {
protected:
    // The services of a client: its movements in bookings tagged "Leistung".
    Currency services(int accountId) const
    {
        // Each call opens the year file read-only for this one query.
        suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
        // IFNULL turns a client with no tagged movements into zero, not a null currency.
        auto q = db.prepare(QStringLiteral("SELECT IFNULL(SUM(m.Amount), 0) FROM Movements m JOIN BookEntries b ON "
                                           "b.ID = m.EntryID WHERE m.AccountID = ? AND b.Tags = 'Leistung'"));
        q.bind(1, accountId);
        q.step();
        return suite::stored::currencyAt(q, 0);
    }
    // Counts the bookings without a definitive journal dated up to and including upTo.
    long unposted(const QString& upTo) const
    {
        suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
        auto q = db.prepare(QStringLiteral("SELECT COUNT(*) FROM BookEntries WHERE Definitive IS NULL AND Date < ?"));
        // Adding one to the serial and comparing with < keeps the whole end day in the count: for
        // 31.12.2026 with serial n, the query tests Date < n+1.
        q.bind(1, value::CDate(upTo).serial() + 1);
        q.step();
        return suite::stored::longAt(q, 0);
    }
};

TEST_F(CoverageTest, TheProofSetsTheClientsCreditAgainstTheFunds)
{
    // The dialog answers must be in place before the command runs. The two detail accounts give
    // the two detail sheets counted below.
    suiteUi.answer("CoverageDialog", {{"DateEnd", "31.12.2026"}, {"DetailAccounts", "1100;2030"}});
    command("F_ViewBalanceAndIncomeEx");
    const auto proof = lastView<views::TFViewZB>();
    ASSERT_NE(proof, nullptr);
    const auto sheet = proof->Sheet();
    EXPECT_EQ(sheet->Name(), "Deckungsnachweis");
    EXPECT_FALSE(proof->CanRefresh());
    SumFilter filter;
    filter.to = value::Date::fromYmd(2026, 12, 31);
    // A default filter excludes no journal, so these sums include the System journal.
    const TreeSums sums(yearFile(2026), filter);

    // Each detail sheet: every client in credit with its balance, services and the credit left.
    QHash<QString, Currency> left;
    for (const auto& view : core::goReports->ReportSheets()) {
        const auto detail = std::dynamic_pointer_cast<views::TFViewMasterDetailZB>(view);
        if (!detail)
            continue;
        const QString collective = detail->Account->Code();
        SCOPED_TRACE(collective.toStdString());
        const auto dsheet = detail->Sheet();
        EXPECT_EQ(dsheet->Name(), collective + " Guthaben");
        EXPECT_EQ(dsheet->Parent(), sheet->Parent());
        Currency remaining;
        // The client rows of a detail sheet start at row 7.
        int row = 7;
        for (const QString& client : sums.children(collective)) {
            const Currency balance = sums.total(client);
            // Only clients in credit, with a negative balance, get a row; a zero or debit balance
            // is skipped.
            if (balance >= Currency())
                continue;
            SCOPED_TRACE(client.toStdString());
            EXPECT_EQ(value::CLng(dsheet->Cells(row, 2).Value()), sums.id(client));
            EXPECT_EQ(cellAmount(dsheet, row, 7), balance);
            const Currency service = services(sums.id(client));
            EXPECT_EQ(cellAmount(dsheet, row, 10), service);
            // The credit that services cover is capped at the credit itself. With a balance of
            // -500 and services of 200, 200 is covered and -300 remains; with services of 800, 500
            // is covered and nothing remains.
            const Currency covered = std::min(service, -balance);
            EXPECT_EQ(cellAmount(dsheet, row, 12), covered);
            remaining += balance + covered;
            ++row;
        }
        // The view's row count must match the clients listed, so no client was skipped or added.
        EXPECT_EQ(detail->dataRows(), row - 7);
        EXPECT_EQ(cellText(dsheet, row, 3), "Saldi");
        EXPECT_EQ(cellAmount(dsheet, row, 13), remaining);
        // The name Saldo plus the collective account's ID must point at this sheet's totals row;
        // the proof's formula refers to it.
        const auto name = dsheet->Parent()->Names().find(QStringLiteral("Saldo%1").arg(sums.id(collective)));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->RefersToRange().Row(), row);
        EXPECT_EQ(name->RefersToRange().Parent(), dsheet);
        left.insert(collective, remaining);
    }
    // One entry per account in DetailAccounts.
    ASSERT_EQ(left.size(), 2);
    EXPECT_LT(left.value("2030"), Currency());

    // The proof: the titles with the creation time and the status line.
    EXPECT_EQ(cellText(sheet, 2, 2), "Deckungsnachweis per 31.12.26 erstellt 15.06.26-10:00");
    const QString status = cellText(sheet, 3, 2);
    // The status line must start with the same unposted count the SQL helper finds.
    EXPECT_TRUE(status.startsWith(QStringLiteral("Unverbuchte Buchungen %1 / Letztes Journal ").arg(unposted("31.12.2026"))))
        << status.toStdString();
    EXPECT_TRUE(status.contains(" erstellt "));
    EXPECT_EQ(cellText(sheet, 5, 2), "Konto");
    EXPECT_EQ(cellText(sheet, 7, 2), "Guthaben Klienten");
    Currency clients;
    for (int row : {8, 9}) {
        const QString collective = row == 8 ? "1100" : "2030";
        // Only a remaining credit shows on the proof; a positive remaining balance shows as zero.
        // For example, a remaining 120 gives 0, and -300 gives -300.
        const Currency expected = std::min(left.value(collective), Currency());
        EXPECT_EQ(cellAmount(sheet, row, 4), expected) << collective.toStdString();
        clients += expected;
    }
    // Row 9 is a live formula on the detail sheet's name, not a copied value.
    EXPECT_EQ(sheet->Cells(9, 4).Formula(), value::Variant(QStringLiteral("=Saldo%1").arg(sums.id("2030"))));
    EXPECT_EQ(cellText(sheet, 11, 2), "Deckungsmittel");
    EXPECT_EQ(cellAmount(sheet, 12, 3), sums.total("1040"));
    EXPECT_EQ(cellText(sheet, 14, 2), "Subtotal");
    // The subtotal negates the funds. The result row then adds the clients' credit: funds of 1000
    // with clients of -300 give -1000 + 300 = -700.
    EXPECT_EQ(cellAmount(sheet, 14, 3), -sums.total("1040"));
    EXPECT_EQ(cellAmount(sheet, 14, 4), -clients);
    EXPECT_EQ(cellAmount(sheet, 16, 2), -sums.total("1040") - clients);
    EXPECT_EQ(proof->lastRow(), 16);
    // No query definition ending in "temp" may be left in the database after the command.
    for (int i = 0; i < engine()->Database()->QueryDefs().Count(); ++i)
        EXPECT_FALSE(engine()->Database()->QueryDefs().Item(i)->Name().endsWith("temp"));
}

TEST_F(CoverageTest, WithBalanceTheBalanceSheetAndIncomeStatementLeaveTheSystemJournalOut)
{
    // The balance reports take their sums from the proof's one aggregation, less the System journal.
    suiteUi.answer("CoverageDialog", {{"DateEnd", "30.09.2026"}, {"DetailAccounts", "2030"}, {"WithBalance", true}});
    command("F_ViewBalanceAndIncomeEx");
    SumFilter all;
    all.to = value::Date::fromYmd(2026, 9, 30);
    SumFilter balance = all;
    // The System journal's ID is looked up over the unfiltered year.
    balance.journalsExcluded = {TreeSums(yearFile(2026), {}).journal("System")};
    const TreeSums withSystem(yearFile(2026), all);
    const TreeSums sums(yearFile(2026), balance);
    int reports = 0;
    int rowsWithSystem = 0;
    int heads = 0;
    for (const auto& view : core::goReports->ReportSheets()) {
        // The master/detail sheet of 2030 takes the same sums, with the System journal.
        if (const auto detail = std::dynamic_pointer_cast<views::TFViewMasterDetail>(view)) {
            EXPECT_EQ(detail->querySource(), "viewAccountsRecursive with the movement sums handed in");
            const auto sheet = detail->Sheet();
            // Detail rows start at row 6; rows with an empty first column are skipped.
            for (int r = 6; r < 6 + detail->dataRows(); ++r) {
                if (sheet->Cells(r, 1).Value().isEmpty())
                    continue;
                const QString code = withSystem.code(value::CLng(sheet->Cells(r, 2).Value()));
                SCOPED_TRACE(QStringLiteral("%1 row %2 %3").arg(sheet->Name()).arg(r).arg(code).toStdString());
                // Columns 8 and 9 hold the account's own movements as a difference; columns 10 and
                // 11 hold the total with sub-accounts.
                EXPECT_EQ(cellAmount(sheet, r, 8) - cellAmount(sheet, r, 9), withSystem.own(code));
                EXPECT_EQ(cellAmount(sheet, r, 10) - cellAmount(sheet, r, 11), withSystem.total(code));
                ++heads;
            }
        }
        const auto report = std::dynamic_pointer_cast<views::SumView>(view);
        if (!report)
            continue;
        ++reports;
        const auto sheet = report->Sheet();
        for (int r = 5; r < 5 + report->dataRows(); ++r) {
            // Header rows marked "beg" carry no sum.
            if (cellText(sheet, r, 2) == "beg")
                continue;
            const QString code = cellText(sheet, r, 1);
            SCOPED_TRACE(QStringLiteral("%1 row %2 %3").arg(sheet->Name()).arg(r).arg(code).toStdString());
            EXPECT_EQ(cellAmount(sheet, r, 8), sums.total(code));
            // Counts the rows whose total changes when the System journal is left out.
            rowsWithSystem += sums.total(code) != withSystem.total(code);
        }
    }
    EXPECT_GE(reports, 2); // and the report of the group deeper than the outline
    EXPECT_GT(heads, 0);
    // The System journal moves some of the accounts shown before the date.
    EXPECT_GT(rowsWithSystem, 0);
}

// The journal expected in the status line is the one of the posted booking with the highest ID.
TEST_F(CoverageTest, TheStatusLineNamesTheJournalOfTheNewestPostedBooking)
{
    long journal = 0;
    {
        suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
        auto q = db.prepare(QStringLiteral("SELECT b.Definitive FROM BookEntries b JOIN DefinitiveJournals d ON "
                                           "d.ID = b.Definitive ORDER BY b.ID DESC LIMIT 1"));
        // The year file must hold at least one posted booking, or there is no journal to compare.
        ASSERT_TRUE(q.step());
        journal = suite::stored::longAt(q, 0);
    }
    const QString status = views::BookingStatusText(QStringLiteral("31.12.2026"));
    EXPECT_TRUE(status.contains(QStringLiteral(" / Letztes Journal %1 (").arg(journal))) << status.toStdString();
    // Nothing posted: no journal named.
    suite::SqliteDb(yearFile(2026)).exec(QStringLiteral("UPDATE BookEntries SET Definitive = NULL"));
    EXPECT_TRUE(views::BookingStatusText(QStringLiteral("31.12.2026")).endsWith(QStringLiteral(" / Keine Journale")));
}

// A valid date stays the creation time across gets. Text that is not a date yields some other
// time, which then also stays fixed.
TEST(CoverageTime, IsSetOnceAndKeptUntilTheNextSet)
{
    const value::Date noon = value::Date::fromYmdHms(2020, 4, 5, 14, 30, 0);
    views::CreatedTimeSet(noon);
    EXPECT_EQ(views::CreatedTimeGet(), noon);
    EXPECT_EQ(views::CreatedTimeGet(), noon);
    // Text that is not a date, so the stored time must change from noon.
    views::CreatedTimeSet(QStringLiteral("kein Datum"));
    const value::Date now = views::CreatedTimeGet();
    EXPECT_NE(now, noon);
    EXPECT_EQ(views::CreatedTimeGet(), now);
}

} // namespace
