/*
 * Reads a master/detail account tree from one recordset into memory before any row is written.
 * TreeWalk searches the master's direct children as head rows and descends depth-first through
 * each subtree with Find calls on that same recordset. It saves the bookmark before each descent
 * and restores it afterwards, so the outer search continues where it was. StartMasterDetailRow
 * then writes each row's first cells.
 */
#include "views/finance/MasterDetailTree.h"

#include "core/ReportRows.h"
#include "foundation/ReportHelpers.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "value/Required.h"

#include <algorithm>

namespace views {

namespace {

class TreeWalk {
public:
    TreeWalk(jet::Recordset& rs, const suite::EngineAccounts& accounts,
        const std::function<value::Currency(jet::Recordset&)>& amountOf)
        : m_rs(rs)
        , m_accounts(accounts)
        , m_amountOf(amountOf)
    {
    }

    void heads(long masterId)
    {
        const QString criterion = criterionOf(masterId);
        for (m_rs.FindFirst(criterion); !m_rs.NoMatch(); m_rs.FindNext(criterion)) {
            // The recursive detail search moves the cursor, so the head's record is marked here
            // and restored before its amount is read and FindNext runs.
            const value::Variant mark = m_rs.Bookmark();
            const auto head = m_accounts.Item(m_rs.Fields("Accounts_1.ID").Value());
            value::Required(head);
            const std::size_t index = rows.size();
            // The head row is pushed as a placeholder and found later by index, since the detail
            // rows pushed after it can reallocate the vector.
            rows.push_back({head, true, 0, value::Currency(), value::Currency(), 0});
            const value::Currency below = details(*head, 1);
            m_rs.setBookmark(mark);
            MasterDetailRow& row = rows[index];
            row.amount = m_amountOf(m_rs);
            row.below = below;
            // The detail count is the number of rows pushed since the head: a head with two
            // children, one of them with a child, gets 3.
            row.details = long(rows.size() - index - 1);
        }
    }

    std::vector<MasterDetailRow> rows;

private:
    static QString criterionOf(long id) { return QStringLiteral("Accounts.ID=") + QString::number(id); }

    // The detail rows below account; the sum of their amounts.
    value::Currency details(const suite::EngineAccount& account, int depth)
    {
        const QString criterion = criterionOf(account.ID());
        value::Currency sum;
        for (m_rs.FindFirst(criterion); !m_rs.NoMatch(); m_rs.FindNext(criterion)) {
            const value::Variant mark = m_rs.Bookmark();
            const value::Currency amount = m_amountOf(m_rs);
            // Each detail adds its own amount and then its subtree's, so the sum covers every row
            // below the account.
            sum += amount;
            const auto sub = m_accounts.Item(m_rs.Fields("Accounts_1.ID").Value());
            value::Required(sub);
            rows.push_back({sub, false, depth, amount, value::Currency(), 0});
            sum += details(*sub, depth + 1);
            m_rs.setBookmark(mark);
        }
        return sum;
    }

    jet::Recordset& m_rs;
    const suite::EngineAccounts& m_accounts;
    const std::function<value::Currency(jet::Recordset&)>& m_amountOf;
};

} // namespace

std::vector<MasterDetailRow> ReadMasterDetailTree(jet::Recordset& rs, const suite::EngineAccounts& accounts,
    long masterId, const std::function<value::Currency(jet::Recordset&)>& amountOf)
{
    TreeWalk walk(rs, accounts, amountOf);
    walk.heads(masterId);
    return std::move(walk.rows);
}

bool StartMasterDetailRow(core::ReportRows& rows, const MasterDetailRow& row)
{
    constexpr int AccountId = 2;
    constexpr int Label = 3;
    // When NextRow refuses, as after Esc, the Esc row is written in the label column and the
    // caller is told to stop.
    if (!rows.NextRow()) {
        rows.WriteEscRow(Label);
        return false;
    }
    rows.Set(AccountId, row.account->ID());
    rows.SetWrapped(Label, foundation::AccountLabel(row.account), true);
    if (!row.head) {
        rows.SetRowOutlineLevel(2);
        // The indent is capped at 15, so depth 20 is indented 15.
        rows.SetCellStyle(Label, {.indent = std::min(row.depth, 15)});
    }
    return true;
}

} // namespace views
