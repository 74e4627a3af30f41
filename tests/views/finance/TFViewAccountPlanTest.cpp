// The chart of accounts on the demo year 2026: the tree's rows, levels and indents against a walk of
// the Accounts table by SQL of the test's own, the detail columns, the branch deeper than the outline
// on a sheet of its own linked inside the workbook, double-click and refresh.

#include "views/finance/TFViewAccountPlan.h"
#include "core/Globals.h"
#include "core/Reports.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "support/AddinFixture.h"
#include "value/Conversions.h"
#include "xl/Hyperlinks.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"

using namespace addintest;
using views::TFViewAccountPlan;

namespace {

// One row of the chart as it should be: code, marker, outline level, indent.
struct PlanRow {
    QString code;
    QString marker;
    int level;
    int indent;
};

class TFViewAccountPlanTest : public AddinFixture {
protected:
    // The rows of the chart below the root, walking ParentID in code order; a group whose first row
    // would need level 9 gets that one row (level 8) and no more.
    QList<PlanRow> expectedRows(int rootId) const
    {
        suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
        QList<PlanRow> rows;
        std::function<void(int, const QString&, int)> walk = [&](int id, const QString& code, int d) {
            if (d + 2 > 8) {
                rows.append({code, QStringLiteral("beg"), d + 1, d + 1});
                return;
            }
            rows.append({code, QStringLiteral("beg"), d + 2, d + 1});
            auto children
                = db.prepare(QStringLiteral("SELECT ID, Code, IsSum FROM Accounts WHERE ParentID = ? ORDER BY Code"));
            children.bind(1, id);
            QList<std::tuple<int, QString, bool>> list;
            while (children.step())
                list.append(
                    {suite::stored::longAt(children, 0), children.text(1), suite::stored::longAt(children, 2) != 0});
            for (const auto& [childId, childCode, isSum] : list) {
                if (isSum)
                    walk(childId, childCode, d + 1);
                else
                    rows.append({childCode, QString(), d + 2, d + 2});
            }
            rows.append({code, QStringLiteral("end"), d + 1, d + 1});
        };
        auto root = db.prepare(QStringLiteral("SELECT Code FROM Accounts WHERE ID = ?"));
        root.bind(1, rootId);
        root.step();
        walk(rootId, root.text(0), 0);
        return rows;
    }
    std::shared_ptr<TFViewAccountPlan> plan(int index) const
    {
        return std::dynamic_pointer_cast<TFViewAccountPlan>(core::goReports->ReportSheets().value(index));
    }
    static QString text(const std::shared_ptr<xl::Worksheet>& sheet, int row, int column)
    {
        const value::Variant v = sheet->Cells(row, column).Value();
        return v.hasValue() ? value::CStr(v) : QString();
    }
    void expectTree(const std::shared_ptr<xl::Worksheet>& sheet, const QList<PlanRow>& rows)
    {
        for (int i = 0; i < rows.size(); ++i) {
            const int row = 5 + i;
            SCOPED_TRACE(row);
            EXPECT_EQ(text(sheet, row, 1), rows[i].code);
            EXPECT_EQ(text(sheet, row, 2), rows[i].marker);
            EXPECT_EQ(sheet->rowOutlineLevel(row), rows[i].level);
            EXPECT_EQ(value::CLng(sheet->Cells(row, 3).IndentLevel()), rows[i].indent);
        }
        EXPECT_TRUE(text(sheet, 5 + int(rows.size()), 1).isEmpty());
    }
    static int rowOf(const std::shared_ptr<xl::Worksheet>& sheet, const QString& code, const QString& marker = {})
    {
        for (int row = 5; row < 400; ++row)
            if (text(sheet, row, 1) == code && text(sheet, row, 2) == marker)
                return row;
        return 0;
    }
};

TEST_F(TFViewAccountPlanTest, BothChartsFollowTheTreeAndTheDeepBranchLinksToItsOwnSheet)
{
    command(QStringLiteral("F_ViewAccountPlan"));
    // The income statement first, the balance sheet second; the capped group's sheet was registered
    // while the balance sheet was written.
    ASSERT_EQ(core::goReports->ReportSheetsCount(), 3);
    const auto income = plan(0)->Sheet();
    const auto capped = plan(1)->Sheet();
    const auto balance = plan(2)->Sheet();
    EXPECT_EQ(income->Name(), QStringLiteral("Kontoplan Erfolgsrechnung"));
    EXPECT_EQ(balance->Name(), QStringLiteral("Kontoplan Bilanz"));
    const QStringList traces = handlerTraces();
    EXPECT_LT(traces.indexOf(QRegularExpression(QStringLiteral(".*WriteAccountPlan\\(2\\).*"))),
        traces.indexOf(QRegularExpression(QStringLiteral(".*WriteAccountPlan\\(1\\).*"))));

    expectTree(income, expectedRows(2));
    expectTree(balance, expectedRows(1));
    EXPECT_EQ(text(balance, 2, 3), QStringLiteral("Kontoplan Bilanz"));

    // The capped group: one row at level 8 linked to the group's own chart in this workbook.
    const int cappedRow = rowOf(balance, QStringLiteral("1603"), QStringLiteral("beg"));
    ASSERT_GT(cappedRow, 0);
    EXPECT_EQ(balance->rowOutlineLevel(cappedRow), 8);
    ASSERT_EQ(balance->Hyperlinks().Count(), 1);
    EXPECT_EQ(balance->Hyperlinks().Item(1).Address, QString());
    EXPECT_EQ(balance->Hyperlinks().Item(1).SubAddress, QStringLiteral("'%1'!A1").arg(capped->Name()));
    // Sheet names hold at most 31 characters.
    EXPECT_EQ(capped->Name(), QStringLiteral("Kontoplan Beteiligungen Frauenf"));
    EXPECT_EQ(text(capped, 5, 1), QStringLiteral("1603"));
    EXPECT_EQ(text(capped, 6, 1), QStringLiteral("1604"));
    EXPECT_EQ(text(capped, 7, 2), QStringLiteral("end"));

    // The detail columns, folded.
    const int eur = rowOf(balance, QStringLiteral("1021"));
    EXPECT_EQ(text(balance, eur, 4), QStringLiteral("Soll"));
    EXPECT_EQ(text(balance, eur, 7), QStringLiteral("EUR"));
    EXPECT_EQ(text(balance, eur, 8), QStringLiteral("Ja"));
    EXPECT_EQ(text(balance, eur, 5), QString());
    const int office = rowOf(income, QStringLiteral("6500"));
    EXPECT_FALSE(text(income, office, 5).isEmpty());
    EXPECT_EQ(text(income, office, 6), QStringLiteral("Ja"));
    EXPECT_EQ(text(income, office, 10), QStringLiteral("Ja"));
    EXPECT_TRUE(balance->Columns(QStringLiteral("E")).Hidden().boolValue());
    EXPECT_FALSE(balance->Columns(QStringLiteral("C")).Hidden().boolValue());
}

TEST_F(TFViewAccountPlanTest, DoubleClickOnAnAccountRowOpensItsStatementAndRefreshRewritesTheTree)
{
    command(QStringLiteral("F_ViewAccountPlan"));
    const auto view = plan(2);
    const auto balance = view->Sheet();
    const long rows = view->Rows();

    // The item of a row (what the double-click and the popup open): a sub-account row (its code is
    // the key), none for a group's rows and the rows around the tree.
    const QList<PlanRow> tree = expectedRows(1);
    for (int i = 0; i < tree.size(); ++i)
        EXPECT_EQ(view->ItemOfRow(5 + i), tree[i].marker.isEmpty() ? 5 + i : 0) << tree[i].code.toStdString();
    EXPECT_EQ(view->ItemOfRow(4), 0);
    EXPECT_EQ(view->ItemOfRow(5 + tree.size()), 0);

    EXPECT_TRUE(doubleClick(balance, rowOf(balance, QStringLiteral("100"), QStringLiteral("beg"))));
    EXPECT_EQ(
        shownBoxes(), QStringList {QStringLiteral("Auszug wählen|Doppelklicken Sie eine Zeile mit einem Konto!")});
    EXPECT_TRUE(doubleClick(balance, rowOf(balance, QStringLiteral("1020"))));
    ASSERT_EQ(core::goReports->ReportSheetsCount(), 4);
    EXPECT_EQ(core::goReports->ReportSheet(4)->Name(), QStringLiteral("Auszug 1020"));
    // A code no account has (any more): a beep, no box, no sheet.
    const int row1020 = rowOf(balance, QStringLiteral("1020"));
    balance->Cells(row1020, 1).setValue(QStringLiteral("'1020x"));
    EXPECT_TRUE(doubleClick(balance, row1020));
    EXPECT_EQ(shownBoxes().size(), 1);
    EXPECT_EQ(core::goReports->ReportSheetsCount(), 4);

    balance->Activate();
    command(QStringLiteral("F_ViewRefresh"));
    EXPECT_EQ(view->Rows(), rows);
    expectTree(balance, expectedRows(1));
}

} // namespace
