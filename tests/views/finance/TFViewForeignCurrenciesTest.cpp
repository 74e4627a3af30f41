// The foreign-currency list on the demo year 2026 against its tables read with SQL of the test's
// own; a rate entry whose exchange account names no account; double-click and popup.

#include "views/finance/TFViewForeignCurrencies.h"
#include "core/Globals.h"
#include "core/Reports.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "support/AddinFixture.h"
#include "value/Conversions.h"
#include "views/finance/StatementLaunchers.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"

using namespace addintest;

namespace {

class TFViewForeignCurrenciesTest : public AddinFixture {
protected:
    // "ID|Code|RateCode|loss account code" of every rate entry, by code and rate code.
    QStringList expectedRows() const
    {
        suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
        auto query = db.prepare(QStringLiteral(
            "SELECT c.ID, c.Code, h.RateCode, IFNULL(a.Code, '') FROM ForeinCurrencies c JOIN ForeinCurrencyHistories "
            "h "
            "ON h.ForeinCurrencyID = c.ID LEFT JOIN Accounts a ON a.ID = c.AccountExchangeLostID ORDER BY c.Code, "
            "h.RateCode"));
        QStringList rows;
        while (query.step())
            rows << QStringLiteral("%1|%2|%3|%4").arg(query.text(0), query.text(1), query.text(2), query.text(3));
        return rows;
    }
    static QStringList sheetRows(const std::shared_ptr<xl::Worksheet>& sheet, long count)
    {
        QStringList rows;
        const auto text = [&](int row, int column) {
            const value::Variant v = sheet->Cells(row, column).Value();
            return v.hasValue() ? value::CStr(v) : QString();
        };
        for (int row = 4; row < 4 + count; ++row)
            rows << QStringLiteral("%1|%2|%3|%4").arg(text(row, 1), text(row, 2), text(row, 3), text(row, 8));
        return rows;
    }
};

TEST_F(TFViewForeignCurrenciesTest, EveryRateEntryIsARowAndAnUnknownExchangeAccountLeavesItsCellEmpty)
{
    views::WriteForeignCurrencies();
    const auto view
        = std::dynamic_pointer_cast<views::TFViewForeignCurrencies>(core::goReports->ReportSheets().value(0));
    ASSERT_TRUE(view);
    const auto sheet = view->Sheet();
    QStringList expected = expectedRows();
    ASSERT_EQ(view->Rows(), expected.size());
    EXPECT_EQ(sheetRows(sheet, view->Rows()), expected);
    EXPECT_EQ(value::CStr(sheet->Range(QStringLiteral("A2")).Value()), QStringLiteral("Fremdwährungen"));

    // The exchange-loss account of USD names no account: its cells stay empty, the list goes on.
    executeSql(
        yearFile(2026), QStringLiteral("UPDATE ForeinCurrencies SET AccountExchangeLostID = 0 WHERE Code = 'USD'"));
    sheet->Activate();
    command(QStringLiteral("F_ViewRefresh"));
    expected = expectedRows();
    ASSERT_EQ(view->Rows(), expected.size());
    EXPECT_EQ(sheetRows(sheet, view->Rows()), expected);
    EXPECT_TRUE(sheet->Cells(int(view->Rows()) + 3, 8).Value().isEmpty());
    EXPECT_TRUE(sheet->Cells(int(view->Rows()) + 4, 1).Value().isEmpty());

    // Double-click on a rate row opens the editor and keeps the spreadsheet out; on the captions it
    // opens nothing.
    const int before = int(suiteUi.calls().size());
    sheet->Cells(5, 2).Select();
    EXPECT_TRUE(sheet->raiseBeforeDoubleClick(sheet->Cells(5, 2)));
    EXPECT_EQ(int(suiteUi.calls().size()), before + 1);
    sheet->Cells(3, 2).Select();
    EXPECT_TRUE(sheet->raiseBeforeDoubleClick(sheet->Cells(3, 2)));
    EXPECT_EQ(int(suiteUi.calls().size()), before + 1);
}

} // namespace
