// The sum, result and balance reports over the account tree: every figure compared with sums
// computed over the year file with plain SQL; the previous year beside them; the split-off of a
// group deeper than the outline; the drill-down.

#include "views/finance/SumView.h"
#include "core/Globals.h"
#include "core/Reports.h"
#include "jet/DBEngine.h"
#include "jet/Database.h"
#include "jet/QueryDef.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/FinanceEngine.h"
#include "support/AddinFixture.h"
#include "support/SheetCells.h"
#include "support/TestFiles.h"
#include "support/ValueTesting.h"
#include "value/Conversions.h"
#include "views/finance/TFViewMasterDetail.h"
#include "views/finance/TreeLaunchers.h"
#include "views/finance/TreeSums.h"
#include "xl/Hyperlinks.h"
#include "xl/Worksheet.h"

#include <QFile>
#include <functional>
#include <unistd.h>

using namespace addintest;
using treetest::SumFilter;
using treetest::TreeSums;
using value::Currency;
using views::SumView;

namespace {

Currency cellAmount(const std::shared_ptr<xl::Worksheet>& sheet, int row, int column)
{
    const value::Variant v = sheet->Cells(row, column).Value();
    return v.hasValue() ? value::CCur(v) : Currency();
}

int outline(const std::shared_ptr<xl::Worksheet>& sheet, int row)
{
    return value::CLng(sheet->Rows(row).OutlineLevel());
}

// The codes a sum report of that root lists, in the order it lists them: a group's header, its
// sub-accounts, its total; a collective account is one row, and so is a group seven levels below the
// root (deeper than the outline).
QStringList expectedRows(const TreeSums& sums, const QString& root, int depth = 0)
{
    QStringList rows {root + QStringLiteral("/beg")};
    for (const QString& child : sums.children(root)) {
        if ((sums.sum(child) || !sums.children(child).isEmpty()) && !sums.collective(child) && depth + 1 < 7)
            rows += expectedRows(sums, child, depth + 1);
        else
            rows << child;
    }
    rows << root + QStringLiteral("/end");
    return rows;
}

class SumViewTest : public AddinEnvironment {
protected:
    void start(int year)
    {
        makeHandler(yearFile(year));
        ASSERT_TRUE(handler->Initiated());
    }
    std::shared_ptr<SumView> sumView(int fromLast = 0) const
    {
        const auto& views = core::goReports->ReportSheets();
        return std::dynamic_pointer_cast<SumView>(views.value(views.size() - 1 - fromLast));
    }
    // The rows of a sum report as "code/marker" ("code" alone on account rows).
    static QStringList rowsOf(const SumView& view)
    {
        QStringList rows;
        for (int r = 5; r < 5 + view.dataRows(); ++r) {
            const QString marker = cellText(view.Sheet(), r, 2);
            rows << cellText(view.Sheet(), r, 1) + (marker.isEmpty() ? QString() : QLatin1Char('/') + marker);
        }
        return rows;
    }
    // Every account and total row's balance (H) against the independent sums; D - F = H on totals.
    static void expectBalances(const SumView& view, const TreeSums& sums, int column = 8)
    {
        const auto sheet = view.Sheet();
        for (int r = 5; r < 5 + view.dataRows(); ++r) {
            const QString code = cellText(sheet, r, 1);
            const QString marker = cellText(sheet, r, 2);
            SCOPED_TRACE(QStringLiteral("row %1 %2 %3").arg(r).arg(code, marker).toStdString());
            EXPECT_TRUE(sheet->Cells(r, 1).Value().isString());
            if (marker == QLatin1String("beg")) {
                EXPECT_TRUE(sheet->Cells(r, column).Value().isEmpty());
                continue;
            }
            EXPECT_EQ(cellAmount(sheet, r, column), sums.total(code));
            if (marker == QLatin1String("end") && column == 8) {
                EXPECT_EQ(cellAmount(sheet, r, 4) - cellAmount(sheet, r, 6), cellAmount(sheet, r, 8));
            }
        }
    }
    bool hasTemporaryQuery(int year) const
    {
        jet::DBEngine engine;
        const auto db = engine.OpenDatabase(yearFile(year), false, true);
        bool found = false;
        for (int i = 0; i < db->QueryDefs().Count(); ++i)
            found = found || db->QueryDefs().Item(i)->Name().endsWith(QLatin1String("temp"));
        db->Close();
        return found;
    }
};

TEST_F(SumViewTest, TheClosingBalanceSheetOf2025ShowsEveryGroupAndAccountWithItsBalance)
{
    start(2025);
    command("F_ViewClotureBalance");
    const auto view = sumView();
    ASSERT_NE(view, nullptr);
    const auto sheet = view->Sheet();
    EXPECT_EQ(sheet->Name(), "Schlussbilanz");
    EXPECT_EQ(cellText(sheet, 2, 3), "Schlussbilanz");
    EXPECT_EQ(cellText(sheet, 3, 3), "Saldi per 31.12.2025");
    EXPECT_EQ(view->sumSource(), "viewAccountsRecursive");

    // The closing balances: opening balances and every booking, the System journal's included.
    const TreeSums sums(yearFile(2025), {});
    EXPECT_EQ(rowsOf(*view), expectedRows(sums, "B"));
    expectBalances(*view, sums);
    // The group only this year had, its loan paid back, and the client money's collective account.
    EXPECT_TRUE(rowsOf(*view).contains("17/beg"));
    EXPECT_EQ(sums.total("1700"), Currency());
    EXPECT_NE(sums.total("2030"), Currency());
    // Outline: the root's header on level 2, its total on level 1, a group below it one deeper.
    EXPECT_EQ(outline(sheet, 5), 2);
    EXPECT_EQ(outline(sheet, 4 + int(view->dataRows())), 1);
    const int group = 5 + int(rowsOf(*view).indexOf("100/beg"));
    EXPECT_EQ(outline(sheet, group), 5);
    EXPECT_EQ(sheet->Cells(group + 1, 3).IndentLevel(), value::Variant(5));
}

TEST_F(SumViewTest, TheYearStillOpenRefusesAClosingBalanceSheet)
{
    start(2026);
    executeSql(yearFile(2026), "UPDATE BusinessYears SET State = 1 WHERE ID = 2");
    start(2026);
    command("F_ViewClotureBalance");
    EXPECT_EQ(core::goReports->ReportSheetsCount(), 0);
    EXPECT_EQ(shownBoxes().last(), "Schlussbilanz|Eine Schlussbilanz kann nicht erstellt werden, da das \r\n"
                                    "Geschäftsjahr ist noch nicht abgeschlossen worden ist!");
}

TEST_F(SumViewTest, TheIncomeStatementOfAPeriodSumsItsMovementsWithoutTheSystemJournal)
{
    start(2026);
    suiteUi.answer("ResultDialog", {{"Accounts", "E"}, {"DateFrom", "01.04.2026"}, {"DateTo", "30.06.2026"}});
    command("F_ViewResult");
    const auto view = sumView();
    ASSERT_NE(view, nullptr);
    const auto sheet = view->Sheet();
    EXPECT_EQ(sheet->Name(), "Erfolgsrechnung");
    EXPECT_EQ(cellText(sheet, 3, 3), "Saldi von 01.04.2026 bis 30.06.2026");
    EXPECT_NE(view->sumSource(), "viewAccountsRecursive");
    EXPECT_FALSE(hasTemporaryQuery(2026));

    SumFilter filter {value::Date::fromYmd(2026, 4, 1), value::Date::fromYmd(2026, 6, 30)};
    const TreeSums all(yearFile(2026), filter);
    filter.journalsExcluded = {all.journal("System")};
    const TreeSums sums(yearFile(2026), filter);
    EXPECT_EQ(rowsOf(*view), expectedRows(sums, "E"));
    expectBalances(*view, sums);
    // The System journal's interest of June is left out.
    EXPECT_NE(all.total("6900"), sums.total("6900"));
    EXPECT_EQ(value::CStr(view->JournalsToExclude), QString::number(all.journal("System")));
}

TEST_F(SumViewTest, TrafficOnlyLeavesTheOpeningBalancesOut)
{
    start(2026);
    suiteUi.answer("ResultDialog", {{"Accounts", "1"}, {"DateTo", "30.09.2026"}, {"TrafficOnly", true}});
    command("F_ViewResult");
    const auto view = sumView();
    ASSERT_NE(view, nullptr);
    SumFilter filter {std::nullopt, value::Date::fromYmd(2026, 9, 30)};
    filter.trafficOnly = true;
    filter.journalsExcluded = {TreeSums(yearFile(2026), {}).journal("System")};
    expectBalances(*view, TreeSums(yearFile(2026), filter));
    // Opening balances alone, in the opening balance sheet.
    command("F_ViewOpenBalances");
    SumFilter opening;
    opening.openingOnly = true;
    EXPECT_EQ(sumView()->Sheet()->Name(), "Eröffnungsbilanz");
    expectBalances(*sumView(), TreeSums(yearFile(2026), opening));
}

TEST_F(SumViewTest, ThePreviousYearStandsBesideWithTheRowsOnlyThatYearHad)
{
    // The system journal has another ID in 2025: each year's sums leave out that year's own.
    executeSql(yearFile(2025), "UPDATE BookEntries SET JournalID = 77 WHERE JournalID = 5");
    executeSql(yearFile(2025), "UPDATE Journals SET ID = 77 WHERE ID = 5 AND Name = 'System'");
    start(2026);
    suiteUi.answer("ResultDialog", {{"Accounts", "B"}, {"WithPrevious", true}});
    command("F_ViewResult");
    const auto view = sumView();
    ASSERT_NE(view, nullptr);
    const auto sheet = view->Sheet();
    EXPECT_TRUE(view->WithPrevious);
    EXPECT_FALSE(hasTemporaryQuery(2025));
    EXPECT_FALSE(hasTemporaryQuery(2026));

    const int system2025 = TreeSums(yearFile(2025), {}).journal("System");
    const int system2026 = TreeSums(yearFile(2026), {}).journal("System");
    ASSERT_EQ(system2025, 77);
    // Every sum query, the split-off report's too, leaves out one system journal: the open year's
    // in the open year, the previous year's in the previous year.
    QStringList excluded;
    for (const QString& line : handlerTraces())
        if (line.contains("temp.SQL="))
            excluded << line.section("Not In (", 1).section(')', 0, 0);
    excluded.removeDuplicates();
    EXPECT_EQ(excluded, QStringList({QString::number(system2026), QString::number(system2025)}));
    SumFilter now;
    now.journalsExcluded = {system2026};
    SumFilter before;
    before.journalsExcluded = {system2025};
    const TreeSums current(yearFile(2026), now);
    const TreeSums previous(yearFile(2025), before);
    expectBalances(*view, current);

    QStringList inserted;
    for (int r = 5; r < 5 + view->dataRows(); ++r) {
        const QString code = cellText(sheet, r, 1);
        const QString marker = cellText(sheet, r, 2);
        SCOPED_TRACE(QStringLiteral("row %1 %2 %3").arg(r).arg(code, marker).toStdString());
        if (marker == QLatin1String("beg"))
            continue;
        if (!current.has(code))
            inserted << code + (marker.isEmpty() ? QString() : QLatin1Char('/') + marker);
        // Every row of an account that both years have under the same group, and every total.
        if (previous.has(code)) {
            EXPECT_EQ(cellAmount(sheet, r, 10), previous.total(code));
        }
        EXPECT_EQ(sheet->Cells(r, 12).FormulaR1C1(), value::Variant("=RC[-4]-RC[-2]"));
        EXPECT_EQ(cellAmount(sheet, r, 12), cellAmount(sheet, r, 8) - cellAmount(sheet, r, 10));
    }
    // The accounts deleted at the 2025 closing come back as inserted rows with their labels.
    EXPECT_EQ(inserted, QStringList({"1099", "1700", "17/end"}));
    const int loan = 5 + int(rowsOf(*view).indexOf("1700"));
    EXPECT_EQ(cellText(sheet, loan, 3), "1700> Darlehen Mitarbeitende");
    EXPECT_EQ(cellText(sheet, loan - 1, 2), "beg");
    EXPECT_EQ(cellText(sheet, 2, 8), "01.01.2026");
    EXPECT_EQ(cellText(sheet, 3, 10), "31.12.2025");
    EXPECT_EQ(cellText(sheet, 4, 10), "Vorjahr");
    EXPECT_EQ(cellText(sheet, 4, 12), "Differenz");
    EXPECT_TRUE(sheet->Columns("D").Hidden().boolValue());
    EXPECT_FALSE(sheet->Columns("J").Hidden().boolValue());
    EXPECT_TRUE(sheet->Columns("K").Hidden().boolValue());
    EXPECT_TRUE(cellText(sheet, 5, 17).isEmpty()); // the work columns are gone
}

TEST_F(SumViewTest, JournalsToLeaveOutReachTheQueryOnlyAsNumbers)
{
    start(2026);
    const auto refused = [&](const char* journals) {
        try {
            views::WriteResultAccount(2, {.JournalsToExclude = QString::fromLatin1(journals)});
        } catch (const value::Error& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(refused("1) OR (1=1"), 13);
    EXPECT_EQ(refused("2;DROP"), 13);
    EXPECT_FALSE(hasTemporaryQuery(2026));
    EXPECT_EQ(refused(" 2 , 3"), 0);
    EXPECT_EQ(value::CStr(sumView()->JournalsToExclude),
        QStringLiteral("2,3,%1").arg(TreeSums(yearFile(2026), {}).journal("System")));
}

TEST_F(SumViewTest, TheFirstYearHasNoPreviousYear)
{
    start(2025);
    suiteUi.answer("ResultDialog", {{"Accounts", "E"}, {"WithPrevious", true}});
    command("F_ViewResult");
    const auto view = sumView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->WithPrevious);
    EXPECT_EQ(shownBoxes().last(), "Vorjahressaldi|Es gibt kein vorhergehendes Geschäftsjahr!");
    EXPECT_TRUE(view->Sheet()->Columns("J").Hidden().boolValue());
    // Without the comparison L stays the budget's column.
    EXPECT_EQ(cellText(view->Sheet(), 4, 12), "Budget Soll");
}

// The previous year's sums are read through a query saved in its file: a file that cannot be
// written (the superuser kept off too) is named with its year and the cause, once for a command of
// several reports (B and E, and the group split off from B), which are written without comparison.
TEST_F(SumViewTest, APreviousYearThatCannotBeWrittenIsToldOncePerCommandAndLeftAsItIs)
{
    const QString previous = yearFile(2025);
    const QString folderOfYears = QFileInfo(previous).absolutePath();
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto folderReadOnly = readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const auto fileBits = QFileInfo(previous).permissions();
    const auto folderBits = QFileInfo(folderOfYears).permissions();
    const struct {
        const char* state;
        std::function<bool()> protect;
        QString cause;
    } cases[] = {
        {"0444", [&] { return QFile::setPermissions(previous, readOnly); },
            "die Datei ist schreibgeschützt. Der Vergleich legt darin für die Dauer der Auswertung eine Abfrage an. "
            "Heben Sie den Schreibschutz auf"},
        {"another owner", [&] { return ::chown(QFile::encodeName(previous).constData(), 65534, 65534) == 0; },
            "die Datei gehört dem Benutzer \"nobody\", und Sie haben kein Schreibrecht für sie. Der Vergleich legt "
            "darin für die Dauer der Auswertung eine Abfrage an. Lassen Sie sich das Schreibrecht für die Datei geben"},
        {"folder 0555", [&] { return QFile::setPermissions(folderOfYears, folderReadOnly); },
            "ihr Ordner \"" + folderOfYears
                + "\" kann nicht geschrieben werden. Der Vergleich legt darin für die Dauer der Auswertung eine "
                  "Abfrage an. Geben Sie den Ordner zum Schreiben frei"},
    };
    start(2026);
    SumFilter now;
    now.journalsExcluded = {TreeSums(yearFile(2026), {}).journal("System")};
    const TreeSums sums(yearFile(2026), now);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        if (c.state == QLatin1String("another owner") && ::geteuid() != 0)
            continue; // giving a file away takes the superuser
        ASSERT_TRUE(c.protect());
        const QByteArray before = testsupport::fileBytes(previous);
        const qsizetype shown = boxes.shown().size();
        const long sheets = core::goReports->ReportSheetsCount();
        suiteUi.answer("ResultDialog", {{"Accounts", "B;E"}, {"WithPrevious", true}});
        command("F_ViewResult");

        EXPECT_EQ(shownBoxes().mid(shown),
            QStringList {"Vorjahressaldi|Die Datenbank des vorhergehenden Geschäftsjahrs 2025 kann nicht geändert "
                         "werden: "
                + c.cause + " und erstellen Sie die Auswertung noch einmal.\r\n" + previous});
        ASSERT_EQ(core::goReports->ReportSheetsCount(), sheets + 3); // E, the group 1603 and B
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(sumView(i)->WithPrevious);
            EXPECT_TRUE(sumView(i)->Sheet()->Columns("J").Hidden().boolValue());
            expectBalances(*sumView(i), sums);
        }
        EXPECT_TRUE(testsupport::fileBytes(previous) == before);

        ASSERT_TRUE(QFile::setPermissions(previous, fileBits));
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(QFile::encodeName(previous).constData(), ::geteuid(), ::getegid()), 0);
        }
        ASSERT_TRUE(QFile::setPermissions(folderOfYears, folderBits));
    }
}

TEST_F(SumViewTest, AGroupDeeperThanTheOutlineGetsAReportOfItsOwnLinkedInTheWorkbook)
{
    // The demo's branch 16 > 160 > 1600 > 1601 > 1602 > 1603 > 1604: the group 1603 lies seven levels
    // below the root B.
    start(2026);
    suiteUi.answer("ResultDialog", {{"Accounts", "B"}});
    command("F_ViewResult");
    // The sub-report of the deep group came first, the report of B after it.
    const auto main = sumView();
    const auto part = sumView(1);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->Account->Code(), "1603");
    EXPECT_EQ(part->Sheet()->Parent(), main->Sheet()->Parent());
    const QStringList rows = rowsOf(*main);
    const int deep = 5 + int(rows.indexOf("1603"));
    ASSERT_GE(deep, 5);
    EXPECT_FALSE(rows.contains("1603/beg"));
    EXPECT_FALSE(rows.contains("1604"));
    EXPECT_EQ(outline(main->Sheet(), deep), 8);
    const auto& links = main->Sheet()->Hyperlinks();
    ASSERT_EQ(links.Count(), 1);
    EXPECT_EQ(links.Item(1).SubAddress, QStringLiteral("'") + part->Sheet()->Name() + "'!A1");
    EXPECT_TRUE(links.Item(1).Address.isEmpty());
    // The split-off group stands on one row with its total, which its parents' totals include; its
    // own report has the same total.
    SumFilter filter;
    filter.journalsExcluded = {TreeSums(yearFile(2026), {}).journal("System")};
    const TreeSums sums(yearFile(2026), filter);
    EXPECT_EQ(cellAmount(main->Sheet(), deep, 8), sums.total("1603"));
    EXPECT_NE(sums.total("1603"), Currency());
    expectBalances(*main, sums);
    EXPECT_EQ(cellAmount(part->Sheet(), 4 + int(part->dataRows()), 8), sums.total("1603"));
}

TEST_F(SumViewTest, ADoubleClickOnTheCollectiveAccountOpensItsMasterDetailSheet)
{
    start(2026);
    command("F_ViewClotureBalance");
    const auto view = sumView();
    ASSERT_NE(view, nullptr);
    const auto sheet = view->Sheet();
    const QStringList rows = rowsOf(*view);

    const auto click = [&](int row) {
        sheet->Activate();
        sheet->Cells(row, 3).Select();
        return sheet->raiseBeforeDoubleClick(sheet->Cells(row, 3));
    };
    EXPECT_TRUE(click(5 + int(rows.indexOf("20/end"))));
    EXPECT_EQ(shownBoxes().last(), "Auszug wählen|Doppelklicken Sie eine Zeile mit einem Konto!");
    click(5 + int(rows.indexOf("2030")));
    const auto detail = std::dynamic_pointer_cast<views::TFViewMasterDetail>(core::goReports->ReportSheets().last());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->Sheet()->Name(), "2030 Klientengelder");
}

} // namespace
