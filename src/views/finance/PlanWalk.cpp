/*
 * Walks the account tree depth first from one account and numbers the sheet rows as it goes. Start
 * resets the shared row and indent counters, and WalkAccount then recurses through the
 * sub-accounts. A leaf raises a show event, and a group raises begin and end events around its
 * children. BuildSumFormula turns the rows collected for a group into a relative R1C1 sum.
 */
#include "views/finance/PlanWalk.h"

#include "core/Globals.h"
#include "foundation/Keyboard.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "value/Required.h"

#include <QStringList>

namespace views {

void PlanWalk::Start(const value::Variant& accountInfo, long row, long level)
{
    Cancel = false;
    m_row = row;
    // The indent starts one lower, and the row one lower, because WalkAccount raises both before
    // raising any event; the start account therefore lands at `level` on row + 1.
    m_indent = level - 1;
    WalkAccount(accountInfo);
}

void PlanWalk::WalkAccount(const value::Variant& key)
{
    if (Cancel)
        return;
    // When Esc sets Cancel here, this account is still walked; only the next visit returns.
    Cancel = foundation::EscapePressed();
    const auto accounts = value::Required(core::goFinanceEngine).Accounts();
    Account account = value::Required(accounts).Item(key);
    if (!account)
        account = accounts->Item(value::Variant(qint16(1)));
    if (!account)
        return;

    ++m_indent;
    ++m_row;
    if (account->Children().isEmpty()) {
        m_outline = m_indent + 2;
        if (AccountShow)
            AccountShow(account, m_row, m_indent, m_outline);
    } else {
        m_outline = m_indent + 2;
        if (AccountBegin)
            AccountBegin(account, m_row, m_indent, m_outline);
        // The begin row opens the list, and each child adds the row the walk stands on after it: a
        // leaf's row or a sub-group's end row.
        QString list = QString::number(m_row) + QLatin1Char(';');
        for (const Account& child : account->Children()) {
            WalkAccount(value::Variant(std::static_pointer_cast<value::Object>(child)));
            list += QString::number(m_row) + QLatin1Char(';');
        }
        ++m_row;
        m_outline = m_indent + 1;
        QString formula = BuildSumFormula(list, m_row);
        if (AccountEnd)
            AccountEnd(account, m_row, m_indent, m_outline, formula);
    }
    --m_indent;
}

QString PlanWalk::BuildSumFormula(const QString& rowList, long endRow)
{
    QString result;
    for (const QString& entry : rowList.split(QLatin1Char(';'))) {
        if (entry.isEmpty())
            continue;
        // Each row becomes an offset from the end row. For example, end row 11 and "5;6;" give
        // "=+R[-6]C+R[-5]C".
        result += QStringLiteral("+R[") + QString::number(entry.toLong() - endRow) + QStringLiteral("]C");
    }
    return result.isEmpty() ? result : QLatin1Char('=') + result;
}

} // namespace views
