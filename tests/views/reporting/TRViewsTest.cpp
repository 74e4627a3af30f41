// The time-and-fee report views on the demo database, reached through their commands with scripted
// dialogs: the totals per item and the entries by charge and expense type equal our own sums, a totals
// row drills down to an entries report with the same totals and on to the entry editor; the entries
// reports (plain, structured, durations over 24 hours); marked entries deleted and archived; failures
// told; every command answers.

#include "views/reporting/TRViewEntries.h"
#include "views/reporting/TRViewProjects.h"

#include "ReportingFixture.h"
#include "core/Globals.h"
#include "core/OnAction.h"
#include "core/Reports.h"
#include "suite/store/SqliteDb.h"
#include "value/Conversions.h"
#include "views/reporting/ReportingLaunchers.h"
#include "xl/Application.h"
#include "xl/Border.h"
#include "xl/Borders.h"
#include "xl/Font.h"
#include "xl/Range.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

using namespace reportingtest;
using value::Variant;

namespace {

// Numbers of a sheet: empty cells as 0.
double number(const std::shared_ptr<xl::Worksheet>& sheet, int row, int column)
{
    const Variant v = sheet->cellValue(row, column);
    return v.isNumber() ? value::CDbl(v) : 0.0;
}

value::Currency amount(const std::shared_ptr<xl::Worksheet>& sheet, int row, int column)
{
    return value::Currency::fromDouble(number(sheet, row, column));
}

// The last row with "Total" in a column.
int totalRow(const std::shared_ptr<xl::Worksheet>& sheet, int column)
{
    for (int row = 5; row < 200; ++row)
        if (sheet->cellValue(row, column) == Variant(QStringLiteral("Total")))
            return row;
    return 0;
}

class TRViewsTest : public ReportingFixture {
protected:
    bool doubleClick(int row, int column = 5)
    {
        const auto sheet = activeSheet();
        sheet->Cells(row, column).Select();
        return sheet->raiseBeforeDoubleClick(sheet->Cells(row, column));
    }
    // A totals command over all items (the chooser, when it has one, answered "all", zero totals
    // shown); its sheet.
    std::shared_ptr<xl::Worksheet> totalsOfAll(const char* command, const char* chooser)
    {
        if (chooser)
            suiteUi.answer(chooser, {{"Item", -1}});
        suiteUi.answer("EntryReport", {});
        boxes.enqueue(ui::Answer::Yes);
        this->command(command);
        return activeSheet();
    }
};

struct TotalsCase {
    const char* command;
    const char* chooser; // the list chooser's kind, answered "all"
    const char* item;
    const char* condition;
};

} // namespace

TEST_F(TRViewsTest, TotalsPerItemEqualTheDatabase)
{
    const TotalsCase cases[] = {
        {"R_ProjectsChargesProjectAll", nullptr, "e.ProjectID", ""},
        {"R_ProjectsChargesPersonProjects", nullptr, "p.PersonID", ""},
        {"R_ProjectsChargesPersonEntries", nullptr, "e.PersonID", ""},
        {"R_ProjectsChargesDepartment", "ReportingDepartmentChoose", "p.DepartmentID", ""},
        {"R_ProjectsChargesProjectType", "ReportingProjectTypeChoose", "p.ProjectTypeID", ""},
    };
    for (const TotalsCase& c : cases) {
        SCOPED_TRACE(c.command);
        const auto sheet = totalsOfAll(c.command, c.chooser);
        ASSERT_TRUE(sheet);
        const auto expected = sumsBy(QLatin1String(c.item), QLatin1String(c.condition));
        const int total = totalRow(sheet, 5);
        ASSERT_EQ(total, 5 + expected.size());
        for (int row = 5; row < total; ++row) {
            const qint64 item = qint64(number(sheet, row, 2));
            ASSERT_TRUE(expected.contains(item)) << row;
            const ItemSums& e = expected[item];
            EXPECT_NEAR(number(sheet, row, 6), e.hours, 1e-6) << row;
            EXPECT_EQ(amount(sheet, row, 7), e.charges) << row;
            EXPECT_EQ(amount(sheet, row, 8), e.expenses) << row;
            EXPECT_EQ(amount(sheet, row, 9), e.adapted) << row;
            EXPECT_EQ(amount(sheet, row, 10), e.billed) << row;
            EXPECT_EQ(amount(sheet, row, 11), e.vat) << row;
            EXPECT_EQ(amount(sheet, row, 13), e.charges1) << row;
        }
        // The total row: bold from C to the proforma VAT (Q), the proforma open total (R) plain, a
        // total's lines (thin above, double below) from C to R.
        const auto bold = [&](int column) { return value::CBool(sheet->Cells(total, column).Font().Bold()); };
        EXPECT_FALSE(bold(2));
        EXPECT_TRUE(bold(3));
        EXPECT_TRUE(bold(17));
        EXPECT_FALSE(bold(18));
        for (const int column : {2, 3, 18, 19}) {
            const auto line = [&](int edge) { return sheet->Cells(total, column).Borders().Item(edge).LineStyle(); };
            const bool within = column >= 3 && column <= 18;
            EXPECT_EQ(line(xl::xlEdgeTop), Variant(within ? xl::xlContinuous : xl::xlNone)) << column;
            EXPECT_EQ(line(xl::xlEdgeBottom), Variant(within ? xl::xlDouble : xl::xlNone)) << column;
        }
    }
}

TEST_F(TRViewsTest, EntriesByChargeAndExpenseTypeEqualTheDatabase)
{
    // The fee statements grouped by type (kind 1 only): per type its entries, hours and amount.
    const struct {
        int selType;
        const char* item;
        const char* condition;
        int amountColumn; // K fees, L expenses
    } cases[] = {
        {107, "e.TypeCharges", "e.Charges <> 0", 11},
        {108, "e.TypeExpenses", "e.Expenses <> 0", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selType);
        views::TRRun run;
        run.SelType = c.selType;
        views::TRWriteEntries(1, run);
        const auto sheet = activeSheet();
        const auto expected = sumsBy(QLatin1String(c.item), QLatin1String(c.condition));
        QMap<qint64, ItemSums> shown;
        value::Currency all;
        const int total = totalRow(sheet, 8);
        ASSERT_GT(total, 5);
        for (int row = 5; row < total; ++row) {
            if (number(sheet, row, 3) <= 0)
                continue; // group and subtotal rows
            ItemSums& item = shown[qint64(number(sheet, row, 2))];
            item.hours += number(sheet, row, 9) * 24;
            (c.amountColumn == 11 ? item.charges : item.expenses) += amount(sheet, row, c.amountColumn);
            ++item.entries;
        }
        ASSERT_EQ(shown.keys(), expected.keys());
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            const ItemSums& s = shown[it.key()];
            EXPECT_EQ(s.entries, it->entries) << it.key();
            EXPECT_NEAR(s.hours, it->hours, 1e-6) << it.key();
            EXPECT_EQ(s.charges, c.amountColumn == 11 ? it->charges : value::Currency()) << it.key();
            EXPECT_EQ(s.expenses, c.amountColumn == 12 ? it->expenses : value::Currency()) << it.key();
            all += c.amountColumn == 11 ? it->charges : it->expenses;
        }
        EXPECT_EQ(amount(sheet, total, c.amountColumn), all);
    }
}

TEST_F(TRViewsTest, DrillDownFromAProjectRowToItsEntriesAndTheEntryEditor)
{
    const auto totals = totalsOfAll("R_ProjectsChargesProjectAll", nullptr);
    int projectRow = 0;
    for (int row = 5; row < 20; ++row)
        if (value::CStr(totals->cellValue(row, 3)) == QLatin1String("11001"))
            projectRow = row;
    ASSERT_GT(projectRow, 0);
    EXPECT_TRUE(doubleClick(projectRow));
    const auto entries = activeSheet();
    ASSERT_NE(entries, totals);
    const int total = totalRow(entries, 8);
    ASSERT_GT(total, 5);
    // The fee columns of the entries' total row: K fees, L expenses, M adjustment, N VAT, O invoiced.
    EXPECT_EQ(amount(entries, total, 11), amount(totals, projectRow, 7));
    EXPECT_EQ(amount(entries, total, 12), amount(totals, projectRow, 8));
    EXPECT_EQ(amount(entries, total, 14), amount(totals, projectRow, 11));
    EXPECT_EQ(amount(entries, total, 15), amount(totals, projectRow, 10));
    EXPECT_NEAR(number(entries, total, 9) * 24, number(totals, projectRow, 6), 1e-6);
    // 28 hours in all show as "28:00".
    EXPECT_EQ(entries->cellText(total, 10), "28:00");

    // On to the entry editor of the first entry row; a double-click below the rows is refused.
    const qint64 entry = qint64(number(entries, 5, 3));
    ASSERT_GT(entry, 0);
    suiteUi.cancel("ReportingEntry");
    EXPECT_TRUE(doubleClick(5));
    ASSERT_EQ(suiteUi.callsOf("ReportingEntry").size(), 1);
    EXPECT_EQ(suiteUi.callsOf("ReportingEntry").last().shown.value("ID"), QVariant(entry));
    boxes.clear();
    doubleClick(total + 1);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).request.text, "Doppelklicken Sie eine Zeile mit einem Eintrag!");
}

TEST_F(TRViewsTest, TheGroupWithoutAnItemDrillsDownToTheEntriesWithoutOne)
{
    // Entries without a person (entry 14 of the demo) and, where the demo has them, projects without
    // a department or project type: the row "(nicht zugeordnet)" carries 0 and opens exactly those.
    const struct {
        TotalsCase totals;
        bool entries; // the drill-down is an entries report (else a totals view of the projects)
        bool required;
    } cases[] = {
        {{"R_ProjectsChargesPersonEntries", nullptr, "e.PersonID", ""}, true, true},
        {{"R_ProjectsChargesPersonProjects", nullptr, "p.PersonID", ""}, false, false},
        {{"R_ProjectsChargesDepartment", "ReportingDepartmentChoose", "p.DepartmentID", ""}, false, false},
        {{"R_ProjectsChargesProjectType", "ReportingProjectTypeChoose", "p.ProjectTypeID", ""}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.totals.command);
        const auto totals = totalsOfAll(c.totals.command, c.totals.chooser);
        ASSERT_TRUE(totals);
        const auto expected = sumsBy(QLatin1String(c.totals.item));
        int row = 0;
        for (int r = 5; r < totalRow(totals, 5); ++r)
            if (totals->cellValue(r, 5) == Variant(QStringLiteral("(nicht zugeordnet)")))
                row = r;
        if (!c.required && !row)
            continue;
        ASSERT_GT(row, 0);
        ASSERT_TRUE(expected.contains(0));
        EXPECT_EQ(amount(totals, row, 7), expected[0].charges);
        boxes.clear();
        if (!c.entries)
            boxes.enqueue(ui::Answer::Yes);
        EXPECT_TRUE(doubleClick(row));
        const auto opened = activeSheet();
        ASSERT_NE(opened, totals) << shownBoxes().join(" / ").toStdString();
        if (c.entries) {
            const int total = totalRow(opened, 8);
            ASSERT_GT(total, 5);
            EXPECT_EQ(amount(opened, total, 11), expected[0].charges);
            EXPECT_EQ(amount(opened, total, 12), expected[0].expenses);
            EXPECT_NEAR(number(opened, total, 9) * 24, expected[0].hours, 1e-6);
            // Titled with the row's name, as the totals show it.
            EXPECT_EQ(opened->cellValue(3, 4), Variant(QStringLiteral("Person (nach Eintrag):      (nicht zugeordnet)")));
        } else {
            const int total = totalRow(opened, 5);
            ASSERT_GT(total, 5);
            EXPECT_EQ(amount(opened, total, 7), expected[0].charges);
            EXPECT_NEAR(number(opened, total, 6), expected[0].hours, 1e-6);
        }
    }
}

TEST_F(TRViewsTest, StructuredFeeStatementOfAProject)
{
    suiteUi.answer("EntryReport", {{"Project", "11001"}, {"Structured", true}});
    command("R_EntriesStructuredProject");
    const auto sheet = activeSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Name(), "Gebühren S 11001");
    const int total = totalRow(sheet, 8);
    ASSERT_GT(total, 5);
    const auto sums = sumsBy("e.ProjectID", "p.AccountCode = '11001'");
    EXPECT_EQ(amount(sheet, total, 11), sums[1].charges);
    EXPECT_EQ(amount(sheet, total, 12), sums[1].expenses);
    // The invoice group holds the invoiced amount of the entries without charges or expenses.
    EXPECT_EQ(amount(sheet, total, 15),
        sumsBy("e.ProjectID", "p.AccountCode = '11001' AND e.Charges = 0 AND e.Expenses = 0")[1].billed);
}

TEST_F(TRViewsTest, FailuresAreToldAndWriteNoSheet)
{
    const int sheets = int(core::goReports->ReportSheetsCount());
    views::TRRun run;
    run.SelType = 102;
    run.SelectedItem = "99999";
    views::TRWriteEntries(1, run);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).request.text, "Keine solchen Einträge vorhanden!\r\nKonto 99999");
    run.SQL = "SELECT Nothing FROM Nowhere;";
    views::TRWriteEntries(1, run);
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_TRUE(boxes.shown().at(1).request.text.startsWith("SQL-Fehler: "))
        << qPrintable(boxes.shown().at(1).request.text);
    EXPECT_EQ(int(core::goReports->ReportSheetsCount()), sheets);
}

TEST_F(TRViewsTest, EveryTimeAndFeeCommandAnswers)
{
    for (const QString& name : core::goOnAction->CommandNames()) {
        if (!name.startsWith("R_"))
            continue;
        boxes.clear();
        suiteUi.clear();
        command(name);
        for (const auto& box : boxes.shown())
            EXPECT_FALSE(box.request.text.contains("Befehl noch nicht verfügbar")) << qPrintable(name);
    }
}

TEST_F(TRViewsTest, MasterDataListsShowEveryRowWithItsArchiveMark)
{
    struct Case {
        const char* command;
        const char* table;
        bool marked; // the list marks archived rows with "*" before the ID
    } cases[] = {
        {"R_PersonsView", "Person", true},
        {"R_ProjectTypesView", "ProjectType", true},
        {"R_DepartmentsView", "Department", true},
        {"R_TemplatesView", "Template", false},
        {"R_TemplatesFinanceView", "TemplateFinance", false},
        {"R_TypeChargesView", "TypeCharges", true},
        {"R_TypeExpensesView", "TypeExpenses", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        executeSql(
            reportingFile, QStringLiteral("UPDATE %1 SET %1Archive = -1 WHERE ID = 2").arg(QLatin1String(c.table)));
        boxes.clear();
        command(c.command);
        EXPECT_TRUE(boxes.shown().isEmpty()) << qPrintable(shownBoxes().join("\n"));
        const auto sheet = activeSheet();
        QMap<qint64, bool> expected;
        {
            suite::SqliteDb db(reportingFile, suite::SqliteDb::Mode::ReadOnly);
            suite::SqliteStatement s
                = db.prepare(QStringLiteral("SELECT ID, %1Archive FROM %1").arg(QLatin1String(c.table)));
            while (s.step())
                expected.insert(s.int64(0), s.int64(1) != 0);
        }
        QMap<qint64, bool> shown;
        int row = 5;
        for (; !sheet->cellValue(row, 2).isEmpty(); ++row) {
            const qint64 id = value::CStr(sheet->cellValue(row, 2)).toLongLong();
            shown.insert(id, value::CStr(sheet->cellValue(row, 3)).startsWith(QLatin1Char('*')));
        }
        EXPECT_EQ(row - 5, expected.size());
        EXPECT_EQ(shown.keys(), expected.keys());
        if (c.marked) {
            EXPECT_EQ(shown, expected);
        }
    }
    // A person's row opens the person editor; the row below the list opens nothing.
    command("R_PersonsView");
    suiteUi.cancel("ReportingPerson");
    EXPECT_TRUE(doubleClick(5));
    ASSERT_EQ(suiteUi.callsOf("ReportingPerson").size(), 1);
}

TEST_F(TRViewsTest, ClientsWithTheirProjects)
{
    command("R_ClientsAll");
    const auto sheet = activeSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Name(), "Klienten");
    // Per client: its row, its projects numbered, a summary with their count; projects without a
    // client under "(ohne Klient)".
    QMap<QString, int> counted;
    int projects = 0;
    for (int row = 5; !sheet->cellValue(row, 4).isEmpty(); ++row) {
        const bool summary = sheet->cellValue(row, 2).isEmpty() && !sheet->cellValue(row, 3).isEmpty();
        if (summary)
            counted.insert(value::CStr(sheet->cellValue(row, 4)), int(number(sheet, row, 3)));
        else if (!sheet->cellValue(row, 2).isEmpty())
            ++projects;
    }
    EXPECT_EQ(projects, 5);
    EXPECT_EQ(counted.value("(ohne Klient)"), 2);
    EXPECT_EQ(counted.value("Brunner"), 1);
    // A project row opens the project editor.
    for (int row = 5; row < 30; ++row)
        if (number(sheet, row, 2) == 4) {
            suiteUi.cancel("ReportingProject");
            EXPECT_TRUE(doubleClick(row, 4));
            EXPECT_EQ(suiteUi.callsOf("ReportingProject").size(), 1);
        }
}

// An empty master-data table, and a Reporting database without projects for the clients view, is
// told with the view's own text and title, and leaves no sheet and no view behind.
TEST_F(TRViewsTest, AnEmptyListIsToldWithItsOwnTextAndWritesNoSheet)
{
    const struct {
        const char* command;
        const char* table;
        const char* box;
    } cases[] = {
        {"R_PersonsView", "Person", "Personen|Keine solchen Einträge vorhanden!"},
        {"R_ProjectTypesView", "ProjectType", "Geschäftsarten|Keine solchen Einträge vorhanden!"},
        {"R_DepartmentsView", "Department", "Abteilungen|Keine solchen Einträge vorhanden!"},
        {"R_TemplatesView", "Template", "Standardtexte|Keine solchen Einträge vorhanden!"},
        {"R_TemplatesFinanceView", "TemplateFinance", "Standardtexte Finance|Keine solchen Einträge vorhanden!"},
        {"R_TypeChargesView", "TypeCharges", "Eintragsarten Gebühren|Keine solchen Einträge vorhanden!"},
        {"R_TypeExpensesView", "TypeExpenses", "Eintragsarten Auslagen|Keine solchen Einträge vorhanden!"},
        {"R_ClientsAll", "Project", "Klienten|Keine solchen -Einträge vorhanden!"},
    };
    const auto sheetCount = [this] { return app->ActiveWorkbook()->Worksheets().Count(); };
    const long views = core::goReports->ReportSheetsCount();
    const auto sheets = sheetCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        executeSql(reportingFile, QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.table)));
        boxes.clear();
        command(c.command);
        EXPECT_EQ(shownBoxes(), QStringList {QString::fromUtf8(c.box)});
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].request.icon(), ui::style::Information);
        EXPECT_EQ(sheetCount(), sheets);
        EXPECT_EQ(core::goReports->ReportSheetsCount(), views);
    }
}

TEST_F(TRViewsTest, ProjectListGroupedByPersonWithTheFeeSheetAndTheAccountStatement)
{
    suiteUi.answer("ProjectSelection", {{"Group", 1}, {"WithArchived", true}});
    command("R_ProjectsAll");
    const auto sheet = activeSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Name(), "Geschäftsliste");
    // Projects per person: LD has 1 and 3, MS 2, 4 and 5; a bold footer counts them.
    QMap<QString, int> footers;
    QList<int> projectRows;
    for (int row = 5; row < 30; ++row) {
        if (number(sheet, row, 1) > 0)
            projectRows << row;
        else if (!sheet->cellValue(row, 3).isEmpty())
            footers.insert(value::CStr(sheet->cellValue(row, 4)), int(number(sheet, row, 3)));
    }
    EXPECT_EQ(projectRows.size(), 5);
    // The framed captions: the dates' keep their own alignment over dates standing left, the marks'
    // are centred as the marks.
    ASSERT_FALSE(projectRows.isEmpty());
    EXPECT_EQ(sheet->Cells(4, 8).Value(), value::Variant("Eröffnung"));
    EXPECT_EQ(sheet->Cells(4, 8).HorizontalAlignment(), value::Variant(xl::xlGeneral));
    EXPECT_EQ(sheet->Cells(projectRows.first(), 8).HorizontalAlignment(), value::Variant(xl::xlLeft));
    EXPECT_EQ(sheet->Cells(4, 11).HorizontalAlignment(), value::Variant(xl::xlCenter));
    // The hidden keys' captions plain beside the framed row; a double line under the last row, C to L.
    const auto bottom
        = [&](int row, int column) { return sheet->Cells(row, column).Borders().Item(xl::xlEdgeBottom).LineStyle(); };
    EXPECT_EQ(sheet->Cells(4, 1).Value(), value::Variant("ID"));
    EXPECT_EQ(sheet->Cells(4, 2).Value(), value::Variant("Konto"));
    EXPECT_EQ(bottom(4, 2), value::Variant(xl::xlNone));
    int last = 5;
    while (!sheet->cellValue(last + 1, 4).isEmpty())
        ++last;
    EXPECT_EQ(bottom(last, 2), value::Variant(xl::xlNone));
    EXPECT_EQ(bottom(last, 3), value::Variant(xl::xlDouble));
    EXPECT_EQ(bottom(last, 12), value::Variant(xl::xlDouble));
    EXPECT_EQ(bottom(last - 1, 3), value::Variant(xl::xlNone));
    EXPECT_EQ(footers.value("Person: Luca D'Angelo"), 2);
    EXPECT_EQ(footers.value("Person: Maria Steiner"), 3);
    // The internal project has no Finance account: its popup offers neither statement.
    for (const int row : projectRows) {
        const bool internal = value::CStr(sheet->cellValue(row, 2)) == "INTERN";
        EXPECT_EQ(value::CStr(sheet->cellValue(row, 12)), internal ? "" : "X");
        sheet->Cells(row, 3).Select();
        popup()->enqueueKey("");
        sheet->raiseBeforeRightClick(sheet->Cells(row, 3));
        const QList<ui::PopupItem> items = popup()->shown().last();
        ASSERT_GE(items.size(), 3);
        EXPECT_EQ(items[1].caption, "Kontoauszug...");
        EXPECT_EQ(items[1].enabled, !internal) << row;
        EXPECT_EQ(items[2].enabled, !internal) << row;
    }
    // The fee sheet of project 11004 from its row.
    for (const int row : projectRows)
        if (value::CStr(sheet->cellValue(row, 2)) == "11004") {
            sheet->Activate();
            sheet->Cells(row, 3).Select();
            popup()->enqueueKey("Report");
            sheet->raiseBeforeRightClick(sheet->Cells(row, 3));
        }
    const auto fees = activeSheet();
    ASSERT_NE(fees, sheet);
    EXPECT_EQ(amount(fees, totalRow(fees, 8), 11),
        sumsBy("e.ProjectID", "p.AccountCode = '11004' AND e.Archive = 0")[2].charges);
    // And its account statement.
    sheet->Activate();
    for (const int row : projectRows)
        if (value::CStr(sheet->cellValue(row, 2)) == "11004") {
            sheet->Cells(row, 3).Select();
            popup()->enqueueKey("Account");
            sheet->raiseBeforeRightClick(sheet->Cells(row, 3));
        }
    EXPECT_NE(activeSheet(), fees);
    EXPECT_NE(activeSheet(), sheet);
}

TEST_F(TRViewsTest, ReportsOfChosenProjects)
{
    // All five variants of 11001; the internal project has no Finance account and is skipped.
    suiteUi.answer("EntryPeriod",
        {{"Projects", "INTERN, 11001"}, {"DetailAccount", true}, {"WorkStructured", true}, {"WorkChronological", true},
            {"FeesStructured", true}, {"FeesChronological", true}});
    const long before = core::goReports->ReportSheetsCount();
    command("R_Project3");
    EXPECT_EQ(core::goReports->ReportSheetsCount() - before, 5) << qPrintable(shownBoxes().join("\n"));
    EXPECT_EQ(activeSheet()->Name(), "Gebühren C 11001");
}

TEST_F(TRViewsTest, RefreshKeepsTheCompactWidthAndFollowsAnEmptyResult)
{
    // A work report of one project, structured, with a name: the compact layout (ends with L).
    views::TRRun run;
    run.WorkType = true;
    run.SelType = 109;
    run.SelectedName = "Bäckerei Brunner AG";
    run.SelectedProject = "11001";
    views::TRWriteEntries(1, run);
    const auto view = std::dynamic_pointer_cast<views::TRViewEntries>(core::goReports->ReportSheets().last());
    ASSERT_TRUE(view);
    const auto sheet = view->Sheet();
    const double width = value::CDbl(sheet->Columns(QStringLiteral("H")).ColumnWidth());
    EXPECT_TRUE(sheet->cellValue(4, 13).isEmpty()); // M:X deleted
    view->Refresh();
    view->Refresh();
    EXPECT_EQ(value::CDbl(sheet->Columns(QStringLiteral("H")).ColumnWidth()), width);
    EXPECT_TRUE(sheet->cellValue(4, 13).isEmpty());
    const long rows = view->mlRowCount();
    EXPECT_GT(rows, 0);

    // A plain report whose entries are gone: the refresh tells it, the sheet keeps no data rows and
    // the row count follows it, so the rows below the captions hold no entry.
    run = views::TRRun();
    run.SelType = 102;
    run.SelectedItem = "11005";
    views::TRWriteEntries(1, run);
    const auto plain = std::dynamic_pointer_cast<views::TRViewEntries>(core::goReports->ReportSheets().last());
    ASSERT_TRUE(plain);
    EXPECT_GT(plain->mlRowCount(), 0);
    executeSql(reportingFile, "DELETE FROM Entry WHERE ProjectID = 3");
    boxes.clear();
    plain->Refresh();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).request.text, "Keine solchen Einträge vorhanden!\r\nKonto 11005");
    EXPECT_EQ(plain->mlRowCount(), -1);
    EXPECT_TRUE(plain->Sheet()->cellValue(5, 8).isEmpty());
    EXPECT_EQ(plain->ItemOfRow(5), 0);
}

TEST_F(TRViewsTest, TheArchiveListShowsTheEntriesItFlagged)
{
    // Flag the entries of 11004 up to the end of 2025: entries 10, 11 and 13.
    suiteUi.answer("ReportingArchive", {{"DateTo", "31.12.2025"}, {"Project", "11004"}, {"Set", true}});
    boxes.enqueue(ui::Answer::Yes);
    command("R_ExtrasArchive");
    const auto sheet = activeSheet();
    ASSERT_TRUE(sheet);
    QList<qint64> ids;
    for (int row = 5; number(sheet, row, 3) > 0; ++row)
        ids << qint64(number(sheet, row, 3));
    EXPECT_EQ(ids, (QList<qint64> {10, 11, 13}));
    // Each row marked as archived.
    EXPECT_TRUE(value::CStr(sheet->cellValue(5, 4)).endsWith('*'));
}

TEST_F(TRViewsTest, EditOnATotalsRowOpensTheEditorOfItsRecordAndTheEscRowIsNotDrilledInto)
{
    struct Case {
        const char* command;
        const char* chooser;
        const char* editor;
    } cases[] = {
        {"R_ProjectsChargesProjectAll", nullptr, "ReportingProject"},
        {"R_ProjectsChargesPersonProjects", nullptr, "ReportingPerson"},
        {"R_ProjectsChargesDepartment", "ReportingDepartmentChoose", "ReportingDepartment"},
        {"R_ProjectsChargesProjectType", "ReportingProjectTypeChoose", "ReportingProjectType"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const auto sheet = totalsOfAll(c.command, c.chooser);
        int row = 5;
        while (number(sheet, row, 2) <= 0)
            ++row;
        suiteUi.cancel(c.editor);
        sheet->Cells(row, 5).Select();
        popup()->enqueueKey("Edit");
        sheet->raiseBeforeRightClick(sheet->Cells(row, 5));
        ASSERT_EQ(suiteUi.callsOf(c.editor).size(), 1);
        EXPECT_EQ(suiteUi.callsOf(c.editor).last().shown.value("ID").toLongLong(), qint64(number(sheet, row, 2)));
    }
    // A row without a row code (as the Esc row) is left to the spreadsheet.
    const auto sheet = activeSheet();
    const int total = totalRow(sheet, 5);
    sheet->Cells(total - 1, 1).ClearContents();
    const long views = core::goReports->ReportSheetsCount();
    EXPECT_FALSE(doubleClick(total - 1));
    EXPECT_EQ(core::goReports->ReportSheetsCount(), views);
}

TEST_F(TRViewsTest, TheProformaSwitchOfAFeeStatementAndOfTheTotals)
{
    views::TRRun run;
    run.SelType = 102;
    run.SelectedItem = "11004";
    views::TRWriteEntries(1, run);
    auto sheet = activeSheet();
    const auto hidden
        = [&](const char* column) { return sheet->Columns(QLatin1String(column)).Hidden() == Variant(true); };
    // A new fee statement starts normal: A2 0, the proforma block and M:O hidden.
    EXPECT_EQ(number(sheet, 2, 1), 0);
    EXPECT_FALSE(hidden("K"));
    EXPECT_TRUE(hidden("M"));
    EXPECT_TRUE(hidden("R"));
    EXPECT_TRUE(doubleClick(2));
    EXPECT_EQ(number(sheet, 2, 1), 1);
    EXPECT_EQ(value::CStr(sheet->cellValue(2, 4)), "Gebührenauszug (Proforma)");
    EXPECT_TRUE(hidden("K"));
    EXPECT_FALSE(hidden("R"));
    EXPECT_TRUE(doubleClick(2));
    EXPECT_EQ(number(sheet, 2, 1), 0);
    EXPECT_EQ(value::CStr(sheet->cellValue(2, 4)), "Gebührenauszug");

    sheet = totalsOfAll("R_ProjectsChargesProjectAll", nullptr);
    EXPECT_EQ(number(sheet, 2, 1), 0);
    EXPECT_TRUE(hidden("M"));
    EXPECT_TRUE(doubleClick(3));
    EXPECT_EQ(number(sheet, 2, 1), 1);
    EXPECT_TRUE(hidden("G"));
    EXPECT_FALSE(hidden("M"));
}

TEST_F(TRViewsTest, AProjectListWhoseQueryFailsIsToldAsAnSqlError)
{
    suite::SqliteDb(reportingFile).exec("DROP TABLE Department");
    const long before = core::goReports->ReportSheetsCount();
    suiteUi.answer("ProjectSelection", {});
    command("R_ProjectsAll");
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().at(0).request.text.startsWith("SQL-Fehler: ")) << qPrintable(shownBoxes().join("\n"));
    EXPECT_EQ(core::goReports->ReportSheetsCount(), before);
}

TEST_F(TRViewsTest, MarkedEntriesAreDeletedAndFlaggedAsArchivedInTheDatabase)
{
    views::TRRun run;
    run.SelType = 102;
    run.SelectedItem = "11004";
    views::TRWriteEntries(1, run);
    const auto sheet = activeSheet();
    QList<int> rows; // entry rows not archived
    for (int row = 5; row < 60; ++row)
        if (number(sheet, row, 3) > 0 && !value::CStr(sheet->cellValue(row, 4)).endsWith('*'))
            rows << row;
    ASSERT_GE(rows.size(), 4);
    const auto entryOf = [&](int row) { return qint64(number(sheet, row, 3)); };
    const auto count = [&](const QString& where) {
        return suite::SqliteDb(reportingFile, suite::SqliteDb::Mode::ReadOnly)
            .scalarInt(QStringLiteral("SELECT COUNT(*) FROM Entry WHERE ") + where);
    };
    const auto archived = [&](qint64 entry) { return count(QStringLiteral("Archive = -1 AND ID = %1").arg(entry)) == 1; };
    const auto exists = [&](qint64 entry) { return count(QStringLiteral("ID = %1").arg(entry)) == 1; };
    const auto rightClick = [&](int row, const char* key) {
        sheet->Cells(row, 5).Select();
        popup()->enqueueKey(QLatin1String(key));
        sheet->raiseBeforeRightClick(sheet->Cells(row, 5));
    };

    // The marking submenu of an entries sheet follows the view's own items.
    rightClick(rows[0], "MarkSet");
    rightClick(rows[1], "MarkSet");
    QStringList keys;
    for (const ui::PopupItem& item : popup()->shown().last())
        keys << item.key;
    EXPECT_LT(keys.indexOf("Proforma"), keys.indexOf("MarkMenu"));
    EXPECT_TRUE(keys.contains("MarkArchSet"));
    EXPECT_FALSE(keys.contains("MarkShow"));

    // The archive flag of the marked rows, and of the selected row through the view's own item.
    rightClick(rows[2], "MarkArchSet");
    EXPECT_TRUE(archived(entryOf(rows[0])));
    EXPECT_TRUE(archived(entryOf(rows[1])));
    EXPECT_FALSE(archived(entryOf(rows[2])));
    EXPECT_TRUE(value::CStr(sheet->cellValue(rows[0], 4)).endsWith('*'));
    rightClick(rows[2], "ArchSet");
    EXPECT_TRUE(archived(entryOf(rows[2])));
    rightClick(rows[2], "ArchClr");
    EXPECT_FALSE(archived(entryOf(rows[2])));
    EXPECT_FALSE(value::CStr(sheet->cellValue(rows[2], 4)).endsWith('*'));

    // Deleting the marked rows: asked, gone from the database, counted; then the selected row.
    const qint64 first = entryOf(rows[0]), second = entryOf(rows[1]), third = entryOf(rows[3]);
    const qint64 before = count("1");
    boxes.clear();
    boxes.enqueue(ui::Answer::Yes);
    rightClick(rows[2], "MarkDel");
    ASSERT_EQ(boxes.shown().size(), 2) << qPrintable(shownBoxes().join("\n"));
    EXPECT_EQ(boxes.shown().at(1).request.text, "2 Einträge wurden gelöscht!");
    EXPECT_FALSE(exists(first));
    EXPECT_FALSE(exists(second));
    EXPECT_EQ(sheet->Rows(rows[0]).Hidden(), Variant(true));
    boxes.enqueue(ui::Answer::Yes);
    rightClick(rows[3], "ItemDel");
    EXPECT_EQ(boxes.shown().last().request.text, "Dieser Eintrag wurde gelöscht!");
    EXPECT_FALSE(exists(third));
    EXPECT_EQ(count("1"), before - 3);
}
