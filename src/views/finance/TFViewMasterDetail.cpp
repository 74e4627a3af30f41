#include "views/finance/TFViewMasterDetail.h"

#include "core/Globals.h"
#include "core/HandlerTrace.h"
#include "foundation/ReportHelpers.h"
#include "foundation/ReportSheet.h"
#include "foundation/ScreenState.h"
#include "foundation/SqlText.h"
#include "foundation/XLUtils.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/QueryDef.h"
#include "jet/Recordset.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Format.h"
#include "value/Required.h"
#include "views/finance/AccountSubtree.h"
#include "views/finance/TreeLaunchers.h"
#include "xl/Border.h"
#include "xl/Font.h"
#include "xl/Outline.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <algorithm>

namespace views {

namespace {

using value::Currency;

constexpr int FirstRow = 6;
const QString StoredTree = QStringLiteral("viewAccountsRecursive");

Currency currencyOf(const value::Variant& v)
{
    return v.isNull() || !v.hasValue() ? Currency() : value::CCur(v);
}

// An amount into the debit column when above 0, its absolute value into the credit column beside it
// when below 0.
void putSided(const xl::Worksheet& sheet, int row, int debitColumn, Currency amount)
{
    if (amount > Currency())
        sheet.Cells(row, debitColumn).setValue(amount);
    else if (amount < Currency())
        sheet.Cells(row, debitColumn + 1).setValue(-amount);
}

} // namespace

TFViewMasterDetail::~TFViewMasterDetail()
{
    CloseSumQuery();
}

void TFViewMasterDetail::Populate()
{
    foundation::ScreenOff();
    captureDatabaseName();
    mlRows = 0;
    m_depth = 0;
    core::HandlerTrace(QStringLiteral("MasterDetail"), QStringLiteral("Populate"),
        QStringLiteral("DateBeg=") + value::TextOf(DateBeg), QStringLiteral("DateEnd=") + value::TextOf(DateEnd),
        QStringLiteral("Opening=") + value::CStr(Opening), value::Variant::missing(),
        QStringLiteral("TrafficOnly=") + value::CStr(TrafficOnly));
    WriteMasterDetailSheet();
    foundation::ScreenOn();
}

void TFViewMasterDetail::WriteMasterDetailSheet()
{
    const auto& account = value::Required(Account);
    if (!Sheet()) {
        setSheet(foundation::ReportSheetNew(account.Code().left(28) + QLatin1Char(' ') + account.Name(),
            QStringLiteral("TFMasterDetail"), QStringLiteral("$1:$5"), QStringLiteral("$A:$C")));
        if (!Sheet())
            return;
    }
    {
        BuildSumQuery();
        struct Closer {
            TFViewMasterDetail& view;
            ~Closer() { view.CloseSumQuery(); }
        } closer {*this};
        WriteMasterDetailTitles();
        WriteMasterDetailTree(Account);
        WriteMasterDetailTotals();
    }
    Sheet()->Outline().ShowLevels(1, 1);
    Sheet()->Range(QStringLiteral("C1")).Select();
    Sheet_Activate();
}

void TFViewMasterDetail::BuildSumQuery()
{
    msQuerySource.clear();
    CloseSumQuery();
    auto& engine = value::Required(core::goFinanceEngine);
    auto& db = value::Required(engine.Database());
    QString condition;
    if (!Opening) {
        const bool lower = value::IsDate(DateBeg) && value::CDate(DateBeg) > engine.YearBegin();
        const bool upper = value::IsDate(DateEnd) && value::CDate(DateEnd) < engine.YearEnd();
        if (lower && upper)
            condition = QStringLiteral("(BookEntries.Date BETWEEN ") + foundation::SqlDate(DateBeg)
                + QStringLiteral(" AND ") + foundation::SqlDate(DateEnd) + QLatin1Char(')');
        else if (upper)
            condition = QStringLiteral("BookEntries.Date<=") + foundation::SqlDate(DateEnd);
        else if (lower)
            condition = QStringLiteral("BookEntries.Date>=") + foundation::SqlDate(DateBeg);
        const QString journals = foundation::SqlIdList(value::TextOf(JournalsToExclude));
        if (!journals.isEmpty()) {
            if (!condition.isEmpty())
                condition += QStringLiteral(" AND ");
            condition += QStringLiteral("(BookEntries.JournalID Not In (") + journals + QStringLiteral("))");
        }
    }
    if (!condition.isEmpty() && Account) {
        // Only the movements of the collective account's subtree are summed.
        const QString ids = AccountSubtreeIds(db, Account->Code());
        if (!ids.isEmpty())
            condition = QLatin1Char('(') + condition + QStringLiteral(") AND (Movements.AccountID In (") + ids
                + QStringLiteral("))");
    }
    m_sumMode = !condition.isEmpty();
    if (!m_sumMode) {
        msQuerySource = StoredTree;
        m_rs = db.QueryDefs().Item(StoredTree)->OpenRecordset(jet::dbOpenSnapshot);
    } else {
        const QString sql = QStringLiteral("SELECT Movements.AccountID, Sum(Movements.Amount) AS [SumOfAmount] FROM "
                                           "BookEntries INNER JOIN Movements ON BookEntries.ID = Movements.EntryID "
                                           "WHERE (")
            + condition + QStringLiteral(") GROUP BY Movements.AccountID;");
        msTempQuery = foundation::TempQueryNameGet();
        db.CreateQueryDef(msTempQuery, sql);
        core::HandlerTrace(QStringLiteral("MasterDetail"), QStringLiteral("ViewsCreate"),
            msTempQuery + QStringLiteral(".sql=") + sql);
        const QString& q = msTempQuery;
        msQuerySource = QStringLiteral("SELECT viewAccountsRecursive.*, ") + q + QStringLiteral(".[SumOfAmount] ")
            + QStringLiteral("FROM viewAccountsRecursive LEFT JOIN ") + q
            + QStringLiteral(" ON viewAccountsRecursive.Accounts_1.ID = ") + q + QStringLiteral(".AccountID ")
            + QStringLiteral("ORDER BY Accounts_1.Position, Accounts_1.Code;");
        m_rs = db.OpenRecordset(msQuerySource, jet::dbOpenSnapshot);
    }
    core::HandlerTrace(QStringLiteral("MasterDetail"), QStringLiteral("ViewsCreate"), QStringLiteral("sql=") + msQuerySource);
}

void TFViewMasterDetail::CloseSumQuery() noexcept
{
    foundation::TempQueryClose(m_rs, msTempQuery);
}

void TFViewMasterDetail::WriteMasterDetailTitles()
{
    const auto sheet = Sheet();
    const auto& engine = value::Required(core::goFinanceEngine);
    foundation::ClientTitleWrite(sheet->Range(QStringLiteral("C1")));
    QString title = foundation::AccountLabel(Account) + QStringLiteral(" (konsolidiert)");
    if (TrafficOnly)
        title += QStringLiteral(" (nur Verkehr, ohne Eingangssaldi)");
    foundation::TitleRowWrite(sheet->Range(QStringLiteral("C2")), title);
    QString period;
    if (Opening) {
        period = QStringLiteral("Per Eröffnungsbilanz ")
            + value::Format(value::Variant(engine.YearBegin()), QStringLiteral("dd.mm.yyyy"));
    } else {
        period = QStringLiteral("Saldi");
        const bool begin = value::IsDate(DateBeg);
        const bool end = value::IsDate(DateEnd);
        if (begin)
            period += QStringLiteral(" von ") + value::CStr(value::Variant(value::CDate(DateBeg)));
        if (end)
            period += QStringLiteral(" bis ") + value::CStr(value::Variant(value::CDate(DateEnd)));
        if (!begin && !end)
            period += QStringLiteral(" per ") + value::CStr(value::Variant(engine.YearEnd()));
    }
    sheet->Range(QStringLiteral("C3")).setValue(QStringLiteral("'") + period);
}

Currency TFViewMasterDetail::RowAmount(jet::Recordset& rs, bool sumMode, bool opening, bool trafficOnly)
{
    if (sumMode) {
        const Currency movements = currencyOf(rs.Fields("SumOfAmount").Value());
        return trafficOnly ? movements : currencyOf(rs.Fields("OpeningBalance").Value()) + movements;
    }
    if (opening)
        return currencyOf(rs.Fields("OpeningBalance").Value());
    Currency balance = currencyOf(rs.Fields("Accounts_1.Balance").Value())
        - currencyOf(rs.Fields("Accounts_1.ChildrensBalance").Value());
    if (trafficOnly) {
        try {
            balance -= currencyOf(rs.Fields("Accounts_1.OpeningBalance").Value());
        } catch (const value::Error&) {
        }
    }
    return balance;
}

Currency TFViewMasterDetail::WriteMasterDetailTree(const std::shared_ptr<suite::EngineAccount>& account)
{
    const auto sheet = Sheet();
    const auto accountList = value::Required(core::goFinanceEngine).Accounts();
    const auto& accounts = value::Required(accountList);
    const QString criterion = QStringLiteral("Accounts.ID=") + QString::number(account->ID());
    if (account->ID() == Account->ID()) {
        for (m_rs->FindFirst(criterion); !m_rs->NoMatch(); m_rs->FindNext(criterion)) {
            const int r = FirstRow + int(mlRows);
            const value::Variant mark = m_rs->Bookmark();
            const auto head = accounts.Item(m_rs->Fields("Accounts_1.ID").Value());
            sheet->Cells(r, 1).setValue(Account->ID());
            sheet->Cells(r, 2).setValue(value::Required(head).ID());
            const Currency below = WriteMasterDetailTree(head);
            m_rs->setBookmark(mark);
            const Currency own = RowAmount(*m_rs, m_sumMode, Opening, TrafficOnly);
            sheet->Cells(r, 4).setValue(QStringLiteral("x"));
            sheet->Cells(r, 5).setValue(QStringLiteral("x"));
            const int k = FirstRow + int(mlRows) - r - 1;
            if (k > 0) {
                const QString sum = QStringLiteral("=SUM(R[1]C[-2]:R[%1]C[-2])").arg(k);
                sheet->Cells(r, 6).setFormulaR1C1(sum);
                sheet->Cells(r, 7).setFormulaR1C1(sum);
            } else {
                sheet->Cells(r, 6).setValue(0);
                sheet->Cells(r, 7).setValue(0);
            }
            putSided(*sheet, r, 8, own);
            const Currency total = own + below;
            if (total.isZero())
                sheet->Rows(r).setRowHeight(0);
            else
                putSided(*sheet, r, 10, total);
            sheet->Cells(r, 12).setFormulaR1C1(QStringLiteral("=RC[-6]-RC[-5]"));
            sheet->Cells(r, 13).setFormulaR1C1(QStringLiteral("=RC[-5]-RC[-4]"));
            sheet->Cells(r, 14).setFormulaR1C1(QStringLiteral("=RC[-2]+RC[-1]"));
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
    for (m_rs->FindFirst(criterion); !m_rs->NoMatch(); m_rs->FindNext(criterion)) {
        r = FirstRow + int(mlRows);
        sheet->Cells(r, 3).setIndentLevel(std::min(m_depth, 15));
        sheet->Rows(r).setOutlineLevel(2);
        const value::Variant mark = m_rs->Bookmark();
        const Currency amount = RowAmount(*m_rs, m_sumMode, Opening, TrafficOnly);
        sum += amount;
        putSided(*sheet, r, 4, amount);
        for (int column = 6; column <= 14; ++column)
            sheet->Cells(r, column).setValue(QStringLiteral("x"));
        sum += WriteMasterDetailTree(accounts.Item(m_rs->Fields("Accounts_1.ID").Value()));
        m_rs->setBookmark(mark);
    }
    --m_depth;
    return sum;
}

void TFViewMasterDetail::WriteMasterDetailTotals()
{
    const auto sheet = Sheet();
    const int n = int(mlRows);
    xl::Border bottom = sheet->Range(sheet->Cells(FirstRow - 1 + n, 4), sheet->Cells(FirstRow + n, 14)).Borders(xl::xlEdgeBottom);
    bottom.setLineStyle(xl::xlContinuous);
    bottom.setWeight(xl::xlThin);
    bottom.setColorIndex(xl::xlColorIndexAutomatic);
    const int total = FirstRow + n;
    for (int column = 4; column <= 14; ++column) {
        if (n > 0)
            sheet->Cells(total, column).setFormulaR1C1(QStringLiteral("=SUM(R[-%1]C:R[-1]C)").arg(n));
        else
            sheet->Cells(total, column).setValue(0);
    }
    for (int column = 4; column <= 10; column += 2) {
        sheet->Cells(total + 1, column)
            .setFormulaR1C1(QStringLiteral("=IF(R[-1]C-R[-1]C[+1]>=0,R[-1]C-R[-1]C[+1],\"\")"));
        sheet->Cells(total + 1, column + 1)
            .setFormulaR1C1(QStringLiteral("=IF(R[-1]C[-1]-R[-1]C<0,-R[-1]C[-1]+R[-1]C,\"\")"));
    }
    sheet->Cells(total, 3).setValue(QStringLiteral("Total"));
    sheet->Cells(total + 1, 3).setValue(QStringLiteral("Saldo"));
    sheet->Range(sheet->Cells(total, 3), sheet->Cells(total + 1, 14)).Font().setBold(true);
}

void TFViewMasterDetail::Refresh()
{
    refreshByPopulate();
}

void TFViewMasterDetail::DeleteRows()
{
    deleteDataRows(FirstRow, mlRows + 7, QStringLiteral("A1"));
}

void TFViewMasterDetail::Sheet_BeforeDoubleClick(const xl::Range&, bool& Cancel)
{
    Cancel = true;
    try {
        if (refusedForClosedDatabase())
            return;
        const auto sheet = Sheet();
        const long r = sheet->activeRow();
        const value::Variant id = sheet->Cells(int(r), 2).Value();
        if (r < FirstRow || r > FirstRow + mlRows || !id.hasValue() || value::TextOf(id).isEmpty()) {
            ui::MsgBox(QStringLiteral("Doppelklicken Sie eine Zeile mit einem Konto!"), ui::style::Exclamation,
                QStringLiteral("Auszug wählen"));
            return;
        }
        const auto account = value::Required(value::Required(core::goFinanceEngine).Accounts()).Item(id);
        views::WriteTreeStatement(account, {.JournalsToExclude = JournalsToExclude, .DateBeg = DateBeg, .DateEnd = DateEnd});
    } catch (...) {
    }
}

} // namespace views
