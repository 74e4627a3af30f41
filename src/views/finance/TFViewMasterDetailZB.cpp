#include "views/finance/TFViewMasterDetailZB.h"

#include "core/Globals.h"
#include "foundation/ReportHelpers.h"
#include "foundation/ReportSheet.h"
#include "foundation/ScreenState.h"
#include "foundation/XLUtils.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Format.h"
#include "value/Required.h"
#include "views/finance/TFViewMasterDetail.h"
#include "views/finance/TreeLaunchers.h"
#include "views/finance/modZB.h"
#include "xl/Application.h"
#include "xl/Border.h"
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

constexpr int FirstRow = 7;

} // namespace

bool TFViewMasterDetailZB::sumMode() const
{
    return qdSum != QLatin1String("viewAccountsRecursive");
}

Currency TFViewMasterDetailZB::amount()
{
    return TFViewMasterDetail::RowAmount(value::Required(ssSum), sumMode(), Opening, false);
}

void TFViewMasterDetailZB::Populate()
{
    foundation::ScreenOff();
    captureDatabaseName();
    mlRows = 0;
    m_depth = 0;
    WriteZBDetailSheet();
    if (Sheet())
        Sheet()->Outline().ShowLevels(1);
    foundation::ScreenOn();
}

void TFViewMasterDetailZB::WriteZBDetailSheet()
{
    const auto& account = value::Required(Account);
    if (!Sheet()) {
        setSheet(foundation::ReportSheetNew(account.Code().left(28) + QStringLiteral(" Guthaben"),
            QStringLiteral("TFMasterDetailZB"), QStringLiteral("$1:$4"), QStringLiteral("$A:$C")));
        if (!Sheet())
            return;
    }
    const auto sheet = Sheet();
    foundation::ClientTitleWrite(sheet->Range(QStringLiteral("C1")));
    const xl::Range status = sheet->Range(QStringLiteral("B3"));
    status.setValue(QStringLiteral("'") + BookingStatusText(DateEnd));
    status.Font().setItalic(true);
    WriteZBDetailTitles();
    WriteZBDetailTree(Account);
    WriteZBDetailTotals();
    sheet->Outline().ShowLevels(0, 1);
    sheet->Range(QStringLiteral("C1")).Select();
    Sheet_Activate();
}

void TFViewMasterDetailZB::WriteZBDetailTitles()
{
    const auto sheet = Sheet();
    const QString created = value::Format(value::Variant(CreatedTimeGet()), QStringLiteral("dd.mm.yy-hh:mm"));
    const value::Variant day = Opening ? value::Variant(value::Required(core::goFinanceEngine).YearBegin()) : DateEnd;
    const xl::Range heading = sheet->Range(QStringLiteral("C2"));
    heading.setValue(QStringLiteral("'Klientensammelkonto Guthaben/Leistungen per ")
        + (Opening ? QStringLiteral("Eröffnungsbilanz ") : QString()) + value::Format(day, QStringLiteral("dd.mm.yy"))
        + QStringLiteral(" erstellt ") + created);
    heading.Font().setBold(true);
    if (!Opening) {
        const xl::Range status = sheet->Range(QStringLiteral("C3"));
        status.setValue(QStringLiteral("'") + BookingStatusText(DateEnd));
        status.Font().setItalic(true);
    }
    foundation::TitleRowWrite(sheet->Range(QStringLiteral("C5")), foundation::AccountLabel(Account));
}

Currency TFViewMasterDetailZB::WriteZBDetailTree(const std::shared_ptr<suite::EngineAccount>& account)
{
    const auto sheet = Sheet();
    auto& rs = value::Required(ssSum);
    const auto accountList = value::Required(core::goFinanceEngine).Accounts();
    const auto& accounts = value::Required(accountList);
    const QString criterion = QStringLiteral("Accounts.ID=") + QString::number(account->ID());
    if (account->ID() == Account->ID()) {
        for (rs.FindFirst(criterion); !rs.NoMatch(); rs.FindNext(criterion)) {
            const int r = FirstRow + int(mlRows);
            const value::Variant mark = rs.Bookmark();
            const auto head = accounts.Item(rs.Fields("Accounts_1.ID").Value());
            sheet->Cells(r, 1).setValue(Account->ID());
            sheet->Cells(r, 2).setValue(value::Required(head).ID());
            const Currency below = WriteZBDetailTree(head);
            rs.setBookmark(mark);
            const Currency own = amount();
            const Currency services
                = Opening && !sumMode() ? head->OpeningServicesBalance() : head->ServicesBalance();
            if (own + below < Currency()) {
                const int k = FirstRow + int(mlRows) - r - 1;
                const QString sum = QStringLiteral("=SUM(R[1]C[-1]:R[%1]C[-1])").arg(k);
                const auto put = [&](int column, const value::Variant& v) { sheet->Cells(r, column).setValue(v); };
                const auto formula = [&](int column, const QString& f) { sheet->Cells(r, column).setFormulaR1C1(f); };
                put(4, QStringLiteral("x"));
                k > 0 ? formula(5, sum) : put(5, 0);
                put(6, own);
                formula(7, QStringLiteral("=RC[-2]+RC[-1]"));
                put(8, QStringLiteral("x"));
                k > 0 ? formula(9, sum) : put(9, 0);
                put(10, services);
                formula(11, QStringLiteral("=RC[-2]+RC[-1]"));
                formula(12, QStringLiteral("=MIN(RC[-1],-RC[-5])"));
                formula(13, QStringLiteral("=RC[-6]+RC[-1]"));
            } else {
                sheet->Rows(QStringLiteral("%1:%2").arg(r).arg(FirstRow + mlRows)).Delete(xl::xlShiftUp);
                mlRows = r - FirstRow;
            }
        }
        return Currency();
    }

    ++m_depth;
    int r = FirstRow + int(mlRows);
    sheet->Cells(r, 2).setValue(account->ID());
    sheet->Cells(r, 3).setValue(QStringLiteral("'") + foundation::AccountLabel(account));
    sheet->Cells(r, 3).setWrapText(true);
    ++mlRows;
    Currency sum;
    for (rs.FindFirst(criterion); !rs.NoMatch(); rs.FindNext(criterion)) {
        r = FirstRow + int(mlRows);
        sheet->Cells(r, 3).setIndentLevel(std::min(m_depth, 15));
        sheet->Rows(r).setOutlineLevel(2);
        const value::Variant mark = rs.Bookmark();
        const Currency value = amount();
        sum += value;
        const auto sub = accounts.Item(rs.Fields("Accounts_1.ID").Value());
        sheet->Cells(r, 4).setValue(value);
        for (int column : {5, 6, 7, 9, 10, 11, 12, 13})
            sheet->Cells(r, column).setValue(QStringLiteral("x"));
        sheet->Cells(r, 8).setValue(value::Required(sub).ServicesBalance());
        sum += WriteZBDetailTree(sub);
        rs.setBookmark(mark);
    }
    --m_depth;
    return sum;
}

void TFViewMasterDetailZB::WriteZBDetailTotals()
{
    const auto sheet = Sheet();
    const int n = int(mlRows);
    const int total = FirstRow + n;
    xl::Border bottom = sheet->Range(sheet->Cells(total - 1, 4), sheet->Cells(total, 13)).Borders(xl::xlEdgeBottom);
    bottom.setLineStyle(xl::xlContinuous);
    bottom.setWeight(xl::xlThin);
    bottom.setColorIndex(xl::xlColorIndexAutomatic);
    for (int column = 4; column <= 13; ++column) {
        if (n > 0)
            sheet->Cells(total, column).setFormulaR1C1(QStringLiteral("=SUM(R[-%1]C:R[-1]C)").arg(n));
        else
            sheet->Cells(total, column).setValue(0);
    }
    sheet->Cells(total, 3).setValue(QStringLiteral("Saldi"));
    sheet->Range(sheet->Cells(total, 3), sheet->Cells(total, 13)).Font().setBold(true);
    // The name lives in the sheet's own workbook and names the sheet.
    sheet->Parent()->Names().Add(QStringLiteral("Saldo") + QString::number(Account->ID()),
        QStringLiteral("='") + sheet->Name() + QStringLiteral("'!$") + foundation::ColumnName(13) + QStringLiteral("$")
            + QString::number(total));
}

void TFViewMasterDetailZB::Sheet_BeforeDoubleClick(const xl::Range&, bool& Cancel)
{
    Cancel = true;
    try {
        const auto& engine = value::Required(core::goFinanceEngine);
        if (msDatabaseName != engine.DatabaseName()) {
            ui::MsgBox(QStringLiteral("Die ursprüngliche Datenbank ist nicht mehr offen. Operation abgebrochen."),
                ui::style::Exclamation, core::goXLApp ? core::goXLApp->Name() : QString());
            return;
        }
        const auto sheet = Sheet();
        const long r = sheet->activeRow();
        const value::Variant id = sheet->Cells(int(r), 2).Value();
        if (r < 5 || r > FirstRow - 1 + mlRows || !id.hasValue()) {
            ui::MsgBox(QStringLiteral("Doppelklicken Sie eine Zeile mit einem Konto!"), ui::style::Exclamation,
                QStringLiteral("Auszug wählen"));
            return;
        }
        const auto account = value::Required(engine.Accounts()).Item(id);
        views::WriteTreeStatement(account, {.JournalsToExclude = JournalsToExclude, .DateBeg = DateBeg, .DateEnd = DateEnd});
    } catch (...) {
    }
}

} // namespace views
