/*
 * Writes an account's consolidated master/detail sheet. BuildSumQuery chooses where the amounts
 * come from: stored balances, opening balances, a temporary sum query, or handed-in sums.
 * WriteMasterDetailRows reads the account tree through ReadMasterDetailTree and writes head and
 * detail rows, and WriteMasterDetailTotals adds the total and "Saldo" rows. The sum recordset and
 * temporary query are kept in members from BuildSumQuery until CloseSumQuery; a guard closes them
 * even when a writer throws. Head rows sum the rows below them with relative formulas, so each
 * head's detail rows must follow it directly.
 */
#include "views/finance/TFViewMasterDetail.h"

#include "core/Globals.h"
#include "core/HandlerTrace.h"
#include "core/ReportRows.h"
#include "foundation/ReportHelpers.h"
#include "foundation/SqlText.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/QueryDef.h"
#include "jet/Recordset.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "value/Conversions.h"
#include "value/ErrorTraps.h"
#include "value/Format.h"
#include "value/Required.h"
#include "views/finance/AccountSubtree.h"
#include "views/finance/MasterDetailTree.h"
#include "views/finance/SumSource.h"
#include "views/finance/MovementSums.h"
#include "views/finance/TreeLaunchers.h"
#include "xl/Font.h"
#include "xl/Outline.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <algorithm>
#include <utility>

namespace views {

namespace {

using value::Currency;

// Rows 1 to 5 are the print title rows ($1:$5).
constexpr int FirstRow = 6;

Currency currencyOf(const value::Variant& v)
{
    // Null and a missing value both count as 0.
    return v.isNull() || !v.hasValue() ? Currency() : value::CCur(v);
}

// The columns of a master/detail row.
enum Column : int {
    MasterId = 1, // head rows: the master's ID
    AccountId = 2,
    Label = 3,
    // Each debit column is directly followed by its credit column; putSided and the Saldo formulas
    // depend on that pairing.
    Debit = 4, // detail rows: the account's amount
    Credit = 5,
    DetailDebit = 6, // head rows: the sums of the detail rows
    DetailCredit = 7,
    OwnDebit = 8, // head rows: the head account's own amount
    OwnCredit = 9,
    TotalDebit = 10, // head rows: the group total
    TotalCredit = 11,
    // Head rows only: the nets of the detail sums, of the own amount, and of these two together.
    NetDetail = 12,
    NetOwn = 13,
    NetTotal = 14
};

// An amount into the debit column when above 0, its absolute value into the credit column beside it
// when below 0.
void putSided(core::ReportRows& rows, int debitColumn, Currency amount)
{
    // Zero writes nothing. Example: -120 writes 120 into the credit column; 80 writes 80 into the
    // debit column.
    if (amount > Currency())
        rows.Set(debitColumn, amount);
    else if (amount < Currency())
        rows.Set(debitColumn + 1, -amount);
}

} // namespace

core::ReportFrame TFViewMasterDetail::Frame() const
{
    QString title = foundation::AccountLabel(Account) + QStringLiteral(" (konsolidiert)");
    if (TrafficOnly)
        title += QStringLiteral(" (nur Verkehr, ohne Eingangssaldi)");
    // Every amount column is summed in the total row.
    const auto amount = [](int column, const char* name, const char* caption) {
        return core::FrameColumn {.column = column,
            .name = QString::fromLatin1(name),
            .caption = QString::fromLatin1(caption),
            .total = core::TotalRule::Sum};
    };
    // The period title in C3 is written with the rows (WriteMasterDetailTitles). No failure rule: the
    // writer's errors reach the command's error report.
    return {.templateKey = QStringLiteral("TFMasterDetail"),
        .printTitleRows = QStringLiteral("$1:$5"),
        .printTitleColumns = QStringLiteral("$A:$C"),
        .titles = {core::FrameTitle::client(QStringLiteral("C1")), core::FrameTitle::line(QStringLiteral("C2"), title)},
        .firstRow = FirstRow,
        .columns = {{.column = MasterId, .name = QStringLiteral("MasterID"), .hidden = true},
            {.column = AccountId, .name = QStringLiteral("Accounts_1.ID"), .hidden = true},
            {.column = Label, .name = QStringLiteral("AccountLabel"), .caption = QStringLiteral("Konto")},
            amount(Debit, "Debit", "Soll"), amount(Credit, "Credit", "Haben"),
            amount(DetailDebit, "DetailDebit", "Soll"), amount(DetailCredit, "DetailCredit", "Haben"),
            amount(OwnDebit, "OwnDebit", "Soll"), amount(OwnCredit, "OwnCredit", "Haben"),
            amount(TotalDebit, "TotalDebit", "Soll"), amount(TotalCredit, "TotalCredit", "Haben"),
            amount(NetDetail, "NetDetail", "Saldo"), amount(NetOwn, "NetOwn", "Saldo"),
            amount(NetTotal, "NetTotal", "Saldo")},
        .keyColumn = AccountId,
        .totalRow = {.labelColumn = Label,
            .firstColumn = Debit,
            .lastColumn = NetTotal,
            .line = core::RowLine::Below,
            .whenEmpty = 0}};
}

// Closes any recordset or temporary query still open; CloseSumQuery is noexcept, so nothing can
// escape the destructor.
TFViewMasterDetail::~TFViewMasterDetail()
{
    CloseSumQuery();
}

void TFViewMasterDetail::Populate()
{
    populateWith([this] {
        // Reset so the rows start again at FirstRow.
        mlRows = 0;
        core::HandlerTrace(QStringLiteral("MasterDetail"), QStringLiteral("Populate"),
            QStringLiteral("DateBeg=") + value::TextOf(DateBeg), QStringLiteral("DateEnd=") + value::TextOf(DateEnd),
            QStringLiteral("Opening=") + value::CStr(Opening), value::Variant::missing(),
            QStringLiteral("TrafficOnly=") + value::CStr(TrafficOnly));
        WriteMasterDetailSheet();
    });
}

void TFViewMasterDetail::WriteMasterDetailSheet()
{
    const auto& account = value::Required(Account);
    const core::FrameWrite write = frameWriteFor(core::FrameWrite::RowsOnly);
    if (!Sheet()) {
        // The sheet name is the first 28 characters of the account code, a space and the account's
        // name.
        setSheet(core::FrameSheetNew(account.Code().left(28) + QLatin1Char(' ') + account.Name(), Frame()));
        if (!Sheet())
            return;
    }
    {
        BuildSumQuery();
        // Runs CloseSumQuery when the block is left, whether normally or by an exception, before
        // the outline and selection steps.
        struct Closer {
            TFViewMasterDetail& view;
            ~Closer() { view.CloseSumQuery(); }
        } closer {*this};
        WriteMasterDetailTitles();
        WriteMasterDetailRows(write);
        WriteMasterDetailTotals();
    }
    // Collapses the outline to level 1, so only head rows stay visible and the level-2 detail rows
    // are hidden.
    Sheet()->Outline().ShowLevels(1, 1);
    Sheet()->Range(QStringLiteral("C1")).Select();
    Sheet_Activate();
}

void TFViewMasterDetail::BuildSumQuery()
{
    // Clears the previous source and closes any stale recordset and query before a new one is
    // opened.
    msQuerySource.clear();
    CloseSumQuery();
    m_handedSums.reset();
    // Handed-in sums serve the first population; a refresh sums the books as they are then.
    const std::shared_ptr<const MovementSums> handed = std::exchange(Sums, nullptr);
    auto& engine = value::Required(core::goFinanceEngine);
    SumSourceRequest request {.opening = Opening, .accountCode = Account ? Account->Code() : QString(),
        .traceClass = QStringLiteral("MasterDetail")};
    // In opening mode no bounds or journals are set.
    if (!Opening) {
        // A bound is set only when it narrows the fiscal year. Example: a DateBeg on or before
        // YearBegin leaves lowerBound empty.
        if (value::IsDate(DateBeg) && value::CDate(DateBeg) > engine.YearBegin())
            request.lowerBound = DateBeg;
        if (value::IsDate(DateEnd) && value::CDate(DateEnd) < engine.YearEnd())
            request.upperBound = DateEnd;
        request.journals = foundation::SqlIdList(value::TextOf(JournalsToExclude));
        // Handed sums serve a period or journals left out; the whole year reads the stored tree.
        if (request.lowerBound.hasValue() || request.upperBound.hasValue() || !request.journals.isEmpty())
            request.handed = handed.get();
    }
    // OpenSumSource reports whether it used the handed sums. Only then are they kept, and
    // m_handedSums switches the amount rule in WriteMasterDetailRows.
    SumSource sum = OpenSumSource(value::Required(engine.Database()), request);
    if (sum.handed)
        m_handedSums = handed;
    // Tells RowAmount whether the rows carry SumOfAmount.
    m_sumMode = sum.summed;
    msQuerySource = sum.source;
    msTempQuery = sum.tempQuery;
    m_rs = std::move(sum.rows);
}

void TFViewMasterDetail::CloseSumQuery() noexcept
{
    // Closes m_rs and deletes the temporary query named in msTempQuery.
    foundation::TempQueryClose(m_rs, msTempQuery);
}

void TFViewMasterDetail::WriteMasterDetailTitles()
{
    const auto sheet = Sheet();
    const auto& engine = value::Required(core::goFinanceEngine);
    // Every population writes the titles again (the account's name as it is now).
    core::WriteFrameTitles(*sheet, Frame());
    QString period;
    if (Opening) {
        period = QStringLiteral("Per Eröffnungsbilanz ")
            + value::Format(value::Variant(engine.YearBegin()), QStringLiteral("dd.mm.yyyy"));
    } else {
        period = QStringLiteral("Saldi");
        const bool begin = value::IsDate(DateBeg);
        const bool end = value::IsDate(DateEnd);
        // Example: only DateEnd set gives "Saldi bis <DateEnd>"; with neither date set, "Saldi per
        // <year end>".
        if (begin)
            period += QStringLiteral(" von ") + value::CStr(value::Variant(value::CDate(DateBeg)));
        if (end)
            period += QStringLiteral(" bis ") + value::CStr(value::Variant(value::CDate(DateEnd)));
        if (!begin && !end)
            period += QStringLiteral(" per ") + value::CStr(value::Variant(engine.YearEnd()));
    }
    // The leading apostrophe keeps the text from being read as a date or number.
    sheet->Range(QStringLiteral("C3")).setValue(QStringLiteral("'") + period);
}

Currency TFViewMasterDetail::RowAmount(jet::Recordset& rs, bool sumMode, bool opening, bool trafficOnly)
{
    if (sumMode) {
        const Currency movements = currencyOf(rs.Fields("SumOfAmount").Value());
        // In sum mode, trafficOnly leaves the opening balance out.
        return trafficOnly ? movements : currencyOf(rs.Fields("OpeningBalance").Value()) + movements;
    }
    if (opening)
        return currencyOf(rs.Fields("OpeningBalance").Value());
    Currency balance = currencyOf(rs.Fields("Accounts_1.Balance").Value())
        - currencyOf(rs.Fields("Accounts_1.ChildrensBalance").Value());
    if (trafficOnly)
        value::ErrorsIgnored([&] { balance -= currencyOf(rs.Fields("Accounts_1.OpeningBalance").Value()); });
    return balance;
}

void TFViewMasterDetail::WriteMasterDetailRows(core::FrameWrite write)
{
    const auto sheet = Sheet();
    const auto accounts = value::Required(core::goFinanceEngine).Accounts();
    const std::vector<MasterDetailRow> tree
        = ReadMasterDetailTree(*m_rs, value::Required(accounts), Account->ID(), [this](jet::Recordset& rs) {
              if (m_handedSums) {
                  const Currency movements = m_handedSums->Sum(value::CLng(rs.Fields("Accounts_1.ID").Value()),
                      foundation::SqlIdList(value::TextOf(JournalsToExclude)));
                  return TrafficOnly ? movements : currencyOf(rs.Fields("OpeningBalance").Value()) + movements;
              }
              return RowAmount(rs, m_sumMode, Opening, TrafficOnly);
          });
    // Sheet rows of head rows to hide after the rows are flushed.
    std::vector<int> zeroHeads;
    core::ReportRows rows(sheet, Frame(), mlRows, write);
    for (const MasterDetailRow& row : tree) {
        // When no further row can be started, the rest of the tree is not written.
        if (!StartMasterDetailRow(rows, row))
            break;
        if (row.head) {
            rows.Set(MasterId, Account->ID());
            // "x" marks columns that do not apply to a head row.
            rows.Set(Debit, QStringLiteral("x"));
            rows.Set(Credit, QStringLiteral("x"));
            if (row.details > 0) {
                // Relative formula: in DetailDebit (6) C[-2] is Debit (4), and in DetailCredit (7)
                // it is Credit (5). Example: three details give =SUM(R[1]C[-2]:R[3]C[-2]) over the
                // three rows below.
                const QString sum = QStringLiteral("=SUM(R[1]C[-2]:R[%1]C[-2])").arg(row.details);
                rows.SetFormulaR1C1(DetailDebit, sum);
                rows.SetFormulaR1C1(DetailCredit, sum);
            } else {
                rows.Set(DetailDebit, 0);
                rows.Set(DetailCredit, 0);
            }
            putSided(rows, OwnDebit, row.amount);
            const Currency total = row.amount + row.below;
            // A zero group total writes no total and marks the row to be hidden.
            if (total.isZero())
                zeroHeads.push_back(int(rows.Row()));
            else
                putSided(rows, TotalDebit, total);
            // NetDetail = F - G, NetOwn = H - I, and NetTotal = NetDetail + NetOwn.
            rows.SetFormulaR1C1(NetDetail, QStringLiteral("=RC[-6]-RC[-5]"));
            rows.SetFormulaR1C1(NetOwn, QStringLiteral("=RC[-5]-RC[-4]"));
            rows.SetFormulaR1C1(NetTotal, QStringLiteral("=RC[-2]+RC[-1]"));
        } else {
            putSided(rows, Debit, row.amount);
            // Detail rows get "x" in every head-only column, F to N.
            for (int column = DetailDebit; column <= NetTotal; ++column)
                rows.Set(column, QStringLiteral("x"));
        }
    }
    // The rows must be on the sheet before their heights can be set.
    rows.Flush();
    // A head row whose group total is 0 is hidden.
    for (int r : zeroHeads)
        sheet->Rows(r).setRowHeight(0);
}

void TFViewMasterDetail::WriteMasterDetailTotals()
{
    const auto sheet = Sheet();
    // The total row follows the data. Example: 20 rows starting at 6 put it in row 26 and Saldo in
    // row 27.
    const int total = FirstRow + int(mlRows);
    core::WriteFrameTotalRow(*sheet, Frame(), total, mlRows);
    // "Saldo": each debit/credit pair's net on its side.
    for (int column = 4; column <= 10; column += 2) {
        sheet->Cells(total + 1, column)
            .setFormulaR1C1(QStringLiteral("=IF(R[-1]C-R[-1]C[+1]>=0,R[-1]C-R[-1]C[+1],\"\")"));
        sheet->Cells(total + 1, column + 1)
            .setFormulaR1C1(QStringLiteral("=IF(R[-1]C[-1]-R[-1]C<0,-R[-1]C[-1]+R[-1]C,\"\")"));
    }
    sheet->Cells(total + 1, 3).setValue(QStringLiteral("Saldo"));
    // Bold over C to N of both the total and the Saldo row.
    sheet->Range(sheet->Cells(total, 3), sheet->Cells(total + 1, 14)).Font().setBold(true);
}

void TFViewMasterDetail::Refresh()
{
    refreshByPopulate();
}

void TFViewMasterDetail::DeleteRows()
{
    // mlRows + 7 is the Saldo row: data starts at 6, the total is at 6 + mlRows, Saldo one row
    // lower.
    deleteDataRows(FirstRow, mlRows + 7, QStringLiteral("A1"));
}

std::optional<core::DoubleClickPolicy> TFViewMasterDetail::DoubleClick() const
{
    return AccountRowDoubleClick();
}

void TFViewMasterDetail::OpenItem(long item)
{
    // The item is the account ID from column B; Required raises when no such account exists.
    const auto account = value::Required(value::Required(core::goFinanceEngine).Accounts()).Item(int(item));
    value::Required(account);
    // Only the journals and the period are passed on; TrafficOnly and Opening are not.
    views::WriteTreeStatement(account,
        {.JournalsToExclude = JournalsToExclude, .DateBeg = DateBeg, .DateEnd = DateEnd});
}

} // namespace views
