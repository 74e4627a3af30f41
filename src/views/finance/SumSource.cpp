/*
 * Picks and opens the snapshot a sum report reads its account amounts from, building the temporary
 * query that needs. An opening request goes straight to the stored account tree. Otherwise
 * handed-in sums that serve the bounds and journals are taken over the stored tree; failing that,
 * the period and left-out journals, narrowed to an account's subtree, become a grouped movement
 * query saved under a temporary name and joined to the tree. The caller must delete that query
 * along with the rows.
 */
#include "views/finance/SumSource.h"

#include "core/HandlerTrace.h"
#include "foundation/ReportHelpers.h"
#include "foundation/SqlText.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/QueryDef.h"
#include "jet/Recordset.h"
#include "views/finance/AccountSubtree.h"
#include "views/finance/MovementSums.h"

namespace views {

SumSource OpenSumSource(jet::Database& db, const SumSourceRequest& request)
{
    const auto trace = [&](const QString& text) {
        core::HandlerTrace(request.traceClass, QStringLiteral("ViewsCreate"), text);
    };
    SumSource sum;
    QString condition;
    if (!request.opening) {
        // Handed sums count only when they serve exactly these bounds and journals; the rows are
        // then the stored tree's, marked summed and handed, and no temporary query is made.
        if (request.handed && request.handed->Serves(request.lowerBound, request.upperBound, request.journals)) {
            sum.source = SumSource::HandedSums;
            sum.summed = sum.handed = true;
            sum.rows = db.QueryDefs().Item(SumSource::StoredTree)->OpenRecordset(jet::dbOpenSnapshot);
            trace(request.traceKey + QLatin1Char('=') + sum.source);
            return sum;
        }
        // When neither the period nor left-out journals add a condition, it stays empty and the
        // stored tree is read below.
        condition = foundation::SqlDatePeriod(QStringLiteral("BookEntries.Date"), request.lowerBound, request.upperBound);
        if (!request.journals.isEmpty()) {
            if (!condition.isEmpty())
                condition += QStringLiteral(" AND ");
            condition += QStringLiteral("(BookEntries.JournalID Not In (") + request.journals + QStringLiteral("))");
        }
    }
    // The subtree only narrows an existing condition: without one the stored tree is read for all
    // accounts, and an empty ID list leaves the condition as it is.
    if (!condition.isEmpty() && !request.accountCode.isEmpty()) {
        const QString ids = AccountSubtreeIds(db, request.accountCode);
        if (!ids.isEmpty())
            condition = QLatin1Char('(') + condition + QStringLiteral(") AND (Movements.AccountID In (") + ids
                + QStringLiteral("))");
    }
    if (condition.isEmpty()) {
        sum.source = SumSource::StoredTree;
        sum.rows = db.QueryDefs().Item(SumSource::StoredTree)->OpenRecordset(jet::dbOpenSnapshot);
    } else {
        const QString sql = QStringLiteral("SELECT Movements.AccountID, Sum(Movements.Amount) AS [SumOfAmount] FROM "
                                           "BookEntries INNER JOIN Movements ON BookEntries.ID = Movements.EntryID "
                                           "WHERE (")
            + condition + QStringLiteral(") GROUP BY Movements.AccountID;");
        // The sums are saved as a named query so the outer SELECT can LEFT JOIN it: every tree row
        // stays, with a null SumOfAmount where no movement matched, ordered by position then code.
        sum.tempQuery = foundation::TempQueryNameGet();
        db.CreateQueryDef(sum.tempQuery, sql);
        trace(sum.tempQuery + QLatin1Char('.') + request.traceKey + QLatin1Char('=') + sql);
        const QString& q = sum.tempQuery;
        sum.source = QStringLiteral("SELECT viewAccountsRecursive.*, ") + q + QStringLiteral(".[SumOfAmount] ")
            + QStringLiteral("FROM viewAccountsRecursive LEFT JOIN ") + q
            + QStringLiteral(" ON viewAccountsRecursive.Accounts_1.ID = ") + q + QStringLiteral(".AccountID ")
            + QStringLiteral("ORDER BY Accounts_1.Position, Accounts_1.Code;");
        sum.summed = true;
        sum.rows = db.OpenRecordset(sum.source, jet::dbOpenSnapshot);
    }
    trace(request.traceKey + QLatin1Char('=') + sum.source);
    return sum;
}

} // namespace views
