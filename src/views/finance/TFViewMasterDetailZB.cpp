/*
 * Writes a collective account's coverage sheet of credits against services. Each direct
 * sub-account group that is in credit gets a head row whose formulas work out how much of its
 * credit the services cover and how much remains, followed by its detail rows. Amounts come from
 * the recordset ssSum through TFViewMasterDetail::RowAmount, and qdSum decides whether sum mode
 * applies. WriteZBDetailSheet writes the booking status, titles, rows and totals in that order.
 * The totals register a workbook name "Saldo<account ID>" for the cell with the group's remaining
 * credit total.
 */
#include "views/finance/TFViewMasterDetailZB.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "foundation/ReportHelpers.h"
#include "foundation/XLUtils.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "value/Conversions.h"
#include "value/Format.h"
#include "value/Required.h"
#include "views/finance/MasterDetailTree.h"
#include "views/finance/TFViewMasterDetail.h"
#include "views/finance/TreeLaunchers.h"
#include "views/finance/modZB.h"
#include "xl/Font.h"
#include "xl/Names.h"
#include "xl/Outline.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <algorithm>

namespace views {

namespace {

using value::Currency;

// Rows 1 to 4 are print titles, and C5 holds the account's title.
constexpr int FirstRow = 7;

// The columns of a coverage detail row.
enum Column : int {
    MasterId = 1, // head rows: the collective account's ID
    AccountId = 2,
    Label = 3,
    Balance = 4, // detail rows: the sub-account's balance
    HeadDetailBalance = 5, // head rows: the balances of the detail rows, the own one, the total
    OwnBalance = 6,
    TotalBalance = 7,
    Services = 8, // detail rows: the sub-account's services
    HeadDetailServices = 9, // head rows: the services of the detail rows, the own ones, the total
    OwnServices = 10,
    TotalServices = 11,
    Covered = 12, // head rows: the part of the credit the services cover
    Remaining = 13 // head rows: the credit left
};

} // namespace

core::ReportFrame TFViewMasterDetailZB::Frame() const
{
    // Every amount column is summed in the total row.
    const auto amount = [](int column, const char* name) {
        return core::FrameColumn {.column = column, .name = QString::fromLatin1(name), .total = core::TotalRule::Sum};
    };
    // The template's captions stand in row 4, above the account's title in C5; the report date's
    // titles in B3, C2 and C3 are written with the rows (WriteZBDetailTitles). No failure rule: the
    // writer's errors reach the coverage proof's caller.
    return {.templateKey = QStringLiteral("TFMasterDetailZB"),
        .printTitleRows = QStringLiteral("$1:$4"),
        .printTitleColumns = QStringLiteral("$A:$C"),
        .titles = {core::FrameTitle::client(QStringLiteral("C1")),
            core::FrameTitle::line(QStringLiteral("C5"), foundation::AccountLabel(Account))},
        .firstRow = FirstRow,
        .columns = {{.column = MasterId, .name = QStringLiteral("MasterID"), .hidden = true},
            {.column = AccountId, .name = QStringLiteral("Accounts_1.ID"), .hidden = true},
            {.column = Label, .name = QStringLiteral("AccountLabel")}, amount(Balance, "Balance"),
            amount(HeadDetailBalance, "HeadDetailBalance"), amount(OwnBalance, "OwnBalance"),
            amount(TotalBalance, "TotalBalance"), amount(Services, "Services"),
            amount(HeadDetailServices, "HeadDetailServices"), amount(OwnServices, "OwnServices"),
            amount(TotalServices, "TotalServices"), amount(Covered, "Covered"), amount(Remaining, "Remaining")},
        .keyColumn = AccountId,
        .totalRow = {.labelColumn = Label,
            .label = QStringLiteral("Saldi"),
            .firstColumn = Balance,
            .lastColumn = Remaining,
            .line = core::RowLine::Below,
            .whenEmpty = 0}};
}

bool TFViewMasterDetailZB::sumMode() const
{
    // Any source other than viewAccountsRecursive carries movement sums.
    return qdSum != QLatin1String("viewAccountsRecursive");
}

Currency TFViewMasterDetailZB::amount()
{
    // Always called with trafficOnly false, so opening balances are included in sum mode.
    return TFViewMasterDetail::RowAmount(value::Required(ssSum), sumMode(), Opening, false);
}

void TFViewMasterDetailZB::Populate()
{
    populateWith([this] {
        mlRows = 0;
        WriteZBDetailSheet();
        // Collapses the outline after writing, and only when a sheet exists.
        if (Sheet())
            Sheet()->Outline().ShowLevels(1);
    });
}

void TFViewMasterDetailZB::WriteZBDetailSheet()
{
    const auto& account = value::Required(Account);
    if (!Sheet()) {
        // The sheet name is the first 28 characters of the account code followed by " Guthaben".
        setSheet(core::FrameSheetNew(account.Code().left(28) + QStringLiteral(" Guthaben"), Frame()));
        if (!Sheet())
            return;
    }
    const auto sheet = Sheet();
    // The booking status reads the journals: once for both cells.
    const QString statusText = QStringLiteral("'") + BookingStatusText(DateEnd);
    const xl::Range status = sheet->Range(QStringLiteral("B3"));
    // B3 always gets the status; C3 gets the same text in WriteZBDetailTitles unless in opening
    // mode.
    status.setValue(statusText);
    status.Font().setItalic(true);
    WriteZBDetailTitles(statusText);
    WriteZBDetailRows();
    WriteZBDetailTotals();
    sheet->Outline().ShowLevels(0, 1);
    sheet->Range(QStringLiteral("C1")).Select();
    Sheet_Activate();
}

void TFViewMasterDetailZB::WriteZBDetailTitles(const QString& statusText)
{
    const auto sheet = Sheet();
    const QString created = value::Format(value::Variant(CreatedTimeGet()), QStringLiteral("dd.mm.yy-hh:mm"));
    // The report day is the year's first day in opening mode, otherwise DateEnd.
    const value::Variant day = Opening ? value::Variant(value::Required(core::goFinanceEngine).YearBegin()) : DateEnd;
    const xl::Range heading = sheet->Range(QStringLiteral("C2"));
    heading.setValue(QStringLiteral("'Klientensammelkonto Guthaben/Leistungen per ")
        + (Opening ? QStringLiteral("Eröffnungsbilanz ") : QString()) + value::Format(day, QStringLiteral("dd.mm.yy"))
        + QStringLiteral(" erstellt ") + created);
    heading.Font().setBold(true);
    if (!Opening) {
        const xl::Range status = sheet->Range(QStringLiteral("C3"));
        status.setValue(statusText);
        status.Font().setItalic(true);
    }
}

void TFViewMasterDetailZB::WriteZBDetailRows()
{
    const auto sheet = Sheet();
    const auto accounts = value::Required(core::goFinanceEngine).Accounts();
    const std::vector<MasterDetailRow> tree = ReadMasterDetailTree(value::Required(ssSum),
        value::Required(accounts), Account->ID(), [this](jet::Recordset&) { return amount(); });
    core::ReportRows rows(sheet, Frame(), mlRows);
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const MasterDetailRow& row = tree[i];
        // A group not in credit is left out.
        if (row.head && row.amount + row.below >= Currency()) {
            i += std::size_t(row.details);
            continue;
        }
        if (!StartMasterDetailRow(rows, row))
            break;
        if (row.head) {
            const Currency services
                = Opening && !sumMode() ? row.account->OpeningServicesBalance() : row.account->ServicesBalance();
            // In HeadDetailBalance (5) C[-1] is Balance (4), and in HeadDetailServices (9) it is
            // Services (8).
            const QString sum = QStringLiteral("=SUM(R[1]C[-1]:R[%1]C[-1])").arg(row.details);
            const auto detailSum = [&](int column) {
                if (row.details > 0)
                    rows.SetFormulaR1C1(column, sum);
                else
                    rows.Set(column, 0);
            };
            rows.Set(MasterId, Account->ID());
            rows.Set(Balance, QStringLiteral("x"));
            detailSum(HeadDetailBalance);
            rows.Set(OwnBalance, row.amount);
            // TotalBalance = E + F; TotalServices = I + J.
            rows.SetFormulaR1C1(TotalBalance, QStringLiteral("=RC[-2]+RC[-1]"));
            rows.Set(Services, QStringLiteral("x"));
            detailSum(HeadDetailServices);
            rows.Set(OwnServices, services);
            rows.SetFormulaR1C1(TotalServices, QStringLiteral("=RC[-2]+RC[-1]"));
            // The cover is the lesser of the total services and the credit (the negated total
            // balance). Example: a total balance of -1000 with services of 300 gives 300; with
            // services of 1500 it gives 1000.
            rows.SetFormulaR1C1(Covered, QStringLiteral("=MIN(RC[-1],-RC[-5])"));
            // Remaining = TotalBalance + Covered. Example: -1000 + 300 gives -700 of credit left.
            rows.SetFormulaR1C1(Remaining, QStringLiteral("=RC[-6]+RC[-1]"));
        } else {
            // Detail rows carry their balance in D and their services in H, with "x" in every
            // head-only column.
            rows.Set(Balance, row.amount);
            for (int column : {HeadDetailBalance, OwnBalance, TotalBalance, HeadDetailServices, OwnServices,
                     TotalServices, Covered, Remaining})
                rows.Set(column, QStringLiteral("x"));
            rows.Set(Services, row.account->ServicesBalance());
        }
    }
    rows.Flush();
}

void TFViewMasterDetailZB::WriteZBDetailTotals()
{
    const auto sheet = Sheet();
    // The total row follows the data rows.
    const int total = FirstRow + int(mlRows);
    core::WriteFrameTotalRow(*sheet, Frame(), total, mlRows);
    // Bold from the label on; the frame's line stays under the amounts.
    sheet->Range(sheet->Cells(total, 3), sheet->Cells(total, 13)).Font().setBold(true);
    // The name lives in the sheet's own workbook and names the sheet.
    sheet->Parent()->Names().Add(QStringLiteral("Saldo") + QString::number(Account->ID()),
        QStringLiteral("='") + sheet->Name() + QStringLiteral("'!$") + foundation::ColumnName(13) + QStringLiteral("$")
            + QString::number(total));
}

std::optional<core::DoubleClickPolicy> TFViewMasterDetailZB::DoubleClick() const
{
    core::DoubleClickPolicy policy = AccountRowDoubleClick();
    // Adds this setting on top of the account-row double-click policy.
    policy.closedByDatabaseName = true;
    return policy;
}

void TFViewMasterDetailZB::OpenItem(long item)
{
    const auto account = value::Required(value::Required(core::goFinanceEngine).Accounts()).Item(int(item));
    views::WriteTreeStatement(
        account, {.JournalsToExclude = JournalsToExclude, .DateBeg = DateBeg, .DateEnd = DateEnd});
}

} // namespace views
