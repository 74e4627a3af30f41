// The refresh of every view that refreshes, as one table: on the demo books the user renames a caption
// and a title, shows hidden columns and overwrites a data cell; the refresh writes the data rows again
// and keeps or rewrites the caption, the title and the columns' visibility as the view is meant to.

#include "core/Globals.h"
#include "core/Reports.h"
#include "suite/demo/DemoRemitexWriter.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"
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
        const QStringList files = testsupport::copyDemoModules(demoFiles(), modules);
        core::goReportingModule->DatabaseOpen(files.value(0));
        suite::DemoRemitexWriter::writePaymentFile(modules);
        core::goRemitexModule->DatabaseOpen(files.value(1));
    }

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
    // The registered view of the sheet of that name.
    static std::shared_ptr<core::ReportView> viewOfSheet(const QString& name)
    {
        for (const auto& view : core::goReports->ReportSheets())
            if (view->Sheet() && view->Sheet()->Name() == name)
                return view;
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

// A view, how it is opened, the caption and title cells the user renames (row 0: the sheet has none)
// and whether the refresh keeps the user's text or writes its own again, the hidden columns the user
// shows, and a cell of the data rows, which the refresh writes again.
struct RefreshCase {
    const char* view;
    std::function<std::shared_ptr<core::ReportView>()> open;
    Cell caption;
    bool captionKept;
    Cell title;
    bool titleKept;
    std::vector<ShownColumn> columns;
    Cell data;
};

constexpr bool Kept = true;
constexpr bool Rewritten = false;

TEST_F(RefreshTest, ARefreshWritesTheDataRowsAndKeepsOrRewritesCaptionTitleAndColumnsAsTheViewSays)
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
    const auto account = [this](const char* code) { return engine()->Accounts()->Item(QString::fromLatin1(code)); };
    const std::vector<RefreshCase> cases {
        // Finance: titles written on every run; captions from the template stay.
        {"journal",
            byCommand(
                "F_ViewChooseJournal", {{"JournalChooser", {{"DateFrom", "01.04.2026"}, {"DateTo", "30.09.2026"}}}}),
            {3, 9}, Kept, {2, 5}, Rewritten, {}, {4, 9}},
        {"account statement",
            byCommand("F_ViewAccountStatement", {{"AccountChooser", {{"Accounts", "1020"}, {"StatementType", 1}}}}),
            {3, 7}, Kept, {2, 5}, Rewritten, {{1, true}, {15, false}}, {5, 7}},
        {"detail account statement",
            byCommand("F_ViewAccountDetail",
                {{"AccountChooser", {{"Accounts", "0012"}, {"DateFrom", "01.01.2025"}, {"DetailStatement", true}}}}),
            {3, 7}, Kept, {2, 5}, Rewritten, {{1, true}, {15, false}}, {5, 7}},
        // The detail columns D:K are folded away on every run.
        {"chart of accounts",
            [this] {
                command(QStringLiteral("F_ViewAccountPlan"));
                return viewOfSheet(QStringLiteral("Kontoplan Bilanz"));
            },
            {4, 3}, Kept, {2, 3}, Rewritten, {{1, true}, {4, false}}, {5, 3}},
        // Column A gets no width on every run.
        {"account catalog", byCommand("F_ViewAccountCatalog", {{"AccountCatalogDialog", {}}}), {3, 2}, Kept, {1, 2},
            Rewritten, {{1, false}}, {7, 3}},
        // The sheet is written anew from row 1.
        {"balance development",
            byCommand("F_ViewBalanceEvolution", {{"BalanceEvolutionDialog", {{"Account", "1020"}}}}), {2, 2}, Rewritten,
            {1, 1}, Rewritten, {}, {3, 2}},
        {"foreign currencies",
            [] {
                views::WriteForeignCurrencies();
                return lastView();
            },
            {3, 4}, Kept, {2, 1}, Rewritten, {}, {4, 4}},
        {"tax codes", byCommand("F_ViewTaxes"), {3, 2}, Kept, {2, 1}, Rewritten, {}, {4, 7}},
        {"master/detail sheet",
            [&account] {
                views::WriteMasterDetail(account("2030"), {});
                return lastView();
            },
            {5, 3}, Kept, {2, 3}, Rewritten, {{1, true}}, {6, 3}},
        // The VAT sheets are laid out again on every run.
        {"VAT return",
            [this] {
                suiteUi.answer(QStringLiteral("VatDialog"),
                    {{"DateFrom", "01.04.2026"}, {"DateTo", "30.06.2026"}, {"WithConfig", true}});
                command(QStringLiteral("F_ViewVat"));
                return viewOfSheet(QStringLiteral("MWST Abrechnung"));
            },
            {3, 1}, Rewritten, {2, 1}, Rewritten, {}, {6, 1}},
        // Written by the VAT command above together with the return.
        {"VAT configuration", [] { return viewOfSheet(QStringLiteral("MWST Konfiguration")); }, {0, 0}, Kept, {2, 1},
            Rewritten, {}, {5, 1}},
        // Title rows and captions stay.
        {"whole-chart balance sheet",
            [] {
                auto view = std::make_shared<views::TFViewFullPlan>();
                view->Description = QStringLiteral("Test");
                view->Populate();
                core::goReports->Add(view);
                return std::shared_ptr<core::ReportView>(view);
            },
            {4, 6}, Kept, {2, 3}, Kept, {{1, true}}, {5, 3}},
        {"sum report", byCommand("F_ViewResult", {{"ResultDialog", {{"Accounts", "B"}}}}), {4, 3}, Kept, {2, 3}, Kept,
            {{1, true}}, {5, 3}},
        // The search's caption row is written on every run; the sheet has no title.
        {"entry search",
            byCommand("F_ViewChooseJournal",
                {{"JournalChooser", {{"MultiSelect", true}}},
                    {"frmMultiSelect", {{"optFromMode", "Datum"}, {"dtpFrom", "01.03.2026"}, {"txtText", "e"}}}}),
            {3, 9}, Rewritten, {0, 0}, Kept, {}, {4, 9}},

        // Time and fees: the captions of row 4 are written on every run, title block and column set-up once.
        {"entries report",
            [] {
                views::TRRun run;
                run.SelType = 102;
                run.SelectedItem = QStringLiteral("11005");
                views::TRWriteEntries(1, run);
                return lastView();
            },
            {4, 8}, Rewritten, {2, 4}, Kept, {{1, true}}, {5, 8}},
        // The totals lay their columns out again: A:B hidden on every run.
        {"totals per item",
            [this] {
                suiteUi.answer(QStringLiteral("EntryReport"), {});
                boxes.enqueue(ui::Answer::Yes);
                return afterCommand(QStringLiteral("R_ProjectsChargesPersonProjects"));
            },
            {4, 5}, Rewritten, {2, 3}, Kept, {{1, false}}, {5, 5}},
        {"master-data list", byCommand("R_PersonsView"), {4, 5}, Rewritten, {2, 3}, Kept, {{1, true}, {7, true}},
            {5, 5}},
        {"clients with projects", byCommand("R_ClientsAll"), {4, 4}, Rewritten, {2, 3}, Kept, {{1, true}}, {5, 4}},
        // Written once: titles C1:C2, captions, hidden keys (C3 is the description, written on every run).
        {"project list",
            [this] {
                for (int i = 0; i < 2; ++i) // the refresh asks again
                    suiteUi.answer(QStringLiteral("ProjectSelection"), {{"Group", 1}, {"WithArchived", true}});
                return afterCommand(QStringLiteral("R_ProjectsAll"));
            },
            {4, 4}, Kept, {2, 3}, Kept, {{1, true}}, {6, 4}},

        // Billing: captions on every run; title rows, orientation and hidden keys when the sheet is made.
        {"invoice control", byCommand("B_ControlExec", {{"BillingControl", {{"Mode", 0}}}}), {4, 3}, Rewritten, {2, 3},
            Kept, {{1, true}}, {6, 4}},
        {"billing runs", byCommand("B_RunsList", {{"BillingRunChooser", {}}}), {4, 5}, Rewritten, {2, 3}, Kept,
            {{1, true}}, {5, 5}},
        {"ESR import list", byCommand("B_ImportList"), {4, 3}, Rewritten, {2, 3}, Kept, {{1, true}}, {5, 11}},
        {"ESR settings", byCommand("B_SetsView"), {4, 3}, Rewritten, {2, 3}, Kept, {{1, true}}, {5, 10}},

        // Property: rows 1 to 4 and the columns stay; the roster hides its level columns K:L on every write.
        {"tenant roster", property("L_ImmoViewTenant", "1911", {{"DueDate", "30.09.2026"}, {"Mode", 0}}), {4, 4}, Kept,
            {2, 3}, Kept, {{1, true}, {11, false}}, {5, 4}},
        {"tenant arrears list",
            property("L_GroupViewBalance", "1900",
                {{"DueDate", "30.09.2026"}, {"CashDate", "15.09.2026"}, {"Mode", 0}, {"Description", "Alle"}}),
            {4, 4}, Kept, {2, 3}, Kept, {{1, true}}, {6, 4}},
        // Rows 1 to 3 stay; the sections from row 4 on, their captions too, are written anew.
        {"tenant data sheet",
            property("L_TenantViewDetails", "19110201", {{"DueDate", "30.09.2026"}, {"Description", "Stand"}}), {4, 3},
            Rewritten, {2, 3}, Kept, {{1, true}}, {5, 4}},
        {"property balance sheet", property("L_AllViewResult", "", {{"CashDate", "31.12.2026"}, {"Mode", 0}}), {4, 3},
            Kept, {2, 3}, Kept, {{1, true}}, {5, 3}},

        // Payment import: rows 1 to 5 stay as first written.
        {"payment viewer", byCommand("X_ViewPayData"), {5, 2}, Kept, {2, 2}, Kept, {{1, true}}, {6, 7}},
    };
    const QString myCaption = QStringLiteral("Meine Spalte");
    const QString myTitle = QStringLiteral("Mein Titel");
    const QString overwritten = QStringLiteral("überschrieben");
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
        const QString data = text(c.data);
        EXPECT_TRUE(c.caption.row == 0 || !caption.isEmpty());
        EXPECT_TRUE(c.title.row == 0 || !title.isEmpty());
        EXPECT_FALSE(data.isEmpty());
        for (const ShownColumn& shown : c.columns)
            EXPECT_TRUE(sheet->Columns(shown.column).Hidden().boolValue()) << shown.column;

        if (c.caption.row > 0)
            sheet->Cells(c.caption.row, c.caption.column).setValue(myCaption);
        if (c.title.row > 0)
            sheet->Cells(c.title.row, c.title.column).setValue(myTitle);
        for (const ShownColumn& shown : c.columns)
            sheet->Columns(shown.column).setHidden(false);
        sheet->Cells(c.data.row, c.data.column).setValue(overwritten);
        EXPECT_NO_THROW(view->Refresh());
        EXPECT_EQ(text(c.data), data);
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
