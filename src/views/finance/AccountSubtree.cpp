/*
 * Collects the IDs of an account and of everything below it in a single forward-only pass over
 * Accounts. The pass records the code's ID and builds a parent-to-child map from both ParentID and
 * MasterID. A depth-first walk from that root gathers the IDs into a sorted set, which is joined
 * into a comma list for an SQL IN clause.
 */
#include "views/finance/AccountSubtree.h"

#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "value/Conversions.h"

#include <QStringList>
#include <map>
#include <set>
#include <vector>

namespace views {

QString AccountSubtreeIds(jet::Database& db, const QString& code)
{
    const auto accounts
        = db.OpenRecordset(QStringLiteral("SELECT ID, Code, ParentID, MasterID FROM Accounts;"), jet::dbOpenSnapshot,
            jet::dbForwardOnly);
    jet::Field& idField = accounts->Fields(QStringLiteral("ID"));
    jet::Field& codeField = accounts->Fields(QStringLiteral("Code"));
    jet::Field& parentField = accounts->Fields(QStringLiteral("ParentID"));
    jet::Field& masterField = accounts->Fields(QStringLiteral("MasterID"));
    // Maps each parent ID to its children; an account with both a ParentID and a MasterID is
    // listed under both.
    std::multimap<qint32, qint32> below;
    qint32 root = 0;
    for (; !accounts->Eof(); accounts->MoveNext()) {
        const qint32 id = value::CLng(idField.Value());
        // If several accounts share the code, the last one read becomes the root.
        if (value::CStr(codeField.Value()) == code)
            root = id;
        // Null, zero and self-references are skipped, so an account is never its own child.
        for (const value::Variant& up : {parentField.Value(), masterField.Value()})
            if (!up.isNull() && value::CLng(up) != 0 && value::CLng(up) != id)
                below.emplace(value::CLng(up), id);
    }
    accounts->Close();
    if (!root)
        return QString();
    std::set<qint32> ids;
    std::vector<qint32> pending {root};
    while (!pending.empty()) {
        const qint32 next = pending.back();
        pending.pop_back();
        // The set stops cycles and accounts reached along two paths from being visited twice.
        if (!ids.insert(next).second)
            continue;
        const auto [first, last] = below.equal_range(next);
        for (auto it = first; it != last; ++it)
            pending.push_back(it->second);
    }
    QStringList list;
    for (const qint32 id : ids)
        list.append(QString::number(id));
    // std::set gives ascending order, for example "3,7,12".
    return list.join(QLatin1Char(','));
}

} // namespace views
