#pragma once
// SumSource: where a sum report reads its accounts' amounts: the stored account tree (the balances as
// booked), the tree with movement sums a command handed in, or the tree joined to a temporary query
// that sums the movements of the period (without the journals left out, within an account's subtree).

#include "value/Variant.h"

#include <QString>
#include <memory>

namespace jet {
class Database;
class Recordset;
} // namespace jet

namespace views {

class MovementSums;

struct SumSourceRequest {
    // The opening balances: the stored tree, whatever the period.
    bool opening = false;
    // The period's bounds inside the year, Empty for an open side; the journals left out ("1,4").
    value::Variant lowerBound {};
    value::Variant upperBound {};
    QString journals {};
    // Only the movements of this account's subtree are summed; "" for all.
    QString accountCode {};
    // Sums handed in, taken when they serve the period and journals; null for none.
    const MovementSums* handed = nullptr;
    // The trace's class ("SumView", ...) and the key its SQL lines take ("sql=", "temp.sql=").
    QString traceClass {};
    QString traceKey = QStringLiteral("sql");
};

struct SumSource {
    // The stored tree's name, HandedSums, or the SELECT that joins the tree to the sums.
    QString source;
    std::shared_ptr<jet::Recordset> rows;
    // The temporary query's name ("" for none); the caller closes it with the rows.
    QString tempQuery;
    // The rows carry the period's movements: the field SumOfAmount, or the handed sums.
    bool summed = false;
    bool handed = false;

    static inline const QString StoredTree = QStringLiteral("viewAccountsRecursive");
    static inline const QString HandedSums = QStringLiteral("viewAccountsRecursive with the movement sums handed in");
};

// Opens the source the request asks for on that database (a snapshot), tracing its SQL.
SumSource OpenSumSource(jet::Database& db, const SumSourceRequest& request);

} // namespace views
