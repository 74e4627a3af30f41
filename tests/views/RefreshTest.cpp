// The refresh of every view that refreshes, as one table: on the demo books the user renames a caption
// and a title, shows hidden columns and overwrites a data cell, and a record the view shows is
// deleted from its file (or one added); the refreshed sheet shows the data as it now stands, as a
// sheet written anew shows it (no row left over, the total in its new place), and keeps or rewrites
// the caption, the title and the columns' visibility as the view is meant to.

#include "core/Globals.h"
#include "core/Reports.h"
#include "suite/demo/DemoRemitexWriter.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"
#include "suite/store/SqliteDb.h"
#include "support/AddinFixture.h"
#include "support/SheetCells.h"
#include "support/ValueTesting.h"
#include "views/finance/StatementLaunchers.h"
#include "views/finance/TFViewFullPlan.h"
#include "views/finance/TreeLaunchers.h"
#include "views/reporting/ReportingLaunchers.h"
#include "views/reporting/TRRun.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"

#include <functional>
#include <vector>

using namespace addintest;

namespace {

class RefreshTest : public AddinFixture {
protected:
    void SetUp() override
    {
        AddinFixture::SetUp();
        const QString modules = folder.filePath(QStringLiteral("Module"));
        moduleFiles = testsupport::copyDemoModules(demoFiles(), modules);
        core::goReportingModule->DatabaseOpen(moduleFiles.value(0));
        suite::DemoRemitexWriter::writePaymentFile(modules);
        core::goRemitexModule->DatabaseOpen(moduleFiles.value(1));
    }
    QStringList moduleFiles; // the time-and-fee and the payment-import database

    // The view a command wrote last.
    std::shared_ptr<core::ReportView> afterCommand(const QString& name)
    {
        command(name);
        return lastView();
    }
    static std::shared_ptr<core::ReportView> lastView()
    {
        return core::goReports->ReportSheets().value(core::goReports->ReportSheetsCount() - 1);
    }
    // The view registered last of a sheet of that name ("Name" or "Name (2)" ...).
    static std::shared_ptr<core::ReportView> viewOfSheet(const QString& name)
    {
        const auto& views = core::goReports->ReportSheets();
        for (auto it = views.rbegin(); it != views.rend(); ++it) {
            const QString sheet = (*it)->Sheet() ? (*it)->Sheet()->Name() : QString();
            if (sheet == name || sheet.startsWith(name + QStringLiteral(" (")))
                return *it;
        }
        return nullptr;
    }
};

struct Cell {
    int row;
    int column;
};

// A hidden column the user shows, and whether it stays shown after the refresh.
struct ShownColumn {
    int column;
    bool staysShown;
};

// The file a change goes to.
enum class File { Year, Reporting, Remitex };

// A record of the view's data deleted (or added) through SQL on its file.
struct Change {
    File file;
    QString sql;
};

// A view, how it is opened (anew each time), the caption and title cells the user renames (row 0: the
// sheet has none) and whether the refresh keeps the user's text or writes its own again, the hidden
// columns the user shows, a cell of the data rows that the user overwrites, and the change of the
// data before the refresh.
struct RefreshCase {
    const char* view;
    std::function<std::shared_ptr<core::ReportView>()> open;
    Cell caption;
    bool captionKept;
    Cell title;
    bool titleKept;
    std::vector<ShownColumn> columns;
    Cell data;
    Change change;
};

// Deletes the first booking (with its movements) that has a movement meeting the condition (on the
// booking b, the movement m and its account a).
Change bookingDeleted(const QString& condition)
{
    return {File::Year,
        QStringLiteral("CREATE TEMP TABLE Gone AS SELECT MIN(b.ID) AS ID FROM BookEntries b JOIN Movements m ON "
                       "m.EntryID = b.ID JOIN Accounts a ON a.ID = m.AccountID WHERE %1; "
                       "DELETE FROM Movements WHERE EntryID IN (SELECT ID FROM Gone); "
                       "DELETE FROM BookEntries WHERE ID IN (SELECT ID FROM Gone); DROP TABLE Gone")
            .arg(condition)};
}

// Deletes an account that no booking uses.
Change accountDeleted(const char* code)
{
    return {File::Year,
        QStringLiteral("DELETE FROM Accounts WHERE Code = '%1' AND ID NOT IN (SELECT AccountID FROM Movements)")
            .arg(QLatin1String(code))};
}

// The sheet's rows from that row on, each as the formulas and constants of its cells joined by "|",
// without the empty rows at the end.
QStringList rowsFrom(const std::shared_ptr<xl::Worksheet>& sheet, int firstRow)
{
    const xl::Range used = sheet->UsedRange();
    const int lastRow = used.Row() + used.rowCount() - 1;
    const int lastColumn = used.Column() + used.columnCount() - 1;
    QStringList rows;
    for (int row = firstRow; row <= lastRow; ++row) {
        QStringList cells;
        for (int column = 1; column <= lastColumn; ++column)
            cells << value::CStr(sheet->Cells(row, column).Formula());
        rows << cells.join(QLatin1Char('|'));
    }
    while (!rows.isEmpty() && rows.last().count(QLatin1Char('|')) == rows.last().size())
        rows.removeLast();
    return rows;
}

constexpr bool Kept = true;
constexpr bool Rewritten = false;

TEST_F(RefreshTest, ARefreshShowsTheDataAsItNowStandsAndKeepsOrRewritesCaptionTitleAndColumnsAsTheViewSays)
{
    const auto byCommand = [this](const char* command, std::vector<std::pair<QString, QVariantMap>> answers = {}) {
        return [=, this] {
            for (const auto& answer : answers)
                suiteUi.answer(answer.first, answer.second);
            return afterCommand(QLatin1String(command));
        };
    };
    const auto property = [&byCommand](const char* command, const QString& accounts, const QVariantMap& settings) {
        std::vector<std::pair<QString, QVariantMap>> answers;
        if (!accounts.isEmpty())
            answers.push_back({QStringLiteral("PropertySelection"), {{"Accounts", accounts}}});
        answers.push_back({QStringLiteral("PropertySettings"), settings});
        return byCommand(command, answers);
    };
    const auto vat = [this](const QString& sheet) {
        return [this, sheet] {
            suiteUi.answer(QStringLiteral("VatDialog"),
                {{"DateFrom", "01.04.2026"}, {"DateTo", "30.06.2026"}, {"WithConfig", true}});
            command(QStringLiteral("F_ViewVat"));
            return viewOfSheet(sheet);
        };
    };
    const auto account = [this](const char* code) { return engine()->Accounts()->Item(QString::fromLatin1(code)); };
    const std::vector<RefreshCase> cases {
        // Finance: titles written on every run; captions from the template stay.
        {"journal",
            byCommand(
                "F_ViewChooseJournal", {{"JournalChooser", {{"DateFrom", "01.04.2026"}, {"DateTo", "30.09.2026"}}}}),
            {3, 9}, Kept, {2, 5}, Rewritten, {}, {4, 9},
            bookingDeleted(QStringLiteral("b.Date BETWEEN 46113 AND 46295"))}, // 1.4. to 30.9.2026
        {"account statement",
            byCommand("F_ViewAccountStatement", {{"AccountChooser", {{"Accounts", "1020"}, {"StatementType", 1}}}}),
            {3, 7}, Kept, {2, 5}, Rewritten, {{1, true}, {15, false}}, {5, 7},
            bookingDeleted(QStringLiteral("a.Code = '1020'"))},
        {"detail account statement",
            byCommand("F_ViewAccountDetail",
                {{"AccountChooser", {{"Accounts", "0012"}, {"DateFrom", "01.01.2025"}, {"DetailStatement", true}}}}),
            {3, 7}, Kept, {2, 5}, Rewritten, {{1, true}, {15, false}}, {5, 7},
            bookingDeleted(QStringLiteral("a.Code = '0012'"))},
        // The detail columns D:K are folded away on every run.
        {"chart of accounts",
            [this] {
                command(QStringLiteral("F_ViewAccountPlan"));
                return viewOfSheet(QStringLiteral("Kontoplan Bilanz"));
            },
            {4, 3}, Kept, {2, 3}, Rewritten, {{1, true}, {4, false}}, {5, 3},
            accountDeleted("1176")},
        // Column A gets no width on every run.
        {"account catalog", byCommand("F_ViewAccountCatalog", {{"AccountCatalogDialog", {}}}), {3, 2}, Kept, {1, 2},
            Rewritten, {{1, false}}, {7, 3},
            accountDeleted("1300")},
        // The sheet is written anew from row 1.
        {"balance development",
            byCommand("F_ViewBalanceEvolution", {{"BalanceEvolutionDialog", {{"Account", "1020"}}}}), {2, 2}, Rewritten,
            {1, 1}, Rewritten, {}, {3, 2},
            bookingDeleted(QStringLiteral("a.Code = '1020'"))},
        {"foreign currencies",
            [] {
                views::WriteForeignCurrencies();
                return lastView();
            },
            {3, 4}, Kept, {2, 1}, Rewritten, {}, {4, 4},
            {File::Year,
                QStringLiteral("DELETE FROM ForeinCurrencyHistories WHERE ForeinCurrencyID = 2; "
                               "DELETE FROM ForeinCurrencies WHERE ID = 2")}},
        {"tax codes", byCommand("F_ViewTaxes"), {3, 2}, Kept, {2, 1}, Rewritten, {}, {4, 7},
            {File::Year, QStringLiteral("DELETE FROM TaxHistories WHERE TaxID = 4; DELETE FROM Taxes WHERE ID = 4")}},
        {"master/detail sheet",
            [&account] {
                views::WriteMasterDetail(account("2030"), {});
                return lastView();
            },
            {5, 3}, Kept, {2, 3}, Rewritten, {{1, true}}, {6, 3},
            accountDeleted("0013")},
        // The VAT sheets are laid out again on every run; the command writes both.
        {"VAT return", vat(QStringLiteral("MWST Abrechnung")), {3, 1}, Rewritten, {2, 1}, Rewritten, {}, {6, 1},
            bookingDeleted(QStringLiteral("b.Date BETWEEN 46113 AND 46203 AND m.TaxID IS NOT NULL"))}, // 2nd quarter
        {"VAT configuration", vat(QStringLiteral("MWST Konfiguration")), {0, 0}, Kept, {2, 1}, Rewritten, {}, {5, 1},
            {File::Year, QStringLiteral("DELETE FROM VatLines WHERE ID = (SELECT MAX(ID) FROM VatLines)")}},
        // Title rows and captions stay.
        {"whole-chart balance sheet",
            [] {
                auto view = std::make_shared<views::TFViewFullPlan>();
                view->Description = QStringLiteral("Test");
                view->Populate();
                core::goReports->Add(view);
                return std::shared_ptr<core::ReportView>(view);
            },
            {4, 6}, Kept, {2, 3}, Kept, {{1, true}}, {5, 3},
            bookingDeleted(QStringLiteral("a.Code = '6500'"))},
        {"sum report", byCommand("F_ViewResult", {{"ResultDialog", {{"Accounts", "B"}}}}), {4, 3}, Kept, {2, 3}, Kept,
            {{1, true}}, {5, 3},
            accountDeleted("2300")},
        // The search's caption row is written on every run; the sheet has no title.
        {"entry search",
            byCommand("F_ViewChooseJournal",
                {{"JournalChooser", {{"MultiSelect", true}}},
                    {"frmMultiSelect", {{"optFromMode", "Datum"}, {"dtpFrom", "01.03.2026"}, {"txtText", "e"}}}}),
            {3, 9}, Rewritten, {0, 0}, Kept, {}, {4, 9},
            bookingDeleted(QStringLiteral("b.Date >= 46082 AND m.Text LIKE '%e%'"))}, // from 1.3.2026

        // Time and fees: the captions of row 4 are written on every run, title block and column set-up once.
        {"entries report",
            [] {
                views::TRRun run;
                run.SelType = 102;
                run.SelectedItem = QStringLiteral("11005");
                views::TRWriteEntries(1, run);
                return lastView();
            },
            {4, 8}, Rewritten, {2, 4}, Kept, {{1, true}}, {5, 8},
            {File::Reporting,
                QStringLiteral("DELETE FROM Entry WHERE ID = (SELECT MIN(e.ID) FROM Entry e JOIN Project p ON "
                               "p.ID = e.ProjectID WHERE p.AccountCode = '11005')")}},
        // The totals lay their columns out again: A:B hidden on every run.
        {"totals per item",
            [this] {
                suiteUi.answer(QStringLiteral("EntryReport"), {});
                boxes.enqueue(ui::Answer::Yes);
                return afterCommand(QStringLiteral("R_ProjectsChargesPersonProjects"));
            },
            {4, 5}, Rewritten, {2, 3}, Kept, {{1, false}}, {5, 5},
            {File::Reporting,
                QStringLiteral("DELETE FROM Entry WHERE PersonID IS NOT (SELECT ID FROM Person WHERE "
                               "PersonNameShort = 'LD')")}},
        {"master-data list", byCommand("R_PersonsView"), {4, 5}, Rewritten, {2, 3}, Kept, {{1, true}, {7, true}},
            {5, 5},
            {File::Reporting, QStringLiteral("DELETE FROM Person WHERE ID = (SELECT MAX(ID) FROM Person)")}},
        {"clients with projects", byCommand("R_ClientsAll"), {4, 4}, Rewritten, {2, 3}, Kept, {{1, true}}, {5, 4},
            {File::Reporting,
                QStringLiteral("DELETE FROM Project WHERE ID = (SELECT MAX(ID) FROM Project WHERE ClientID <> 0)")}},
        // Written once: titles C1:C2, captions, hidden keys (C3 is the description, written on every run).
        {"project list",
            [this] {
                for (int i = 0; i < 2; ++i) // the refresh asks again
                    suiteUi.answer(QStringLiteral("ProjectSelection"), {{"Group", 1}, {"WithArchived", true}});
                return afterCommand(QStringLiteral("R_ProjectsAll"));
            },
            {4, 4}, Kept, {2, 3}, Kept, {{1, true}}, {6, 4},
            {File::Reporting, QStringLiteral("DELETE FROM Project WHERE ID = (SELECT MAX(ID) FROM Project)")}},

        // Billing: captions on every run; title rows, orientation and hidden keys when the sheet is made.
        {"invoice control", byCommand("B_ControlExec", {{"BillingControl", {{"Mode", 0}}}}), {4, 3}, Rewritten, {2, 3},
            Kept, {{1, true}}, {6, 4},
            {File::Reporting, QStringLiteral("DELETE FROM BesrItem WHERE ID = (SELECT MAX(ID) FROM BesrItem)")}},
        {"billing runs", byCommand("B_RunsList", {{"BillingRunChooser", {}}}), {4, 5}, Rewritten, {2, 3}, Kept,
            {{1, true}}, {5, 5},
            {File::Reporting,
                QStringLiteral("DELETE FROM BesrRun WHERE ID = (SELECT MAX(ID) FROM BesrRun WHERE ID NOT IN (SELECT "
                               "BesrRunID FROM BesrItem))")}},
        {"ESR import list", byCommand("B_ImportList"), {4, 3}, Rewritten, {2, 3}, Kept, {{1, true}}, {5, 11},
            {File::Reporting,
                QStringLiteral("INSERT INTO BesrData (SystemID, BesrIndex, BillingNr, PaymentDate, BookDate, Amount, "
                               "AccountClient) SELECT SystemID, BesrIndex, BillingNr, PaymentDate, BookDate, "
                               "Amount + 1, AccountClient FROM BesrData")}},
        {"ESR settings", byCommand("B_SetsView"), {4, 3}, Rewritten, {2, 3}, Kept, {{1, true}}, {5, 10},
            {File::Reporting, QStringLiteral("DELETE FROM BesrSet WHERE ID = (SELECT MAX(ID) FROM BesrSet)")}},

        // Property: rows 1 to 4 and the columns stay; the roster hides its level columns K:L on every write.
        {"tenant roster", property("L_ImmoViewTenant", "1911", {{"DueDate", "30.09.2026"}, {"Mode", 0}}), {4, 4}, Kept,
            {2, 3}, Kept, {{1, true}, {11, false}}, {5, 4},
            {File::Reporting, QStringLiteral("DELETE FROM LiegTenant WHERE T_Code = '19110202'")}},
        {"tenant arrears list",
            property("L_GroupViewBalance", "1900",
                {{"DueDate", "30.09.2026"}, {"CashDate", "15.09.2026"}, {"Mode", 0}, {"Description", "Alle"}}),
            {4, 4}, Kept, {2, 3}, Kept, {{1, true}}, {6, 4},
            {File::Reporting, QStringLiteral("DELETE FROM LiegFee WHERE ID = (SELECT MAX(ID) FROM LiegFee)")}},
        // Rows 1 to 3 stay; the sections from row 4 on, their captions too, are written anew.
        {"tenant data sheet",
            property("L_TenantViewDetails", "19110201", {{"DueDate", "30.09.2026"}, {"Description", "Stand"}}), {4, 3},
            Rewritten, {2, 3}, Kept, {{1, true}}, {5, 4},
            bookingDeleted(QStringLiteral("a.Code = '19110201'"))},
        {"property balance sheet", property("L_AllViewResult", "", {{"CashDate", "31.12.2026"}, {"Mode", 0}}), {4, 3},
            Kept, {2, 3}, Kept, {{1, true}}, {5, 3},
            bookingDeleted(QStringLiteral("a.Code = '1990'"))},

        // Payment import: rows 1 to 5 stay as first written.
        {"payment viewer", byCommand("X_ViewPayData"), {5, 2}, Kept, {2, 2}, Kept, {{1, true}}, {6, 7},
            {File::Remitex, QStringLiteral("DELETE FROM PayData WHERE ID = (SELECT MAX(ID) FROM PayData)")}},
    };
    const QString myCaption = QStringLiteral("Meine Spalte");
    const QString myTitle = QStringLiteral("Mein Titel");
    const QString overwritten = QStringLiteral("überschrieben");
    const auto fileOf = [this](File file) {
        return file == File::Year ? yearFile(2026) : moduleFiles.value(file == File::Reporting ? 0 : 1);
    };
    for (const RefreshCase& c : cases) {
        SCOPED_TRACE(c.view);
        std::shared_ptr<core::ReportView> view;
        EXPECT_NO_THROW(view = c.open());
        if (!view || !view->Sheet()) {
            ADD_FAILURE() << "no sheet: " << shownBoxes().join('\n').toStdString();
            continue;
        }
        const auto sheet = view->Sheet();
        const auto text
            = [&sheet](Cell cell) { return cell.row > 0 ? cellText(sheet, cell.row, cell.column) : QString(); };
        const QString caption = text(c.caption);
        const QString title = text(c.title);
        EXPECT_TRUE(c.caption.row == 0 || !caption.isEmpty());
        EXPECT_TRUE(c.title.row == 0 || !title.isEmpty());
        EXPECT_FALSE(text(c.data).isEmpty());
        for (const ShownColumn& shown : c.columns)
            EXPECT_TRUE(sheet->Columns(shown.column).Hidden().boolValue()) << shown.column;
        // The rows below the caption and the title.
        const int firstRow = std::max(c.caption.row, c.title.row) + 1;
        const QStringList written = rowsFrom(sheet, firstRow);

        if (c.caption.row > 0)
            sheet->Cells(c.caption.row, c.caption.column).setValue(myCaption);
        if (c.title.row > 0)
            sheet->Cells(c.title.row, c.title.column).setValue(myTitle);
        for (const ShownColumn& shown : c.columns)
            sheet->Columns(shown.column).setHidden(false);
        sheet->Cells(c.data.row, c.data.column).setValue(overwritten);
        suite::SqliteDb(fileOf(c.change.file)).exec(c.change.sql);
        EXPECT_NO_THROW(view->Refresh());

        const QStringList refreshed = rowsFrom(sheet, firstRow);
        EXPECT_NE(refreshed, written) << "the change does not show";
        std::shared_ptr<core::ReportView> fresh;
        EXPECT_NO_THROW(fresh = c.open());
        if (fresh && fresh->Sheet() && fresh != view) {
            const QStringList anew = rowsFrom(fresh->Sheet(), firstRow);
            for (qsizetype i = 0; i < std::max(refreshed.size(), anew.size()); ++i)
                if (refreshed.value(i) != anew.value(i)) {
                    ADD_FAILURE() << "row " << firstRow + i << " refreshed: " << refreshed.value(i).toStdString()
                                  << "\n        written anew: " << anew.value(i).toStdString();
                    break;
                }
        } else {
            ADD_FAILURE() << "not written anew";
        }
        if (c.caption.row > 0) {
            EXPECT_EQ(text(c.caption), c.captionKept ? myCaption : caption);
        }
        if (c.title.row > 0) {
            EXPECT_EQ(text(c.title), c.titleKept ? myTitle : title);
        }
        for (const ShownColumn& shown : c.columns)
            EXPECT_EQ(sheet->Columns(shown.column).Hidden().boolValue(), !shown.staysShown) << shown.column;
    }
}

} // namespace
