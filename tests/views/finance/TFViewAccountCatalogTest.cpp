// The account catalog on the demo year 2026: its sections, account rows and "Saldo gesamt" against
// the Accounts table read with SQL of the test's own, the options kept for a refresh, the variant
// without balances (its wider names column kept by a refresh), and the double-click.

#include "views/finance/TFViewAccountCatalog.h"
#include "core/Globals.h"
#include "core/Reports.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "support/AddinFixture.h"
#include "support/SheetCells.h"
#include "value/Conversions.h"
#include "xl/HPageBreaks.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"

using namespace addintest;
using views::TFViewAccountCatalog;

namespace {

struct CatalogAccount {
    int id;
    QString code;
    value::Currency balance;
};

// Fixture helpers that read the expected catalog straight from the year file and compare it cell
// by cell with the sheet the command wrote.
class TFViewAccountCatalogTest : public AddinFixture {
protected:
    // The condition is pasted into the WHERE clause as SQL text. Rows come back sorted by Code,
    // the order in which expectSection expects them on the sheet.
    QList<CatalogAccount> accountsWhere(const QString& condition) const
    {
        suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
        auto query = db.prepare(
            QStringLiteral("SELECT ID, Code, Balance FROM Accounts WHERE %1 ORDER BY Code").arg(condition));
        QList<CatalogAccount> list;
        while (query.step())
            list.append({suite::stored::longAt(query, 0), query.text(1), suite::stored::currencyAt(query, 2)});
        return list;
    }
    std::shared_ptr<TFViewAccountCatalog> catalog() const
    {
        // The catalog must be report sheet 0. value() gives a null pointer when no sheet is
        // registered, and the cast gives null for another view type, so ASSERT_TRUE(view) catches
        // both.
        return std::dynamic_pointer_cast<TFViewAccountCatalog>(core::goReports->ReportSheets().value(0));
    }
    static QString text(const std::shared_ptr<xl::Worksheet>& sheet, int row, int column)
    {
        const value::Variant v = sheet->Cells(row, column).Value();
        // An empty cell yields an empty QString instead of converting the empty variant.
        return v.hasValue() ? value::CStr(v) : QString();
    }
    // Checks a section from its heading row; the row of its last account (or the empty row below the
    // heading).
    int expectSection(const std::shared_ptr<xl::Worksheet>& sheet, int headingRow, const QString& heading,
        const QList<CatalogAccount>& accounts, bool withBalance)
    {
        // Section layout: heading in column 2, one empty row, then one account per row from
        // headingRow + 2. With a heading at row 5, the first account is at row 7, the row the
        // double-click below uses.
        EXPECT_EQ(text(sheet, headingRow, 2), heading);
        EXPECT_TRUE(text(sheet, headingRow + 1, 2).isEmpty());
        int row = headingRow + 2;
        for (const CatalogAccount& a : accounts) {
            SCOPED_TRACE(row);
            // Column 1 holds the account's ID, column 2 its code and column 4 its balance.
            EXPECT_EQ(value::CLng(sheet->Cells(row, 1).Value()), a.id);
            EXPECT_EQ(text(sheet, row, 2).trimmed(), a.code); // code and deletion mark
            if (withBalance) {
                EXPECT_EQ(value::CCur(sheet->Cells(row, 4).Value()), a.balance);
            }
            ++row;
        }
        // Returns the last account row. With no accounts this is headingRow + 1, the empty row, so
        // the next section still starts two rows further down.
        return row - 1;
    }
};

TEST_F(TFViewAccountCatalogTest, SectionsListTheirAccountsAndTheTotalSumsThem)
{
    // Naming master account 2030 adds a third section listing that master's sub-accounts.
    suiteUi.answer(QStringLiteral("AccountCatalogDialog"), {{QStringLiteral("Masters"), QStringLiteral("2030")}});
    command(QStringLiteral("F_ViewAccountCatalog"));
    const auto view = catalog();
    ASSERT_TRUE(view);
    const auto sheet = view->Sheet();
    EXPECT_EQ(sheet->Name(), QStringLiteral("Kontenkatalog"));

    // Expected sections: non-sum general-ledger accounts of class 1, then of class 2, then the
    // children of account 2030.
    const auto balanceSheet = accountsWhere(QStringLiteral("IsGeneralLedger <> 0 AND IsSum = 0 AND Class = 1"));
    const auto income = accountsWhere(QStringLiteral("IsGeneralLedger <> 0 AND IsSum = 0 AND Class = 2"));
    const auto clients
        = accountsWhere(QStringLiteral("MasterID = (SELECT ID FROM Accounts WHERE Code = '2030') AND IsMaster = 0"));
    // Each section starts two rows after the previous section's last account, leaving one empty
    // row between them.
    int last = expectSection(sheet, 5, QStringLiteral("Bilanz"), balanceSheet, true);
    last = expectSection(sheet, last + 2, QStringLiteral("Erfolgsrechnung"), income, true);
    last = expectSection(sheet, last + 2, QStringLiteral("2030 Klientengelder"), clients, true);
    EXPECT_EQ(view->LastDataRow(), last);
    EXPECT_EQ(sheet->HPageBreaks().Count(), 2);

    value::Currency total;
    // The grand total covers every account of all three sections, so it must equal the sum over
    // the three lists.
    for (const auto* list : {&balanceSheet, &income, &clients})
        for (const CatalogAccount& a : *list)
            total += a.balance;
    EXPECT_EQ(text(sheet, last + 2, 3), QStringLiteral("Saldo gesamt"));
    EXPECT_EQ(value::CCur(sheet->Cells(last + 2, 4).Value()), total);

    // Double-click: an account row opens its statement; a heading is refused.
    EXPECT_TRUE(doubleClick(sheet, 5));
    EXPECT_EQ(
        shownBoxes(), QStringList {QStringLiteral("Auszug wählen|Doppelklicken Sie eine Zeile mit einem Konto!")});
    // Row 7 is the first balance-sheet account, so the opened statement is report sheet 2 and
    // carries that account's code.
    EXPECT_TRUE(doubleClick(sheet, 7));
    ASSERT_EQ(core::goReports->ReportSheetsCount(), 2);
    EXPECT_EQ(core::goReports->ReportSheet(2)->Name(), QStringLiteral("Auszug ") + balanceSheet.first().code);

    // Refresh keeps the options: no dialog, the same sheet.
    sheet->Activate();
    command(QStringLiteral("F_ViewRefresh"));
    // Still one dialog call: the refresh reused the stored options.
    EXPECT_EQ(suiteUi.callsOf(QStringLiteral("AccountCatalogDialog")).size(), 1);
    EXPECT_EQ(view->LastDataRow(), last);
    EXPECT_EQ(value::CCur(sheet->Cells(last + 2, 4).Value()), total);
    // The row below the total stays empty, so the refresh leaves no second total line behind.
    EXPECT_TRUE(text(sheet, last + 3, 3).isEmpty());
}

TEST_F(TFViewAccountCatalogTest, WithoutBalancesColumnDIsHiddenAndACancelWritesNothing)
{
    suiteUi.cancel(QStringLiteral("AccountCatalogDialog"));
    command(QStringLiteral("F_ViewAccountCatalog"));
    // A cancelled dialog registers no report sheet at all.
    EXPECT_EQ(core::goReports->ReportSheetsCount(), 0);

    suiteUi.answer(QStringLiteral("AccountCatalogDialog"),
        {{QStringLiteral("Balance"), false}, {QStringLiteral("SaldoShow"), false},
            {QStringLiteral("SortByCode"), true}});
    command(QStringLiteral("F_ViewAccountCatalog"));
    const auto sheet = catalog()->Sheet();
    const auto income = accountsWhere(QStringLiteral("IsGeneralLedger <> 0 AND IsSum = 0 AND Class = 2"));
    // With the balance sheet section switched off, the income section starts at row 5.
    const int last = expectSection(sheet, 5, QStringLiteral("Erfolgsrechnung"), income, false);
    // A zero width hides column D.
    EXPECT_EQ(value::CDbl(sheet->Columns(QStringLiteral("D")).ColumnWidth()), 0.0);
    EXPECT_TRUE(text(sheet, last + 2, 3).isEmpty());
    // Row 7 is the first account row; its balance cell stays empty.
    EXPECT_TRUE(sheet->Cells(7, 4).Value().isEmpty());

    // The names take the balances' 12 once: refreshed twice, column C is as wide as on a fresh sheet.
    const auto widthOfNames = [](const std::shared_ptr<xl::Worksheet>& s) {
        return value::CDbl(s->Columns(QStringLiteral("C")).ColumnWidth());
    };
    const double fresh = widthOfNames(sheet);
    for (int i = 0; i < 2; ++i) {
        sheet->Activate();
        command(QStringLiteral("F_ViewRefresh"));
    }
    // Two refreshes leave column C unchanged, so the 12 is added to the names only once.
    EXPECT_EQ(widthOfNames(sheet), fresh);
    suiteUi.answer(QStringLiteral("AccountCatalogDialog"), {{QStringLiteral("SaldoShow"), true}});
    command(QStringLiteral("F_ViewAccountCatalog"));
    const auto withBalances = lastView<TFViewAccountCatalog>();
    // A new command makes a second view rather than reusing the catalog at index 0.
    ASSERT_NE(withBalances, catalog());
    // The catalog with balances keeps the plain names width. The one without balances is 12 wider:
    // fresh = width + 12.
    EXPECT_EQ(widthOfNames(withBalances->Sheet()) + 12, fresh);
}

} // namespace
