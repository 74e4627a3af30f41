#pragma once
// The balances of a Finance year file computed without the add-in: each account's opening balance
// and the sum of its movements under a filter, added up recursively over the account tree (tree
// children by ParentID, client accounts by MasterID). Reads the file with plain SQL.

#include "value/Currency.h"
#include "value/Date.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace treetest {

struct SumFilter {
    std::optional<value::Date> from;
    std::optional<value::Date> to;
    QList<int> journalsExcluded {};
    bool trafficOnly = false; // movements only
    bool openingOnly = false; // opening balances only
};

class TreeSums {
public:
    TreeSums(const QString& file, const SumFilter& filter);

    // The account and everything below it; the account must exist.
    value::Currency total(const QString& code) const;
    // The account's own opening balance and movements.
    value::Currency own(const QString& code) const;
    bool has(const QString& code) const { return m_ids.contains(code); }
    int id(const QString& code) const { return m_ids.value(code); }
    QString code(int id) const { return m_codes.value(id); }
    // An account that client accounts hang below (by MasterID).
    bool collective(const QString& code) const { return m_masters.contains(m_ids.value(code)); }
    // A group of the chart, also one without sub-accounts this year.
    bool sum(const QString& code) const { return m_sums.contains(m_ids.value(code)); }
    // The codes of the accounts directly below, in code order.
    QStringList children(const QString& code) const;
    // The ID of the journal of that name, 0 when there is none.
    int journal(const QString& name) const { return m_journals.value(name); }

private:
    value::Currency totalOf(int id) const;

    QHash<QString, int> m_ids;
    QHash<int, QString> m_codes;
    QHash<int, value::Currency> m_own;
    QMultiHash<int, int> m_below;
    QHash<QString, int> m_journals;
    QSet<int> m_masters;
    QSet<int> m_sums;
};

} // namespace treetest
