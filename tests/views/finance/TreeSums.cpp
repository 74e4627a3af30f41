/*
 * Computes account balances of a year file directly with SQL and adds them up over the account
 * tree. The constructor does all the reading in one pass: it maps codes and IDs both ways, records
 * which account each one hangs below, marks collective and group accounts, and stores each
 * account's own amount. totalOf walks those edges recursively, while total, own and children first
 * turn a code into its ID.
 */
#include "views/finance/TreeSums.h"

#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"

#include <QStringList>
#include <algorithm>

namespace treetest {

using value::Currency;

TreeSums::TreeSums(const QString& file, const SumFilter& filter)
{
    suite::SqliteDb db(file, suite::SqliteDb::Mode::ReadOnly);
    auto accounts = db.prepare(QStringLiteral(
        "SELECT ID, Code, IFNULL(ParentID, 0), IFNULL(MasterID, 0), OpeningBalance, IsSum FROM Accounts ORDER BY Code"));
    while (accounts.step()) {
        const int id = suite::stored::longAt(accounts, 0);
        const QString code = accounts.text(1);
        m_ids.insert(code, id);
        m_codes.insert(id, code);
        // A MasterID wins over the ParentID, so a client account hangs only below its collective
        // account and is counted once.
        const int up = suite::stored::longAt(accounts, 3) ? suite::stored::longAt(accounts, 3)
                                                          : suite::stored::longAt(accounts, 2);
        if (up)
            m_below.insert(up, id);
        if (suite::stored::longAt(accounts, 3))
            m_masters.insert(suite::stored::longAt(accounts, 3));
        if (suite::stored::longAt(accounts, 5))
            m_sums.insert(id);
        // With trafficOnly the opening balance stays at zero, so only movements add up.
        m_own.insert(id, filter.trafficOnly ? Currency() : suite::stored::currencyAt(accounts, 4));
    }
    auto journals = db.prepare(QStringLiteral("SELECT ID, Name FROM Journals"));
    while (journals.step())
        m_journals.insert(journals.text(1), suite::stored::longAt(journals, 0));
    if (filter.openingOnly)
        return;
    QString sql = QStringLiteral(
        "SELECT m.AccountID, SUM(m.Amount) FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID WHERE 1");
    if (filter.from)
        sql += QStringLiteral(" AND b.Date >= %1").arg(filter.from->serial());
    // The end date is inclusive: for to on serial 100 the condition reads b.Date < 101.
    if (filter.to)
        sql += QStringLiteral(" AND b.Date < %1").arg(filter.to->serial() + 1);
    QStringList excluded;
    for (int journal : filter.journalsExcluded)
        excluded << QString::number(journal);
    if (!excluded.isEmpty())
        sql += QStringLiteral(" AND b.JournalID NOT IN (%1)").arg(excluded.join(QLatin1Char(',')));
    auto movements = db.prepare(sql + QStringLiteral(" GROUP BY m.AccountID"));
    while (movements.step())
        m_own[suite::stored::longAt(movements, 0)] += suite::stored::currencyAt(movements, 1);
}

Currency TreeSums::totalOf(int id) const
{
    Currency sum = m_own.value(id);
    // Adds each child's whole subtree to the own amount; an ID without entries gives an empty
    // Currency and has no children.
    for (int child : m_below.values(id))
        sum += totalOf(child);
    return sum;
}

Currency TreeSums::total(const QString& code) const
{
    return totalOf(m_ids.value(code));
}

Currency TreeSums::own(const QString& code) const
{
    return m_own.value(m_ids.value(code));
}

QStringList TreeSums::children(const QString& code) const
{
    QStringList codes;
    for (int child : m_below.values(m_ids.value(code)))
        codes << m_codes.value(child);
    // The multi-hash returns a parent's children in no fixed order, hence the sort by code.
    std::sort(codes.begin(), codes.end());
    return codes;
}

} // namespace treetest
