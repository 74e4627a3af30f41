// The account-tree walk, the whole-chart balance sheet it writes, and the master/detail sheet of a
// collective account, checked against sums computed over the year file with plain SQL.

#include "views/finance/PlanWalk.h"
#include "core/Globals.h"
#include "core/Reports.h"
#include "foundation/ReportHelpers.h"
#include "jet/Database.h"
#include "jet/QueryDef.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "support/AddinFixture.h"
#include "support/SheetCells.h"
#include "support/ValueTesting.h"
#include "value/Conversions.h"
#include "views/finance/TFViewFullPlan.h"
#include "views/finance/TFViewMasterDetail.h"
#include "views/finance/TreeLaunchers.h"
#include "views/finance/TreeSums.h"
#include "xl/Border.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <QHash>
#include <QSet>
#include <functional>

using namespace addintest;
using treetest::SumFilter;
using treetest::TreeSums;
using value::Currency;

namespace {

// Each listed row becomes a term relative to the end row: for "5;6;7;10;" and end row 11 the
// offsets are 5-11=-6, -5, -4 and 10-11=-1. An empty list, or one of separators only, yields an
// empty formula.
TEST(PlanWalkFormula, AddsTheListedRowsRelativeToTheEndRow)
{
    const struct {
        const char* list;
        long endRow;
        const char* formula;
    } cases[] = {{"5;6;7;10;", 11, "=+R[-6]C+R[-5]C+R[-4]C+R[-1]C"}, {"8;9;", 10, "=+R[-2]C+R[-1]C"},
        {"48;49;", 50, "=+R[-2]C+R[-1]C"}, {"", 5, ""}, {";;", 5, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(views::PlanWalk::BuildSumFormula(QString::fromLatin1(c.list), c.endRow), QString::fromLatin1(c.formula))
            << c.list;
}

class TreeViewsTest : public AddinFixture {
protected:
    // Looks up an engine account by its code, which the tests below hand to the walk and to the
    // sheet writers.
    std::shared_ptr<suite::EngineAccount> account(const QString& code) const
    {
        return engine()->Accounts()->Item(code);
    }
};

TEST_F(TreeViewsTest, TheWalkRaisesBeginLeavesAndEndWithTheirRowsLevelsAndSums)
{
    views::PlanWalk walk;
    QStringList events;
    // Each handler records its account's code with the row, indent and outline it gets, so the
    // order and numbering of the whole walk can be compared as text.
    walk.AccountShow = [&](views::PlanWalk::Account& a, long& row, long& indent, long& outline) {
        events << QStringLiteral("show %1 %2 %3 %4").arg(a->Code()).arg(row).arg(indent).arg(outline);
    };
    walk.AccountBegin = [&](views::PlanWalk::Account& a, long& row, long& indent, long& outline) {
        events << QStringLiteral("begin %1 %2 %3 %4").arg(a->Code()).arg(row).arg(indent).arg(outline);
    };
    walk.AccountEnd = [&](views::PlanWalk::Account& a, long& row, long& indent, long& outline, QString& formula) {
        events << QStringLiteral("end %1 %2 %3 %4 %5").arg(a->Code()).arg(row).arg(indent).arg(outline).arg(formula);
    };
    // A cancelled walk does not leave the next run empty.
    walk.Cancel = true;
    // Starting after row 4 at indent 0, group 10 begins on row 5 at outline 2. Each level adds one
    // to indent and outline. A group's end row follows its last sub-row, one outline level lower
    // than its begin row: end 100 on row 13 adds rows 6 to 12.
    walk.Start(QStringLiteral("10"), 4, 0);
    const QStringList expected {"begin 10 5 0 2", "begin 100 6 1 3", "show 1000 7 2 4", "show 1010 8 2 4",
        "show 1020 9 2 4", "show 1021 10 2 4", "show 1022 11 2 4", "show 1040 12 2 4",
        "end 100 13 1 2 =+R[-7]C+R[-6]C+R[-5]C+R[-4]C+R[-3]C+R[-2]C+R[-1]C", "begin 110 14 1 3", "begin 1100 15 2 4"};
    // Only the start of the walk is compared, since the chart goes on below 110; the last event
    // must close group 10 at indent 0 and outline 1.
    EXPECT_EQ(events.mid(0, expected.size()), expected);
    EXPECT_TRUE(events.last().startsWith("end 10 "));
    EXPECT_TRUE(events.last().contains(" 0 1 =+R[-"));
    // A leaf: one line on the next row.
    events.clear();
    // Start also takes an account ID. A leaf gets a single show row right after the given row, at
    // the given indent and at outline indent plus 2.
    walk.Start(account("1000")->ID(), 40, 3);
    EXPECT_EQ(events, QStringList({"show 1000 41 3 5"}));
    // A key the engine does not know: account 1 instead.
    events.clear();
    walk.Start(QStringLiteral("no such"), 4, 0);
    EXPECT_EQ(events.value(0), "begin B 5 0 2");
}

TEST_F(TreeViewsTest, TheWholeChartAddsUpToTheBalanceOfEveryGroup)
{
    auto view = std::make_shared<views::TFViewFullPlan>();
    view->Description = QStringLiteral("Test");
    view->Populate();
    core::goReports->Add(view);
    const auto sheet = view->Sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Name(), "Totalbilanz");
    EXPECT_EQ(cellText(sheet, 4, 6), "Betrag");

    // Unfiltered sums cover opening balances and all movements of the 2026 year file.
    const TreeSums sums(yearFile(2026), {});
    ASSERT_GT(view->dataRows(), 40);
    EXPECT_EQ(cellText(sheet, 5, 2), "beg");
    EXPECT_EQ(sums.code(value::CLng(sheet->Cells(5, 1).Value())), "B");
    // Column 1 holds the account ID and column 2 the row kind. A "beg" row carries only the
    // group's own amount in column 6. Every other row carries the total of its subtree, which must
    // also equal column 4 minus column 5.
    for (int r = 5; r < 5 + view->dataRows(); ++r) {
        const QString code = sums.code(value::CLng(sheet->Cells(r, 1).Value()));
        const QString kind = cellText(sheet, r, 2);
        SCOPED_TRACE(QStringLiteral("row %1 %2 %3").arg(r).arg(code, kind).toStdString());
        // Excel allows at most eight outline levels, so the tree's depth must stay within them.
        EXPECT_LE(value::CLng(sheet->Rows(r).OutlineLevel()), 8);
        if (kind == QLatin1String("beg")) {
            EXPECT_EQ(cellAmount(sheet, r, 6), sums.own(code));
            continue;
        }
        EXPECT_EQ(cellAmount(sheet, r, 6), sums.total(code));
        EXPECT_EQ(cellAmount(sheet, r, 4) - cellAmount(sheet, r, 5), cellAmount(sheet, r, 6));
    }
    // Client accounts stand under their collective account.
    const int last = 4 + int(view->dataRows());
    // The last data row closes the top group at outline level 1.
    EXPECT_EQ(cellText(sheet, last, 2), "end");
    EXPECT_EQ(value::CLng(sheet->Rows(last).OutlineLevel()), 1);
}

TEST_F(TreeViewsTest, TheMasterDetailSheetShowsEachClientWithItsTotal)
{
    // Writes the sheet of collective account 2030 with default options; the new view is the last
    // of the report sheets.
    views::WriteMasterDetail(account("2030"), {});
    const auto view = std::dynamic_pointer_cast<views::TFViewMasterDetail>(core::goReports->ReportSheets().last());
    ASSERT_NE(view, nullptr);
    const auto sheet = view->Sheet();
    EXPECT_EQ(sheet->Name(), "2030 Klientengelder");
    EXPECT_EQ(cellText(sheet, 2, 3), foundation::AccountLabel(account("2030")) + " (konsolidiert)");
    EXPECT_EQ(cellText(sheet, 3, 3), "Saldi per 31.12.2026");

    const TreeSums sums(yearFile(2026), {});
    // The client rows start at row 6 and follow the same code order that children returns.
    const QStringList clients = sums.children("2030");
    ASSERT_EQ(view->dataRows(), clients.size());
    Currency all;
    for (int i = 0; i < clients.size(); ++i) {
        const int r = 6 + i;
        SCOPED_TRACE(clients[i].toStdString());
        EXPECT_EQ(value::CLng(sheet->Cells(r, 2).Value()), sums.id(clients[i]));
        EXPECT_TRUE(cellText(sheet, r, 3).startsWith(clients[i] + " ")); // "0010" stays text
        // Column 10 minus column 11 is the client's balance, including everything below it.
        EXPECT_EQ(cellAmount(sheet, r, 10) - cellAmount(sheet, r, 11), sums.total(clients[i]));
        all += sums.total(clients[i]);
    }
    // The total row follows right after the client rows, and its balance is the sum of all client
    // totals.
    const int total = 6 + int(view->dataRows());
    EXPECT_EQ(cellText(sheet, total, 3), "Total");
    EXPECT_EQ(cellAmount(sheet, total, 10) - cellAmount(sheet, total, 11), all);
    EXPECT_EQ(cellText(sheet, total + 1, 3), "Saldo");

    // A double-click on the total row tells what to click; on a client's row it opens its statement.
    const auto click = [&](int row) {
        sheet->Activate();
        sheet->Cells(row, 3).Select();
        return sheet->raiseBeforeDoubleClick(sheet->Cells(row, 3));
    };
    EXPECT_TRUE(click(total));
    EXPECT_EQ(shownBoxes().last(), "Auszug wählen|Doppelklicken Sie eine Zeile mit einem Konto!");
    // A click on a client's row adds exactly one report sheet, a statement named after the
    // client's code.
    const int sheets = core::goReports->ReportSheets().size();
    EXPECT_TRUE(click(6));
    ASSERT_EQ(core::goReports->ReportSheets().size(), sheets + 1);
    EXPECT_EQ(core::goReports->ReportSheets().last()->Sheet()->Name(), "Auszug " + clients[0]);
}

// A group whose sub-accounts have sub-accounts of their own (10: its groups, their accounts, the
// debtors' clients): each head row is followed by its whole subtree, indented by depth, with the
// sums of the head row over exactly those rows.
TEST_F(TreeViewsTest, TheMasterDetailSheetWritesEachHeadWithItsSubtreeIndentedByDepth)
{
    views::WriteMasterDetail(account("10"), {});
    const auto view = std::dynamic_pointer_cast<views::TFViewMasterDetail>(core::goReports->ReportSheets().last());
    ASSERT_NE(view, nullptr);
    const auto sheet = view->Sheet();
    const TreeSums sums(yearFile(2026), {});
    // Every head row carries the ID of 10 in column 1, while its sub-rows leave that column empty.
    const int masterId = sums.id("10");

    // The subtree of each head with the depth of each account below it (the head's children 1).
    std::function<void(const QString&, int, QHash<QString, int>&)> below
        = [&](const QString& code, int depth, QHash<QString, int>& depths) {
              for (const QString& child : sums.children(code)) {
                  depths.insert(child, depth);
                  below(child, depth + 1, depths);
              }
          };
    const QStringList heads = sums.children("10");
    int r = 6;
    int deepest = 0;
    for (const QString& head : heads) {
        SCOPED_TRACE(head.toStdString());
        ASSERT_EQ(value::CLng(sheet->Cells(r, 1).Value()), masterId);
        ASSERT_EQ(sums.code(value::CLng(sheet->Cells(r, 2).Value())), head);
        QHash<QString, int> depths;
        below(head, 1, depths);
        // k is the number of sub-rows of this head. With k = 3, column 6 holds
        // =SUM(R[1]C[-2]:R[3]C[-2]), the column-4 values of the three rows below; with no rows it
        // holds a plain 0.
        const int k = int(depths.size());
        EXPECT_EQ(value::TextOf(sheet->Cells(r, 6).FormulaR1C1()),
            k > 0 ? QStringLiteral("=SUM(R[1]C[-2]:R[%1]C[-2])").arg(k) : QStringLiteral("0"));
        // Columns 8 minus 9 give the head's own amount, and columns 10 minus 11 its whole subtree.
        EXPECT_EQ(cellAmount(sheet, r, 8) - cellAmount(sheet, r, 9), sums.own(head));
        EXPECT_EQ(cellAmount(sheet, r, 10) - cellAmount(sheet, r, 11), sums.total(head));
        // A head row is hidden, with height 0, exactly when its subtree totals zero.
        EXPECT_EQ(value::CDbl(sheet->Rows(r).RowHeight()) == 0, sums.total(head).isZero());
        QSet<QString> seen;
        // Each sub-row must be an account of this head's subtree, at outline 2 with its depth as
        // the indent, and show its own amount in columns 4 and 5.
        for (int i = 1; i <= k; ++i) {
            const QString code = sums.code(value::CLng(sheet->Cells(r + i, 2).Value()));
            SCOPED_TRACE(code.toStdString());
            ASSERT_TRUE(depths.contains(code));
            seen.insert(code);
            EXPECT_TRUE(sheet->Cells(r + i, 1).Value().isEmpty());
            EXPECT_EQ(value::CLng(sheet->Rows(r + i).OutlineLevel()), 2);
            EXPECT_EQ(value::CLng(sheet->Cells(r + i, 3).IndentLevel()), depths.value(code));
            EXPECT_EQ(cellAmount(sheet, r + i, 4) - cellAmount(sheet, r + i, 5), sums.own(code));
            EXPECT_EQ(cellText(sheet, r + i, 6), "x");
            EXPECT_EQ(cellText(sheet, r + i, 14), "x");
            deepest = std::max(deepest, depths.value(code));
        }
        // Together with the contains check, k distinct codes mean the block holds the subtree
        // exactly once, in any order.
        EXPECT_EQ(seen.size(), k);
        r += 1 + k;
    }
    EXPECT_EQ(view->dataRows(), r - 6);
    // The chart must nest at least two levels below a head; otherwise indentation by depth would
    // go untested.
    EXPECT_GE(deepest, 2);
    EXPECT_EQ(cellText(sheet, r, 3), "Total");
}

// An account without sub-accounts has no rows: its total row holds 0 in every amount column (no sum
// over no rows, which would take its own cell), with the line below it over the amounts.
TEST_F(TreeViewsTest, TheMasterDetailSheetOfALeafAccountShowsZeroTotals)
{
    views::WriteMasterDetail(account("1040"), {});
    const auto view = std::dynamic_pointer_cast<views::TFViewMasterDetail>(core::goReports->ReportSheets().last());
    ASSERT_NE(view, nullptr);
    const auto sheet = view->Sheet();
    ASSERT_EQ(view->dataRows(), 0);
    EXPECT_EQ(cellText(sheet, 6, 3), "Total");
    EXPECT_EQ(cellText(sheet, 7, 3), "Saldo");
    // Reads the bottom border style of a cell in the total row, row 6.
    const auto lineBelow = [&](int column) { return sheet->Cells(6, column).Borders(xl::xlEdgeBottom).LineStyle(); };
    // Every amount column from 4 to 14 holds a literal 0 with a line below it; the label column 3
    // has no line.
    for (int column = 4; column <= 14; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(value::TextOf(sheet->Cells(6, column).FormulaR1C1()), "0");
        EXPECT_EQ(lineBelow(column), value::Variant(xl::xlContinuous));
    }
    EXPECT_EQ(lineBelow(3), value::Variant(xl::xlLineStyleNone));
}

TEST_F(TreeViewsTest, TheMasterDetailSheetOfAPeriodLeavesNoQueryBehind)
{
    // Only movements from 1 April to 30 June count, without opening balances; the same period and
    // flag go into the SQL filter below.
    views::WriteMasterDetail(account("2030"),
        {.DateBeg = value::Date::fromYmd(2026, 4, 1), .DateEnd = value::Date::fromYmd(2026, 6, 30), .TrafficOnly = true});
    const auto view = std::dynamic_pointer_cast<views::TFViewMasterDetail>(core::goReports->ReportSheets().last());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(cellText(view->Sheet(), 3, 3), "Saldi von 01.04.2026 bis 30.06.2026");
    SumFilter filter {value::Date::fromYmd(2026, 4, 1), value::Date::fromYmd(2026, 6, 30)};
    filter.trafficOnly = true;
    const TreeSums sums(yearFile(2026), filter);
    const QStringList clients = sums.children("2030");
    for (int i = 0; i < clients.size(); ++i)
        EXPECT_EQ(cellAmount(view->Sheet(), 6 + i, 10) - cellAmount(view->Sheet(), 6 + i, 11), sums.total(clients[i]))
            << clients[i].toStdString();
    // Any query definition left in the database with a name ending in "temp" fails this check.
    for (int i = 0; i < engine()->Database()->QueryDefs().Count(); ++i)
        EXPECT_FALSE(engine()->Database()->QueryDefs().Item(i)->Name().endsWith("temp"));
}

} // namespace
