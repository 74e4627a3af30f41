#include "views/finance/TFViewFullPlan.h"

#include "core/Globals.h"
#include "core/Required.h"
#include "core/TreeLaunchers.h"
#include "foundation/ReportSheet.h"
#include "foundation/ScreenState.h"
#include "foundation/XLUtils.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "xl/Font.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <algorithm>

namespace views {

namespace {

constexpr int ColumnOffset = 2;
const QString AmountFormat = QStringLiteral("#,##0.00;-#,##0.00;\\-   ");
const value::Variant Missing = value::Variant::missing();

long OutlineLevelCap(long level)
{
    return std::min<long>(level, 8);
}

} // namespace

TFViewFullPlan::TFViewFullPlan()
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

void TFViewFullPlan::Populate()
{
    foundation::ScreenOff();
    captureDatabaseName();
    PopulateForward();
    foundation::ScreenOn();
}

void TFViewFullPlan::PopulateForward()
{
    m_currentRow = 4;
    if (!Sheet()) {
        try {
            setSheet(foundation::ReportSheetNew(QStringLiteral("Totalbilanz"), QString(), QStringLiteral("$1:$4")));
        } catch (const value::Error&) {
        }
        const auto sheet = Sheet();
        if (!sheet)
            return;
        try {
            sheet->Columns(QStringLiteral("A:B")).setHidden(true);
            sheet->Columns(QStringLiteral("C")).setColumnWidth(40);
            sheet->Columns(QStringLiteral("D:F")).setColumnWidth(14);
            foundation::ClientTitleWrite(sheet->Range(QStringLiteral("C1")));
            foundation::TitleRowWrite(sheet->Range(QStringLiteral("C2")), QStringLiteral("Totalbilanz"));
            foundation::TitleRowWrite(sheet->Range(QStringLiteral("C3")), Description);
            sheet->Range(QStringLiteral("A4")).setValue(QStringLiteral("ID"));
            sheet->Range(QStringLiteral("B4")).setValue(QStringLiteral("Type"));
            foundation::CellWrite(
                sheet->Range(QStringLiteral("C4")), QStringLiteral("Konto"), Missing, Missing, Missing, foundation::BorderKindFrame);
            const char* captions[] = {"Soll", "Haben", "Betrag"};
            for (int i = 0; i < 3; ++i)
                foundation::CellWrite(sheet->Cells(4, ColumnOffset + 2 + i), QString::fromLatin1(captions[i]), Missing,
                    xl::xlRight, Missing, foundation::BorderKindFrame);
        } catch (const value::Error&) {
        }
    }
    m_walk.Start(value::Variant(qint16(0)), m_currentRow, 0);
    mlRows = m_currentRow - 4;
    Sheet_Activate();
}

void TFViewFullPlan::writeLine(
    const PlanWalk::Account& account, long row, long indent, long outline, const QString& type)
{
    m_currentRow = row;
    const auto sheet = Sheet();
    const int r = int(row);
    sheet->Cells(r, 1).setValue(account->ID());
    sheet->Cells(r, 2).setValue(type);
    foundation::CellWrite(
        sheet->Cells(r, 3), QStringLiteral("'") + account->DisplayName(), Missing, Missing, Missing, Missing, int(indent));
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
    sheet->Rows(r).setOutlineLevel(int(OutlineLevelCap(outline)));
}

value::Currency TFViewFullPlan::LeafAmount(const suite::EngineAccount& account) const
{
    switch (Mode) {
    case 0: return account.Balance();
    case 1: return account.OpeningBalance();
    case 2: return account.BalanceAt(EndDate);
    default: return value::Currency();
    }
}

void TFViewFullPlan::Refresh()
{
    refreshWith([this] { PopulateForward(); });
}

void TFViewFullPlan::DeleteRows()
{
    deleteDataRows(5, mlRows + 5, QStringLiteral("C5"));
}

void TFViewFullPlan::Sheet_BeforeDoubleClick(const xl::Range&, bool& Cancel)
{
    Cancel = true;
    try {
        if (refusedForClosedDatabase())
            return;
        const auto sheet = Sheet();
        const value::Variant id = sheet->Cells(sheet->activeRow(), 1).Value();
        m_clickedIdText = id.hasValue() ? value::CStr(id) : QString();
        m_clickedId = !m_clickedIdText.isEmpty() && value::IsNumeric(id) ? value::CLng(id) : 0;
        if (m_clickedId != 0)
            ShowAccountStatement();
        else
            ui::MsgBox(QStringLiteral("Doppelklicken Sie eine Zeile mit einem Konto!"), ui::style::Exclamation,
                QStringLiteral("Auszug wählen"));
    } catch (...) {
    }
}

void TFViewFullPlan::ShowAccountStatement()
{
    const auto account = core::Required(core::Required(core::goFinanceEngine).Accounts()).Item(qint32(m_clickedId));
    if (!account) {
        ui::Beep();
        return;
    }
    core::ShowAccountOrCollective(account, {});
}

void TFViewFullPlan::AddPopupItems(long)
{
    AddPopupItem(QStringLiteral("Kontoauszug..."), QStringLiteral("Account"), 6101, m_clickedId > 0);
    if (EditAccount)
        AddPopupItem(QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6101, m_clickedId > 0);
}

bool TFViewFullPlan::PopupCommand(const QString& key)
{
    if (key == QLatin1String("Account")) {
        ShowAccountStatement();
        return true;
    }
    return key == QLatin1String("Edit");
}

} // namespace views
