#include "views/finance/PlanWalkView.h"

#include "foundation/ReportSheet.h"
#include "foundation/ScreenState.h"
#include "foundation/XLUtils.h"
#include "suite/engine/EngineAccounts.h"
#include "value/Conversions.h"
#include "value/ErrorTraps.h"
#include "views/finance/TreeLaunchers.h"
#include "xl/Font.h"
#include "xl/Outline.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

constexpr int ColumnOffset = 2;
const QString AmountFormat = QStringLiteral("#,##0.00;-#,##0.00;\\-   ");
const value::Variant Missing = value::Variant::missing();

} // namespace

PlanWalkView::PlanWalkView()
{
    m_walk.AccountShow = [this](PlanWalk::Account& account, long& row, long& indent, long& outline) {
        if (m_walk.Cancel)
            return;
        writeLine(account, row, indent, outline, QString());
    };
    m_walk.AccountBegin = [this](PlanWalk::Account& account, long& row, long& indent, long& outline) {
        if (m_walk.Cancel)
            return;
        writeLine(account, row, indent, outline, QStringLiteral("beg"));
    };
    m_walk.AccountEnd
        = [this](PlanWalk::Account& account, long& row, long& indent, long& outline, QString& formula) {
              if (m_walk.Cancel)
                  return;
              writeLine(account, row, indent, outline, QStringLiteral("end"));
              const auto sheet = Sheet();
              for (int column = ColumnOffset + 2; column <= ColumnOffset + 4; ++column)
                  foundation::CellWrite(sheet->Cells(int(row), column), formula, AmountFormat, Missing, true);
              sheet->Rows(int(row)).Font().setBold(true);
          };
}

void PlanWalkView::Populate()
{
    foundation::ScreenOff();
    captureDatabaseName();
    PopulateForward();
    foundation::ScreenOn();
}

void PlanWalkView::PopulateForward()
{
    Layout names;
    if (!layout(names))
        return;
    m_currentRow = 4;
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
                foundation::CellWrite(sheet->Cells(4, ColumnOffset + 2 + i), QString::fromLatin1(captions[i]), Missing,
                    xl::xlRight, Missing, foundation::BorderKindFrame);
        });
    }
    mlRows = 0;
    m_walk.Start(names.start, m_currentRow, 0);
    if (shownRowLevels() > 0)
        Sheet()->Outline().ShowLevels(shownRowLevels());
    Sheet_Activate();
}

void PlanWalkView::writeLine(
    const PlanWalk::Account& account, long row, long indent, long outline, const QString& type)
{
    m_currentRow = row;
    mlRows = row - 4;
    const auto sheet = Sheet();
    const int r = int(row);
    sheet->Cells(r, 1).setValue(account->ID());
    sheet->Cells(r, 2).setValue(type);
    foundation::CellWrite(sheet->Cells(r, 3), QStringLiteral("'") + account->DisplayName(), Missing, Missing, Missing,
        Missing, foundation::IndentAllowed(indent));
    if (type.isEmpty()) {
        const value::Currency amount = LeafAmount(*account);
        if (amount < value::Currency())
            foundation::CellWrite(sheet->Cells(r, 5), -amount, AmountFormat);
        else
            foundation::CellWrite(sheet->Cells(r, 4), amount, AmountFormat);
        foundation::CellWrite(sheet->Cells(r, 6), QStringLiteral("=RC[-2]-RC[-1]"), AmountFormat, Missing, true);
    } else if (type == QLatin1String("beg")) {
        value::Currency own = account->Balance();
        for (const auto& child : account->Children())
            own -= child->Balance();
        foundation::CellWrite(sheet->Cells(r, 6), own, AmountFormat);
    }
    sheet->Rows(r).setOutlineLevel(foundation::OutlineAllowed(outline));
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
    deleteDataRows(5, mlRows + 5, QStringLiteral("C5"));
}

std::optional<core::DoubleClickPolicy> PlanWalkView::DoubleClick() const
{
    return core::DoubleClickPolicy {
        .noItem = {QStringLiteral("Doppelklicken Sie eine Zeile mit einem Konto!"), QStringLiteral("Auszug wählen")},
        .errorsIgnored = true};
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
    views::ShowAccountOrCollective(accountId);
}

} // namespace views
