// The property commands on the demo year 2026 with its time-and-fee database: the arrears list and
// the tenant roster against figures computed here from the databases with SQL of the test's own,
// their groups, sums and outline levels; the filter of mode and tolerance; a refresh after a failed
// write; the commands without a module database; the helpers of the commands.

#include "core/Globals.h"
#include "core/OnAction.h"
#include "core/Reports.h"
#include "suite/modules/PropertyModule.h"
#include "suite/modules/ReportingModule.h"
#include "suite/property/Tenant.h"
#include "suite/store/SqliteDb.h"
#include "support/AddinFixture.h"
#include "support/ValueTesting.h"
#include "value/Conversions.h"
#include "views/property/TLViewTenant.h"
#include "views/property/TLViewTenantBalance.h"
#include "views/property/modLiegen.h"
#include "xl/Application.h"
#include "xl/Border.h"
#include "xl/Borders.h"
#include "xl/Font.h"
#include "xl/Range.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <QRegularExpression>
#include <map>

using namespace addintest;
using value::Currency;
using value::Date;

namespace {

// Checks the property commands on the 2026 demo year and its fee database: the arrears list
// (TLViewTenantBalance), the tenant roster (TLViewTenant) and the tenant data sheet are compared
// with figures the test computes itself with SQL on the fee database (modules[0]) and on the year
// file. SetUp keeps the copied module paths, because owed and the roster checks open modules[0]
// directly. owed and paid recompute each tenant's rent due and payments, and the filter tests
// derive the expected tenants of each mode and tolerance from them. TenantCodes lists the six
// tenant accounts that these checks go through.
const QStringList TenantCodes {"19110101", "19110201", "19110202", "19120101", "19210101", "19210201"};

class PropertyViewsTest : public AddinFixture {
protected:
    void SetUp() override
    {
        AddinFixture::SetUp();
        // The paths are kept because the helpers and the tests open the fee database file
        // themselves.
        modules = testsupport::copyDemoModules(demoFiles(), folder.path());
        core::goReportingModule->DatabaseOpen(modules[0]);
    }

    long id(const QString& code) const
    {
        suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
        // Looks up the account ID that column 1 of the sheets holds for a code.
        return long(db.scalarInt(QStringLiteral("SELECT ID FROM Accounts WHERE Code = '%1'").arg(code)));
    }
    // What the tenant owes up to the due date: the rent in force on the first of each month of its
    // tenancy in 2026 up to that date.
    Currency owed(const QString& code, Date due) const
    {
        suite::SqliteDb fees(modules[0], suite::SqliteDb::Mode::ReadOnly);
        const double entry
            = fees.scalarReal(QStringLiteral("SELECT T_EntryDate FROM LiegTenant WHERE T_Code = '%1'").arg(code));
        // A tenancy without an exit date gets serial 99999, so it counts up to any month of 2026.
        const double exit = fees.scalarReal(
            QStringLiteral("SELECT COALESCE(T_ExitDate, 99999) FROM LiegTenant WHERE T_Code = '%1'").arg(code));
        Currency sum;
        for (int m = 1; m <= 12; ++m) {
            const Date first = Date::fromYmd(2026, m, 1);
            // The month's last day is the day before the first of the next month.
            const Date last = Date(Date::serial(2026, m + 1, 1).serial() - 1);
            // A month counts when its first day is not after the due date and it overlaps the
            // tenancy; for a tenant of the whole year and due date 30.09 that gives January to
            // September, nine months.
            if (first > due || entry > last.serial() || exit < first.serial())
                continue;
            // The rent is taken from the newest fee row that starts on or before the later of the
            // month's first day and the entry date, as the net rent plus its six cost parts.
            sum += Currency::fromDouble(fees.scalarReal(QStringLiteral(
                "SELECT F_NetRent + F_Cost1 + F_Cost2 + F_Cost3 + F_Cost4 + F_Cost5 + F_Cost6 "
                "FROM LiegFee WHERE F_Code = '%1' AND F_DateStart <= %2 ORDER BY F_DateStart DESC LIMIT 1")
                                                            .arg(code)
                                                            .arg(std::max(first.serial(), entry))));
        }
        return sum;
    }
    Currency paid(const QString& code, Date cash) const
    {
        suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
        // Only negative movements up to the cash date count as payments; the sum is negated so a
        // payment reads positive.
        return Currency::fromDouble(-db.scalarReal(QStringLiteral(
            "SELECT COALESCE(SUM(m.Amount), 0) FROM Movements m JOIN BookEntries e ON e.ID = m.EntryID "
            "JOIN Accounts a ON a.ID = m.AccountID WHERE a.Code = '%1' AND m.Amount < 0 AND e.Date <= %2")
                                                       .arg(code)
                                                       .arg(cash.serial())));
    }
    Currency cell(const std::shared_ptr<xl::Worksheet>& sheet, int row, int column) const
    {
        // Unlike text, this converts the cell directly and expects a value that converts to
        // Currency.
        return value::CCur(sheet->Cells(row, column).Value());
    }
    QString text(const std::shared_ptr<xl::Worksheet>& sheet, int row, int column) const
    {
        const value::Variant v = sheet->Cells(row, column).Value();
        return v.hasValue() ? value::CStr(v) : QString();
    }
    std::shared_ptr<xl::Worksheet> sheetNamed(const QString& name) const
    {
        try {
            return app->ActiveWorkbook()->Worksheets().Item(name);
        } catch (const value::Error&) {
            return nullptr;
        }
    }
    void answerSettings(const QString& due, const QString& cash, int mode, double tolerance)
    {
        suiteUi.answer(QStringLiteral("PropertySettings"),
            {{"DueDate", due}, {"CashDate", cash}, {"Mode", mode}, {"Tolerance", tolerance}, {"Description", "Test"}});
    }

    QStringList modules;
};

TEST_F(PropertyViewsTest, ArrearsListOfACollectiveAccountAgainstTheDatabases)
{
    suiteUi.answer(QStringLiteral("PropertySelection"), {{"Accounts", "1900"}});
    // The cash date lies two weeks before the due date, so a September rent that is not yet paid
    // shows as behind.
    answerSettings("30.09.2026", "15.09.2026", 0, 0);
    command(QStringLiteral("L_GroupViewBalance"));
    EXPECT_TRUE(shownBoxes().isEmpty()) << shownBoxes().join('\n').toStdString();
    const auto sheet = sheetNamed(QStringLiteral("Ausstand (S) 1900"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(text(sheet, 2, 3), QStringLiteral("Ausstandsliste Sammelkonto: 1900 Liegenschaftsverwaltung"));
    EXPECT_EQ(text(sheet, 3, 3), QStringLiteral("Test"));
    EXPECT_EQ(text(sheet, 5, 4), QStringLiteral("Alle"));

    // Kind of each row (column B), outline level and, for tenants, the figures.
    const Date due = Date::fromYmd(2026, 9, 30), cash = Date::fromYmd(2026, 9, 15);
    struct Row {
        int row;
        const char* code; // account code, "" for "Total"
        int typeCode;
        int outline;
    };
    // Each group has a header row and a closing row with the same code, and the closing row sits
    // one outline level higher; the total row is last at level 1.
    const Row rows[] = {{6, "1910", 20, 3}, {7, "1911", 30, 4}, {8, "19110101", 70, 5}, {9, "19110201", 70, 5},
        {10, "19110202", 70, 5}, {11, "1911", 30, 3}, {12, "1912", 30, 4}, {13, "19120101", 70, 5}, {14, "1912", 30, 3},
        {15, "1910", 20, 2}, {16, "1920", 20, 3}, {17, "1921", 30, 4}, {18, "19210101", 70, 5}, {19, "19210201", 70, 5},
        {20, "1921", 30, 3}, {21, "1920", 20, 2}, {22, "", 0, 1}};
    Currency difference;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        // An empty code marks the total row, which is checked by its caption instead of an ID.
        if (*r.code)
            EXPECT_EQ(value::CLng(sheet->Cells(r.row, 1).Value()), id(QString::fromLatin1(r.code)));
        else
            EXPECT_EQ(text(sheet, r.row, 4), QStringLiteral("Total"));
        // Column B holds the kind code: 20 owner, 30 property, 70 tenant, and nothing on the total
        // row.
        EXPECT_EQ(text(sheet, r.row, 2), r.typeCode ? QString::number(r.typeCode) : QString());
        EXPECT_EQ(value::CLng(sheet->Rows(r.row).OutlineLevel()), r.outline);
        // Names indented by kind: owner 1, property 2, tenant 3.
        EXPECT_EQ(value::CLng(sheet->Cells(r.row, 4).IndentLevel()),
            r.typeCode == 70       ? 3
                : r.typeCode == 30 ? 2
                : r.typeCode == 20 ? 1
                                   : 0);
        if (r.typeCode == 70) {
            const QString code = QString::fromLatin1(r.code);
            EXPECT_EQ(cell(sheet, r.row, 6), owed(code, due)) << r.code;
            EXPECT_EQ(cell(sheet, r.row, 7), paid(code, cash)) << r.code;
            // Column 8 is paid minus owed, so a tenant who is behind shows a negative difference.
            EXPECT_EQ(cell(sheet, r.row, 8), paid(code, cash) - owed(code, due)) << r.code;
            difference += cell(sheet, r.row, 8);
        }
    }
    // Subtotals sum the property's tenants, owner totals their subtotals, the total the owners.
    EXPECT_EQ(sheet->Cells(11, 8).FormulaR1C1(), value::Variant(QStringLiteral("=SUM(R[-4]C:R[-1]C)")));
    // The owner total adds its property subtotals on rows 11 and 14, not the tenant rows.
    EXPECT_EQ(sheet->Cells(15, 8).FormulaR1C1(), value::Variant(QStringLiteral("=+R11C+R14C")));
    EXPECT_EQ(sheet->Cells(22, 8).FormulaR1C1(), value::Variant(QStringLiteral("=+R15C+R21C")));
    EXPECT_EQ(cell(sheet, 22, 8), difference);
    // The owner's column 6 equals the sum of its four tenants' rent due.
    EXPECT_EQ(cell(sheet, 15, 6),
        owed("19110101", due) + owed("19110201", due) + owed("19110202", due) + owed("19120101", due));
    EXPECT_TRUE(value::CBool(sheet->Rows(22).Font().Bold()));
    EXPECT_TRUE(text(sheet, 23, 4).isEmpty());
    // Late payer: nothing yet for September at the cash date, one monthly rent behind.
    EXPECT_EQ(cell(sheet, 10, 9), Currency::fromDouble(-1));
}

TEST_F(PropertyViewsTest, ModeAndToleranceKeepTheirTenants)
{
    // Figures of each tenant at 30.09.2026, computed here.
    const Date due = Date::fromYmd(2026, 9, 30);
    std::map<QString, double> months; // difference in monthly gross rents
    for (const QString& code : TenantCodes) {
        suite::SqliteDb db(modules[0], suite::SqliteDb::Mode::ReadOnly);
        // The number of months due at 30.09: 19110201 moved out at the end of April and 19110202
        // starts in June, four months each; the others pay all nine.
        const int count = code == "19110201" ? 4 : code == "19110202" ? 4 : 9;
        // The average gross rent per counted month is the unit in which the difference is
        // measured.
        const double monthly = owed(code, due).toDouble() / count;
        months[code] = (paid(code, due) - owed(code, due)).toDouble() / monthly;
    }
    const auto kept = [&](int mode, int tolerance) {
        QStringList codes;
        for (const QString& code : TenantCodes) {
            const double m = months[code];
            // The tolerance is a percentage of a monthly rent; for example, with tolerance 10 a
            // difference of -0.1 months gives 10 <= 10 and counts as within. The 1e-9 absorbs
            // rounding of the double.
            const bool within = std::abs(m) * 100 <= tolerance + 1e-9;
            // Mode 0 lists everyone, 1 those behind beyond the tolerance, 2 those ahead beyond it,
            // 3 those within it and 4 those outside it.
            const bool listed = mode == 0 || (mode == 1 && m < 0 && !within) || (mode == 2 && m > 0 && !within)
                || (mode == 3 && within) || (mode == 4 && !within);
            if (listed)
                codes << code;
        }
        return codes;
    };
    QStringList all;
    for (const QString& code : TenantCodes)
        all << QString::number(id(code));
    for (const auto& [mode, tolerance] : {std::pair {0, 0}, {1, 10}, {2, 10}, {3, 50}, {4, 50}, {1, 150}, {7, 0}}) {
        SCOPED_TRACE(QStringLiteral("mode %1 tolerance %2").arg(mode).arg(tolerance).toStdString());
        suiteUi.answer(QStringLiteral("PropertySelection"), {{"Accounts", TenantCodes.join(',')}});
        // The dialog gets mode 0 for the unknown mode, because that case goes through the view
        // directly instead of the command.
        answerSettings("30.09.2026", "30.09.2026", mode > 4 ? 0 : mode, tolerance);
        if (mode > 4) {
            // A mode the dialog does not offer lists no tenant: through the view.
            auto view = std::make_shared<views::TLViewTenantBalance>();
            view->AccIDs = all.join(';');
            view->DueDate = view->CashDate = due;
            view->Mode = mode;
            view->Populate();
            QStringList rows;
            for (int row = 5; row <= 4 + view->mlRowCount(); ++row)
                if (text(view->Sheet(), row, 2) == QLatin1String("70"))
                    rows << text(view->Sheet(), row, 1);
            EXPECT_TRUE(rows.isEmpty());
            EXPECT_EQ(view->mlRowCount(), 12); // "Alle", five group headers, three subtotals, two owner totals, "Total"
            continue;
        }
        command(QStringLiteral("L_AllViewBalance"));
        const auto sheet = activeSheet();
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->Name().startsWith(QStringLiteral("Ausstand (M)")));
        QStringList listed;
        // Reads rows until the one after the "Total" row, so the loop ends with the list.
        for (int row = 6; !text(sheet, row - 1, 4).startsWith(QStringLiteral("Total")); ++row)
            if (text(sheet, row, 2) == QLatin1String("70"))
                for (const QString& code : TenantCodes)
                    if (value::CLng(sheet->Cells(row, 1).Value()) == id(code))
                        listed << code;
        // listed follows the sheet's order, so the tenants must appear in the order of
        // TenantCodes.
        EXPECT_EQ(listed, kept(mode, tolerance));
    }
}

TEST_F(PropertyViewsTest, FiguresAndFilterOfOneTenant)
{
    // 1,000.00 a month, tolerance 10: -100.00 is within, -100.01 (-0.1000 months) too, -101.00 not.
    using F = views::TLViewTenantBalance::Figures;
    const Currency rent = Currency::fromDouble(1000);
    const auto figures = [&](double difference) {
        // Figures are the rent, two zero amounts, the difference and zero; DifferenceMonths is
        // then the difference divided by the rent.
        F f {rent, Currency(), Currency(), Currency::fromDouble(difference), Currency()};
        f.DifferenceMonths = Currency::fromDouble(f.Difference / rent);
        return f;
    };
    EXPECT_TRUE(views::TLViewTenantBalance::Listed(figures(-100), 3, 10));
    // -100.01 / 1000 = -0.10001, which Currency keeps as -0.1000 months, so it lies just within
    // tolerance 10.
    EXPECT_TRUE(views::TLViewTenantBalance::Listed(figures(-100.01), 3, 10));
    // -101 gives -0.101 months, beyond the tolerance, so mode 1 lists it.
    EXPECT_TRUE(views::TLViewTenantBalance::Listed(figures(-101), 1, 10));
    // A zero difference is neither behind nor ahead, so modes 1 and 2 leave it out even with
    // tolerance 0.
    EXPECT_FALSE(views::TLViewTenantBalance::Listed(figures(0), 1, 0));
    EXPECT_FALSE(views::TLViewTenantBalance::Listed(figures(0), 2, 0));
    EXPECT_TRUE(views::TLViewTenantBalance::Listed(figures(0), 3, 0));
    // -0.5 gives -0.0005 months, which tolerance 0 no longer counts as within.
    EXPECT_FALSE(views::TLViewTenantBalance::Listed(figures(-0.5), 3, 0));
}

TEST_F(PropertyViewsTest, RosterOfAllAccountsWithSumsAndOutlineLevels)
{
    answerSettings("30.09.2026", "30.09.2026", 0, 0);
    suiteUi.answer(
        QStringLiteral("PropertySettings"), {{"DueDate", "30.09.2026"}, {"Mode", 0}, {"Description", "Roster"}});
    // Clearing drops every answer queued so far, so only the next one is left for the command.
    suiteUi.clear();
    suiteUi.answer(
        QStringLiteral("PropertySettings"), {{"DueDate", "30.09.2026"}, {"Mode", 0}, {"Description", "Roster"}});
    command(QStringLiteral("L_AllViewTenant"));
    EXPECT_TRUE(shownBoxes().isEmpty()) << shownBoxes().join('\n').toStdString();
    const auto sheet = sheetNamed(QStringLiteral("Spiegel (A)"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(text(sheet, 2, 3), QStringLiteral("Alle Mieterspiegel"));
    // Outline levels (column L) and indents (column K) by kind of line.
    std::map<QString, QList<int>> outlines;
    int last = 5;
    for (int row = 5; !text(sheet, row, 3).isEmpty(); ++row) {
        // Column 12 holds the outline level as a number, and it must match the row's actual
        // outline level; column 11 does the same for the indent of column 4.
        outlines[text(sheet, row, 2)] << int(value::CLng(sheet->Cells(row, 12).Value()));
        EXPECT_EQ(value::CLng(sheet->Cells(row, 12).Value()), value::CLng(sheet->Rows(row).OutlineLevel()));
        EXPECT_EQ(value::CLng(sheet->Cells(row, 11).Value()), value::CLng(sheet->Cells(row, 4).IndentLevel()));
        last = row;
    }
    // The lists are in sheet order: six tenant lines at level 7, and each kind's header and
    // closing levels in the order they appear.
    EXPECT_EQ(outlines["70"], QList<int>({7, 7, 7, 7, 7, 7}));
    EXPECT_EQ(outlines["10"], QList<int>({3, 2}));
    EXPECT_EQ(outlines["20"], QList<int>({4, 3, 4, 3}));
    EXPECT_EQ(outlines[""], QList<int>({2, 1}));
    EXPECT_EQ(text(sheet, last, 3), QStringLiteral("Alle"));
    // The total of the gross rents is the sum of the tenant lines: each tenant's rent at the year's
    // end (at its exit for the one who moved out), by the test's own SQL.
    suite::SqliteDb fees(modules[0], suite::SqliteDb::Mode::ReadOnly);
    Currency gross;
    for (const QString& code : TenantCodes) {
        // The tenant who moved out is priced at its exit on 30.04, every other tenant at 31.12.
        const double day
            = code == "19110201" ? Date::fromYmd(2026, 4, 30).serial() : Date::fromYmd(2026, 12, 31).serial();
        // The roster's gross rent is the net rent plus only the first two cost parts, unlike the
        // six parts in owed.
        gross += Currency::fromDouble(fees.scalarReal(QStringLiteral(
            "SELECT F_NetRent + F_Cost1 + F_Cost2 FROM LiegFee WHERE F_Code = '%1' AND F_DateStart <= %2 "
            "ORDER BY F_DateStart DESC LIMIT 1")
                                                          .arg(code)
                                                          .arg(day)));
    }
    EXPECT_EQ(cell(sheet, last, 5), gross);
    // Column 7 is column 5 minus column 6 on the closing line as well.
    EXPECT_EQ(cell(sheet, last, 7), cell(sheet, last, 5) - cell(sheet, last, 6));
    // The empty rental object: header and closing line in two rows, the same indent.
    int lager = 0;
    for (int row = 5; row <= last; ++row)
        if (text(sheet, row, 1) == QString::number(id("192103")) && !lager)
            lager = row;
    ASSERT_GT(lager, 0);
    EXPECT_EQ(text(sheet, lager + 1, 1), text(sheet, lager, 1));
    EXPECT_EQ(text(sheet, lager + 1, 11), text(sheet, lager, 11));
}

TEST_F(PropertyViewsTest, RosterOfAPropertyInModeOneAndItsStartClosingLine)
{
    suiteUi.answer(QStringLiteral("PropertySelection"), {{"Accounts", "1911"}});
    // No Description is given here, and mode 1 writes no amounts.
    suiteUi.answer(QStringLiteral("PropertySettings"), {{"DueDate", "30.09.2026"}, {"Mode", 1}});
    command(QStringLiteral("L_ImmoViewTenant"));
    const auto sheet = sheetNamed(QStringLiteral("Objekte (L) 1911"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(text(sheet, 5, 2), QStringLiteral("30"));
    EXPECT_EQ(value::CLng(sheet->Rows(5).OutlineLevel()), 2);
    // Rows: property, object, tenant, object end, object, two tenants, object end, property end.
    EXPECT_EQ(text(sheet, 13, 2), QStringLiteral("30"));
    EXPECT_EQ(value::CLng(sheet->Rows(13).OutlineLevel()), 1);
    // The property's own closing line is written at indent 0 and outline level 1.
    EXPECT_EQ(value::CLng(sheet->Cells(13, 11).Value()), 0); // the start's closing line: indent 0
    EXPECT_EQ(text(sheet, 10, 9), QStringLiteral("30.04.2026")); // the one who moved out
    EXPECT_TRUE(text(sheet, 7, 9).isEmpty());
    EXPECT_TRUE(text(sheet, 13, 5).isEmpty()); // no amounts
    EXPECT_TRUE(text(sheet, 4, 5).isEmpty());
}

TEST_F(PropertyViewsTest, ARefreshAfterAFailedWriteDeletesTheRowsItWrote)
{
    auto view = std::make_shared<views::TLViewTenantBalance>();
    // The second item is not a number, so writing stops there with one message after the first
    // tenant's rows are written.
    view->AccIDs = QString::number(id("19110101")) + QStringLiteral(";keine Zahl");
    view->DueDate = view->CashDate = Date::fromYmd(2026, 9, 30);
    view->Populate();
    ASSERT_EQ(boxes.shown().size(), 1);
    const auto sheet = view->Sheet();
    EXPECT_FALSE(text(sheet, 8, 4).isEmpty()); // owner, property, tenant written
    // With an empty ID list, the refresh must remove the rows of the failed write and write only
    // "Alle" and "Total".
    view->AccIDs.clear();
    view->Refresh();
    // An empty list: "Alle" and "Total", nothing of the failed write below.
    EXPECT_EQ(text(sheet, 5, 4), QStringLiteral("Alle"));
    EXPECT_EQ(text(sheet, 6, 4), QStringLiteral("Total"));
    EXPECT_EQ(cell(sheet, 6, 8), Currency());
    for (int row = 7; row <= 10; ++row)
        EXPECT_TRUE(text(sheet, row, 4).isEmpty()) << row;
    EXPECT_EQ(view->mlRowCount(), 2);
}

TEST_F(PropertyViewsTest, DrillDownsOnATenantRow)
{
    suiteUi.answer(QStringLiteral("PropertySelection"), {{"Accounts", "19110101"}});
    answerSettings("30.09.2026", "30.09.2026", 0, 0);
    command(QStringLiteral("L_TenantViewBalance"));
    const auto sheet = activeSheet();
    ASSERT_TRUE(sheet);
    // Row 8 is the tenant: the editor opens; an owner row leaves the double-click to the sheet.
    suiteUi.answer(QStringLiteral("TenantEdit"), {{"Phone", "041 000 00 00"}});
    // The double-click is handled on the tenant row: the editor's answer stores the new phone in
    // the fee database.
    EXPECT_TRUE(doubleClick(sheet, 8));
    suite::SqliteDb fees(modules[0], suite::SqliteDb::Mode::ReadOnly);
    EXPECT_EQ(fees.scalarInt(QStringLiteral("SELECT COUNT(*) FROM LiegTenant WHERE T_Phone = '041 000 00 00'")), 1);
    // On an owner row the view does not handle the double-click and returns false.
    EXPECT_FALSE(doubleClick(sheet, 6));
    // The view's three items: disabled on an owner row, enabled on a tenant row.
    rightClick(sheet, 6);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(popup()->shown().last()[i].enabled) << i;
    // Choosing "Account", the popup's second item, opens the tenant's account statement as the
    // active sheet.
    rightClick(sheet, 8, QStringLiteral("Account"));
    EXPECT_EQ(popup()->shown().last()[1].key, QStringLiteral("Account"));
    EXPECT_TRUE(popup()->shown().last()[1].enabled);
    EXPECT_NE(activeSheet(), sheet); // the tenant's statement
}

TEST_F(PropertyViewsTest, CommandsWithoutTheModuleDatabaseSaySo)
{
    core::goReportingModule->DatabaseClose();
    for (const char* name : {"L_AllViewTenant", "L_GroupViewBalance", "L_EditAccounts", "L_TenantMakeBill"}) {
        command(QString::fromLatin1(name));
        EXPECT_EQ(shownBoxes().last(),
            QStringLiteral("Liegenschaften|Liegenschaften: keine Datenbank geöffnet (Leistungserfassung)."))
            << name;
    }
    // No command reached any of its dialogs.
    EXPECT_EQ(suiteUi.calls().size(), 0);
}

TEST_F(PropertyViewsTest, TenantDataSheetOfTheTenantWhoMovedOut)
{
    suiteUi.answer(QStringLiteral("PropertySelection"), {{"Accounts", "19110201"}});
    suiteUi.answer(QStringLiteral("PropertySettings"), {{"DueDate", "30.09.2026"}, {"Description", "Stand"}});
    command(QStringLiteral("L_TenantViewDetails"));
    EXPECT_TRUE(shownBoxes().isEmpty()) << shownBoxes().join('\n').toStdString();
    const auto sheet = sheetNamed(QStringLiteral("Daten (M) 19110201"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(text(sheet, 2, 3), QStringLiteral("Datenblatt Mieter: Weber Sandra"));
    // Summary rows: outline level 1, the section's caption in C.
    QStringList summaries;
    std::map<QString, int> summaryRow;
    int last = 4;
    // The scan goes at least to row 39 and then on to the first empty cell in column C, skipping
    // empty rows in between; last ends on the last filled row.
    for (int row = 4; !text(sheet, row, 3).isEmpty() || row < 40; ++row) {
        if (text(sheet, row, 3).isEmpty())
            continue;
        last = row;
        if (value::CLng(sheet->Rows(row).OutlineLevel()) == 1) {
            summaries << text(sheet, row, 3);
            summaryRow[text(sheet, row, 3)] = row;
        }
    }
    EXPECT_EQ(summaries,
        QStringList({"Mieter", "Mietobjekt", "Liegenschaft", "Eigentümer", "Ausstand", "Mietzins", "Konto"}));
    const Date due = Date::fromYmd(2026, 9, 30);
    EXPECT_EQ(cell(sheet, summaryRow["Ausstand"], 11), paid("19110201", due) - owed("19110201", due));
    // The rent history: the tenant's own two start dates, newest first, with their gross rents.
    const int rent = summaryRow["Mietzins"];
    // The two rent rows sit just above the "Mietzins" summary row, newest first.
    EXPECT_EQ(text(sheet, rent - 2, 3), QStringLiteral("01.04.2026"));
    EXPECT_EQ(text(sheet, rent - 1, 3), QStringLiteral("01.10.2019"));
    EXPECT_EQ(cell(sheet, rent - 2, 11), Currency::fromDouble(2420));
    EXPECT_EQ(cell(sheet, rent - 1, 11), Currency::fromDouble(2360));
    EXPECT_TRUE(text(sheet, rent - 1, 1).isEmpty()); // history rows carry no key
    // The movements: newest first, the running balance from the balance at the key date.
    suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
    const long movements = long(db.scalarInt(QStringLiteral(
        "SELECT COUNT(*) FROM Movements m JOIN BookEntries e ON e.ID = m.EntryID JOIN Accounts a ON a.ID = m.AccountID "
        "WHERE a.Code = '19110201' AND e.Date <= %1")
                                                 .arg(due.serial())));
    const int account = summaryRow["Konto"];
    // The movement rows lie between three rows below "Mietzins" and the "Konto" row, at most
    // twenty of them.
    EXPECT_EQ(account - summaryRow["Mietzins"] - 3, std::min(movements, 20L));
    const int first = summaryRow["Mietzins"] + 3;
    // The first movement row shows the account's balance at the due date.
    EXPECT_EQ(cell(sheet, first, 11),
        Currency::fromDouble(db.scalarReal(QStringLiteral(
            "SELECT SUM(m.Amount) FROM Movements m JOIN BookEntries e ON e.ID = m.EntryID JOIN Accounts a "
            "ON a.ID = m.AccountID WHERE a.Code = '19110201' AND e.Date <= %1")
                                               .arg(due.serial()))));
    for (int row = first; row + 1 < account; ++row)
        EXPECT_EQ(cell(sheet, row + 1, 11), cell(sheet, row, 11) - cell(sheet, row, 9) + cell(sheet, row, 10)) << row;
    EXPECT_EQ(value::CLng(sheet->Cells(account, 2).Value()), 0);
    EXPECT_EQ(last, account);
    // The look: a section's caption bold, its column captions italic and right-aligned over amounts,
    // amounts in their formats, each section framed from its caption to its summary row.
    EXPECT_TRUE(value::CBool(sheet->Cells(4, 3).Font().Bold()));
    EXPECT_TRUE(value::CBool(sheet->Cells(6, 7).Font().Italic()));
    EXPECT_FALSE(value::CBool(sheet->Cells(7, 7).Font().Italic()));
    EXPECT_EQ(sheet->Cells(rent - 3, 11).HorizontalAlignment(), value::Variant(xl::xlRight));
    EXPECT_TRUE(value::CBool(sheet->Cells(rent - 3, 5).WrapText()));
    // The history amounts show a dash for zero, while the summary row shows zero as a number.
    EXPECT_EQ(sheet->Cells(rent - 1, 5).NumberFormat(), value::Variant(QStringLiteral("#,##0.00;-#,##0.00;\\-   ")));
    EXPECT_EQ(sheet->Cells(rent, 11).NumberFormat(), value::Variant(QStringLiteral("#,##0.00;-#,##0.00;#,##0.00")));
    EXPECT_EQ(sheet->Cells(rent, 10).HorizontalAlignment(), value::Variant(xl::xlRight));
    EXPECT_EQ(sheet->Cells(summaryRow["Mieter"], 3).Borders().Item(xl::xlEdgeBottom).LineStyle(),
        value::Variant(xl::xlContinuous));
    EXPECT_EQ(sheet->Cells(4, 11).Borders().Item(xl::xlEdgeRight).LineStyle(), value::Variant(xl::xlContinuous));
}

TEST_F(PropertyViewsTest, ArrearsGroupsFollowTheListAndSkipEmptyItems)
{
    auto view = std::make_shared<views::TLViewTenantBalance>();
    // Empty items in the list are skipped, and groups follow the list's order.
    view->AccIDs = QStringLiteral("%1;;%2;%3;").arg(id("19110101")).arg(id("19120101")).arg(id("19110201"));
    view->DueDate = view->CashDate = Date::fromYmd(2026, 9, 30);
    view->Populate();
    EXPECT_TRUE(boxes.shown().isEmpty());
    const auto sheet = view->Sheet();
    // Seestrasse, Bergweg, Seestrasse again: three property groups of one owner.
    const QStringList codes {
        "1910", "1911", "19110101", "1911", "1912", "19120101", "1912", "1911", "19110201", "1911", "1910"};
    for (int i = 0; i < codes.size(); ++i)
        EXPECT_EQ(value::CLng(sheet->Cells(6 + i, 1).Value()), id(codes[i])) << 6 + i;
    // The owner total adds the three property subtotals on rows 9, 12 and 15.
    EXPECT_EQ(sheet->Cells(16, 8).FormulaR1C1(), value::Variant(QStringLiteral("=+R9C+R12C+R15C")));
    EXPECT_EQ(text(sheet, 17, 4), QStringLiteral("Total"));
    // 13 rows: "Alle", the eleven rows above and "Total".
    EXPECT_EQ(view->mlRowCount(), 13);
}

TEST_F(PropertyViewsTest, TheRosterListsATenantOnlyWithRentDue)
{
    suite::Tenant frei(core::goPropertyModule->Books());
    frei.setAccount(QStringLiteral("19110202"));
    // In mode 0 the tenant 19110202 appears only from 1 June; mode 1 lists it on 31 May too.
    EXPECT_FALSE(views::TLViewTenant::TenantListed(frei, 0, Date::fromYmd(2026, 5, 31)));
    EXPECT_TRUE(views::TLViewTenant::TenantListed(frei, 0, Date::fromYmd(2026, 6, 1)));
    EXPECT_TRUE(views::TLViewTenant::TenantListed(frei, 1, Date::fromYmd(2026, 5, 31)));
}

TEST_F(PropertyViewsTest, TheTenantBillShowsTheChosenRun)
{
    suiteUi.cancel(QStringLiteral("TenantChooser"));
    command(QStringLiteral("L_TenantMakeBill"));
    // A cancelled chooser produces no sheet.
    EXPECT_EQ(core::goReports->ReportSheetsCount(), 0);
    suite::SqliteDb db(modules[0], suite::SqliteDb::Mode::ReadOnly);
    // Picks the run with the lowest ID in the fee database.
    const long run = long(db.scalarInt(QStringLiteral("SELECT MIN(ID) FROM BesrRun")));
    suiteUi.answer(QStringLiteral("TenantChooser"), {{"RunID", int(run)}});
    command(QStringLiteral("L_TenantMakeBill"));
    EXPECT_EQ(core::goReports->ReportSheetsCount(), 1) << shownBoxes().join('\n').toStdString();
}

TEST_F(PropertyViewsTest, EveryPropertyCommandAnswers)
{
    // With every dialog cancelled the commands end quietly (the closing bookings ask first); none
    // is an unbound command or one still to come.
    const QStringList names = core::goOnAction->CommandNames().filter(QRegularExpression("^L_"));
    // 22 commands start with "L_".
    EXPECT_EQ(names.size(), 22);
    for (const QString& name : names) {
        const qsizetype before = boxes.shown().size();
        command(name);
        for (qsizetype i = before; i < boxes.shown().size(); ++i) {
            const QString text = boxes.shown()[i].request.text;
            EXPECT_FALSE(text.contains(QStringLiteral("noch nicht verfügbar"))) << name.toStdString();
            // The only boxes that may appear are the closing bookings' questions.
            EXPECT_TRUE(text.startsWith(QStringLiteral("Abschlussbuchungen der ")))
                << name.toStdString() << text.toStdString();
        }
    }
    // Only L_Main calls the launcher's Show.
    EXPECT_EQ(launcher->calls().count(QStringLiteral("Show")), 1); // L_Main
}

TEST(PropertyCommandHelpers, AccountListsAndTheClosingJournalCondition)
{
    // Empty items are skipped and the result lists the IDs in reverse order.
    EXPECT_EQ(views::AccountListItems(QStringLiteral("5;;7;")), QList<long>({7, 5}));
    EXPECT_EQ(views::AccountListItems(QString()), QList<long>());
    // A non-numeric item raises TypeMismatch.
    EXPECT_EQ(value::errorOf([] { views::AccountListItems(QStringLiteral("5;x")); }), value::err::TypeMismatch);
    EXPECT_EQ(views::ClosingJournalWhere(QStringLiteral("LA=1910")),
        QStringLiteral("((viewBookEntries.Tags) Like \"*LA=1910*\")"));
    // The condition wraps the text in Like "*…*", turns a literal * into [*] and doubles a quote.
    EXPECT_EQ(views::ClosingJournalWhere(QStringLiteral("a*b\"c")),
        QStringLiteral("((viewBookEntries.Tags) Like \"*a[*]b\"\"c*\")"));
}

} // namespace
