#include "views/finance/PlanWalkView.h"

#include "core/ReportRows.h"
#include "foundation/ReportSheet.h"
#include "foundation/XLUtils.h"
#include "suite/engine/EngineAccounts.h"
#include "value/Conversions.h"
#include "value/ErrorTraps.h"
#include "views/finance/TreeLaunchers.h"
#include "xl/Outline.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

constexpr long FirstRow = 5;
// The columns of a line: the account's ID and the line type hidden, then its name and amounts.
enum Column : int { ID = 1, Type, Name, Debit, Credit, Amount };
const QString AmountFormat = QStringLiteral("#,##0.00;-#,##0.00;\\-   ");
const value::Variant Missing = value::Variant::missing();

} // namespace

PlanWalkView::PlanWalkView()
{
    m_walk.AccountShow = [this](PlanWalk::Account& account, long& row, long& indent, long& outline) {
        writeLine(account, row, indent, outline, QString());
    };
    m_walk.AccountBegin = [this](PlanWalk::Account& account, long& row, long& indent, long& outline) {
        writeLine(account, row, indent, outline, QStringLiteral("beg"));
    };
    m_walk.AccountEnd
        = [this](PlanWalk::Account& account, long& row, long& indent, long& outline, QString& formula) {
              if (!writeLine(account, row, indent, outline, QStringLiteral("end")))
                  return;
              for (int column = Debit; column <= Amount; ++column)
                  m_rows->SetFormulaR1C1(column, formula);
              m_rows->SetRowBold();
          };
}

void PlanWalkView::Populate()
{
    populateWith([this] { PopulateForward(); });
}

void PlanWalkView::PopulateForward()
{
    Layout names;
    if (!layout(names))
        return;
    if (!Sheet()) {
        value::ErrorsIgnored([&] { setSheet(foundation::ReportSheetNew(names.sheetName, QString(), QStringLiteral("$1:$4"))); });
        const auto sheet = Sheet();
        if (!sheet)
            return;
        // Each step of the header is passed over when it fails.
        value::ErrorsIgnored([&] { sheet->Columns(QStringLiteral("A:B")).setHidden(true); });
        value::ErrorsIgnored([&] { sheet->Columns(QStringLiteral("C")).setColumnWidth(40); });
        value::ErrorsIgnored([&] { sheet->Columns(QStringLiteral("D:F")).setColumnWidth(14); });
        value::ErrorsIgnored([&] { foundation::ClientTitleWrite(sheet->Range(QStringLiteral("C1"))); });
        value::ErrorsIgnored([&] { foundation::TitleRowWrite(sheet->Range(QStringLiteral("C2")), names.title); });
        value::ErrorsIgnored([&] { foundation::TitleRowWrite(sheet->Range(QStringLiteral("C3")), Description); });
        value::ErrorsIgnored([&] {
            sheet->Range(QStringLiteral("A4")).setValue(QStringLiteral("ID"));
            sheet->Range(QStringLiteral("B4")).setValue(QStringLiteral("Type"));
            foundation::CellWrite(sheet->Range(QStringLiteral("C4")), QStringLiteral("Konto"), Missing, Missing, Missing,
                foundation::BorderKindFrame);
            const char* captions[] = {"Soll", "Haben", "Betrag"};
            for (int i = 0; i < 3; ++i)
                foundation::CellWrite(sheet->Cells(4, Debit + i), QString::fromLatin1(captions[i]), Missing,
                    xl::xlRight, Missing, foundation::BorderKindFrame);
        });
    }
    {
        core::ReportRows rows(Sheet(), FirstRow, mlRows);
        rows.SetColumnStyle(Debit, Amount, {.numberFormat = AmountFormat});
        m_rows = &rows;
        struct Leave {
            core::ReportRows*& rows;
            ~Leave() { rows = nullptr; }
        } leave {m_rows};
        m_walk.Start(names.start, FirstRow - 1, 0);
        rows.Flush();
    }
    if (shownRowLevels() > 0)
        Sheet()->Outline().ShowLevels(shownRowLevels());
    Sheet_Activate();
}

bool PlanWalkView::writeLine(
    const PlanWalk::Account& account, long row, long indent, long outline, const QString& type)
{
    if (m_walk.Cancel)
        return false;
    // The walk's rows follow one another; its sum formulas count on them.
    m_rows->SkipRows(row - m_rows->Row() - 1);
    if (!m_rows->NextRow()) {
        m_walk.Cancel = true;
        return false;
    }
    m_rows->Set(ID, account->ID());
    m_rows->SetEntry(Type, type);
    m_rows->SetQuoted(Name, account->DisplayName());
    m_rows->SetCellStyle(Name, {.indent = foundation::IndentAllowed(indent)});
    if (type.isEmpty()) {
        const value::Currency amount = LeafAmount(*account);
        if (amount < value::Currency())
            m_rows->Set(Credit, -amount);
        else
            m_rows->Set(Debit, amount);
        m_rows->SetFormulaR1C1(Amount, QStringLiteral("=RC[-2]-RC[-1]"));
    } else if (type == QLatin1String("beg")) {
        value::Currency own = account->Balance();
        for (const auto& child : account->Children())
            own -= child->Balance();
        m_rows->Set(Amount, own);
    }
    m_rows->SetRowOutlineLevel(foundation::OutlineAllowed(outline));
    return true;
}

value::Currency PlanWalkView::LeafAmount(const suite::EngineAccount& account) const
{
    switch (Mode) {
    case 0: return account.Balance();
    case 1: return account.OpeningBalance();
    case 2: return account.BalanceAt(EndDate);
    default: return value::Currency();
    }
}

void PlanWalkView::Refresh()
{
    refreshWith([this] { PopulateForward(); });
}

void PlanWalkView::DeleteRows()
{
    deleteDataRows(FirstRow, mlRows + FirstRow, QStringLiteral("C5"));
}

std::optional<core::DoubleClickPolicy> PlanWalkView::DoubleClick() const
{
    return AccountRowDoubleClick();
}

void PlanWalkView::OpenItem(long item)
{
    ShowAccountStatement(item);
}

long PlanWalkView::ItemOfRow(long row) const
{
    try {
        const value::Variant id = Sheet()->Cells(int(row), 1).Value();
        if (!id.hasValue() || value::CStr(id).isEmpty() || !value::IsNumeric(id))
            return 0;
        return value::CLng(id);
    } catch (...) {
        return 0;
    }
}

void PlanWalkView::ShowAccountStatement(long accountId)
{
    views::ShowAccountOrCollective(value::Variant(qint32(accountId)));
}

} // namespace views
