#include "views/finance/TFViewAccountPlan.h"

#include "core/Globals.h"
#include "foundation/ReportHelpers.h"
#include "foundation/ReportSheet.h"
#include "foundation/ScreenState.h"
#include "foundation/Wait.h"
#include "foundation/XLUtils.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/QueryDef.h"
#include "jet/Recordset.h"
#include "suite/engine/AccountCurrency.h"
#include "suite/engine/CurrencyInfo.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Required.h"
#include "views/finance/StatementLaunchers.h"
#include "views/finance/TreeLaunchers.h"
#include "xl/Font.h"
#include "xl/Hyperlinks.h"
#include "xl/Outline.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"

namespace views {

namespace {

// The chart writers in progress: only the outermost one finishes its sheet (a capped group's sheet
// is written inside another writer).
int giAccountPlanNesting = 0;

enum Column : int {
    Code = 1,
    Marker = 2,
    Label = 3,
    Side = 4,
    Tax = 5,
    FlagF = 6,
    Foreign = 7,
    FlagH = 8,
    FlagI = 9,
    FlagJ = 10
};

QString yesNo(bool flag)
{
    return flag ? QStringLiteral("Ja") : QStringLiteral("Nein");
}

QString cellText(const xl::Range& cell)
{
    const value::Variant v = cell.Value();
    return value::TextOf(v);
}

} // namespace

void TFViewAccountPlan::Populate()
{
    foundation::ScreenOff();
    captureDatabaseName();
    m_rowCounter = 0;
    m_depth = 0;
    WritePlanSheet();
    foundation::ScreenOn();
}

void TFViewAccountPlan::WritePlanSheet()
{
    value::Required(Account);
    if (!Sheet()) {
        const auto sheet = foundation::ReportSheetNew(
            QStringLiteral("Kontoplan ") + Account->Name(), QStringLiteral("TFAccountPlan"), QStringLiteral("$1:$4"));
        if (!sheet)
            return;
        setSheet(sheet);
    }
    const auto sheet = Sheet();
    ++giAccountPlanNesting;
    struct Leave {
        ~Leave() { --giAccountPlanNesting; }
    } leave;
    foundation::ClientTitleWrite(sheet->Range(QStringLiteral("C1")));
    foundation::TitleRowWrite(
        sheet->Range(QStringLiteral("C2")), QStringLiteral("Kontoplan ") + foundation::AccountLabelName(Account));
    auto& database = value::Required(value::Required(core::goFinanceEngine).Database());
    m_tree = value::Required(database.QueryDefs().Item(QStringLiteral("viewAccountsRecursive")))
                 .OpenRecordset(jet::dbOpenSnapshot);
    WriteAccountTree(Account);
    m_lastRowIndex = m_rowCounter - 1;
    if (giAccountPlanNesting != 1)
        return;
    sheet->Columns(QStringLiteral("L")).setOutlineLevel(1);
    sheet->Columns(QStringLiteral("D:K")).setOutlineLevel(2);
    sheet->Outline().ShowLevels(0, 1);
    sheet->Range(QStringLiteral("C1")).Select();
    Sheet_Activate();
}

void TFViewAccountPlan::WriteAccountTree(const std::shared_ptr<suite::EngineAccount>& account)
{
    const auto sheet = Sheet();
    const int d = m_depth;
    int row = int(m_rowCounter + 5);
    sheet->Cells(row, Code).setValue(account->Code());
    sheet->Cells(row, Marker).setValue(QStringLiteral("beg"));
    sheet->Cells(row, Label).setValue(foundation::AccountLabel(account));
    sheet->Cells(row, Label).setIndentLevel(d + 1);
    try {
        sheet->Rows(row).setOutlineLevel(d + 2);
    } catch (const value::Error& e) {
        if (e.number() != 1004)
            throw;
        WriteCappedGroup(account, row);
        return;
    }
    ++m_rowCounter;
    const auto accounts = value::Required(core::goFinanceEngine).Accounts();
    const QString criterion = QStringLiteral("Accounts.ID=") + QString::number(account->ID());
    for (m_tree->FindFirst(criterion); !m_tree->NoMatch(); m_tree->FindNext(criterion)) {
        const value::Variant isSum = m_tree->Fields("IsSum").Value();
        const long id = value::CLng(m_tree->Fields("Accounts_1.ID").Value());
        if (!isSum.isNull() && value::CBool(isSum)) {
            ++m_depth;
            const value::Variant bookmark = m_tree->Bookmark();
            const auto child = accounts->Item(int(id));
            value::Required(child);
            WriteAccountTree(child);
            m_tree->setBookmark(bookmark);
            --m_depth;
        } else {
            row = int(m_rowCounter + 5);
            const QString code = value::CStr(m_tree->Fields("Accounts_1.Code").Value());
            sheet->Cells(row, Code).setValue(QLatin1Char('\'') + code);
            sheet->Cells(row, Label)
                .setValue(QLatin1Char('\'') + code + QLatin1Char(' ')
                    + value::CStr(m_tree->Fields("Accounts_1.Name").Value()));
            sheet->Cells(row, Label).setIndentLevel(d + 2);
            WriteAccountDetails(id, row);
            sheet->Rows(row).setOutlineLevel(d + 2);
            ++m_rowCounter;
        }
    }
    row = int(m_rowCounter + 5);
    sheet->Cells(row, Code).setValue(account->Code());
    sheet->Cells(row, Marker).setValue(QStringLiteral("end"));
    sheet->Cells(row, Label).setValue(foundation::AccountLabel(account));
    sheet->Cells(row, Label).setIndentLevel(d + 1);
    sheet->Rows(row).setOutlineLevel(d + 1);
    sheet->Rows(row).Font().setBold(true);
    ++m_rowCounter;
}

void TFViewAccountPlan::WriteCappedGroup(const std::shared_ptr<suite::EngineAccount>& account, int row)
{
    // Deeper than the outline allows: the group's rows go to a chart sheet of its own, and this row
    // links to it inside the workbook (no file is needed for that).
    const auto sheet = Sheet();
    sheet->Rows(row).setOutlineLevel(m_depth + 1);
    ++m_rowCounter;
    const auto bookmark = m_tree->Bookmark();
    const auto own = views::WriteAccountPlanSheet(account);
    m_tree->setBookmark(bookmark);
    sheet->Activate();
    const xl::Range cell = sheet->Cells(row, Label);
    cell.Select();
    if (own)
        sheet->Hyperlinks().Add(cell, QString(), QLatin1Char('\'') + own->Name() + QStringLiteral("'!A1"));
}

void TFViewAccountPlan::WriteAccountDetails(long accountId, int row)
{
    try {
        const auto account = value::Required(core::goFinanceEngine).Accounts()->Item(int(accountId));
        if (!account)
            return;
        const auto sheet = Sheet();
        sheet->Cells(row, Side).setValue(account->DebitSide() ? QStringLiteral("Soll") : QStringLiteral("Haben"));
        if (const auto tax = account->Currency()) {
            sheet->Cells(row, Tax).setValue(tax->Code().trimmed());
            sheet->Cells(row, FlagF).setValue(yesNo(account->PlanFlagF()));
        }
        if (const auto foreign = account->ForeignCurrency()) {
            sheet->Cells(row, Foreign).setValue(foreign->Code().trimmed());
            sheet->Cells(row, FlagH).setValue(yesNo(account->PlanFlagH()));
        }
        sheet->Cells(row, FlagI).setValue(yesNo(account->PlanFlagI()));
        sheet->Cells(row, FlagJ).setValue(yesNo(account->PlanFlagJ()));
    } catch (const value::Error&) {
        // An account the engine cannot hand out leaves D to J empty.
    }
}

void TFViewAccountPlan::Refresh()
{
    refreshWith([this] { Populate(); });
}

void TFViewAccountPlan::DeleteRows()
{
    deleteDataRows(5, m_rowCounter + 5, QStringLiteral("A1"));
}

long TFViewAccountPlan::GetPerID()
{
    ui::MsgBox(QStringLiteral("Methode nicht verfügbar!"), ui::style::OKOnly);
    return 0;
}

QString TFViewAccountPlan::GetAccountCode() const
{
    const auto sheet = Sheet();
    if (!sheet)
        return QString();
    const long row = sheet->activeRow();
    if (row > m_lastRowIndex + 6 || row <= 5 || !cellText(sheet->Cells(int(row), Marker)).isEmpty())
        return QString();
    return cellText(sheet->Cells(int(row), Code));
}

void TFViewAccountPlan::ShowAccountStatement(const QString& code)
{
    const auto account = value::Required(core::goFinanceEngine).Accounts()->Item(code);
    if (!account) {
        ui::Beep();
        return;
    }
    if (account->IsCollective()) {
        views::WriteMasterDetail(account);
        return;
    }
    core::StatementRequest request;
    request.Account = account;
    views::WriteAccountStatement(request);
}

void TFViewAccountPlan::Sheet_BeforeDoubleClick(const xl::Range&, bool& Cancel)
{
    Cancel = true;
    try {
        if (refusedForClosedDatabase())
            return;
        const auto sheet = Sheet();
        const long row = sheet->activeRow();
        const QString code = cellText(sheet->Cells(int(row), Code));
        if (row < 6 || row > m_lastRowIndex + 6 || !cellText(sheet->Cells(int(row), Marker)).isEmpty()
            || code.isEmpty()) {
            ui::MsgBox(QStringLiteral("Doppelklicken Sie eine Zeile mit einem Konto!"), ui::style::Exclamation,
                QStringLiteral("Auszug wählen"));
            return;
        }
        ShowAccountStatement(code);
    } catch (const value::Error&) {
        // The double-click ignores failures step by step.
    }
}

QList<core::PopupRow> TFViewAccountPlan::PopupRows(long)
{
    return {{QStringLiteral("Kontoauszug..."), QStringLiteral("Account"), 6101, !GetAccountCode().isEmpty(),
        [this] { ShowAccountStatement(GetAccountCode()); }}};
}

} // namespace views
