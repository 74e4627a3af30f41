#pragma once
// The payments a module file held before its upgrade (their Sent* values Null, see
// ModuleSchema::checkFile): the editors may have corrected them since, so an import of the same payment
// does not find them as its duplicate. The upgrade kept two days (UpgradeBoundary): the last day they
// carry (ModuleSchema::upgradedUntil) and the day it ran (ModuleSchema::upgradedOn).
//
// A payment of a later import that is not a duplicate is held when it may be one of them corrected,
// whatever its file: when it is dated on or before the last day, or on or before the day of the upgrade
// and equal to one of them in all of sender, receiver, end-to-end reference, day and amount but one.
// Each held payment is told with the upgraded payment it resembles most (PaymentResemblance: one of the
// same reference first, else one equal to it in at least three of those fields; the most fields, the
// nearest day and amount, one no held payment before it names, the lowest ID), or the last day where
// none does. An upgraded payment that stands as the duplicate of a payment of the import resembles
// none: with a reference, each of that sender and reference; without one, of the equal ones the lowest
// IDs, one for each such duplicate.
//
// Cost: one pass over the upgraded payments, and only for an import with a payment dated on or before
// the later of the two days; linear in the payments. Books without upgraded payments pay a read of Setup.

#include "suite/schema/PaymentResemblance.h"
#include "suite/schema/UpgradeDays.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace suite {

class SqliteDb;
struct PaymentOrder;

class UpgradedPayments {
public:
    // For an import into the payment-import database, inside the import's transaction.
    explicit UpgradedPayments(SqliteDb& db);

    // A payment of the import counted as the duplicate of an upgraded payment; before any consider().
    void paired(const PaymentOrder& order);
    // Each payment of the import that is not a duplicate, in the order of the file.
    void consider(const PaymentOrder& order);
    // After the last: why each payment considered, in that order, is held, "" for one that is not:
    // "gleicht der Zahlung 7 (Sender ..., Empfänger ..., 2'400.00 vom 01.12.2026)", or the last day of the
    // upgraded payments where none resembles it.
    QStringList reasons();

private:
    // The duplicates of the import of one identity (PaymentIdentity) and the upgraded payments of it.
    struct Pair {
        QString identity;
        std::size_t count = 0; // how many of those it takes, the lowest IDs
        std::vector<std::int64_t> ids;
    };

    SqliteDb& m_db;
    std::optional<UpgradeDays> m_upgrade;
    PaymentResemblance m_resemblance;
    std::vector<std::int64_t> m_days; // of each payment considered
    std::vector<int> m_candidates; // its index in m_resemblance; -1 when dated after both days
    QHash<std::uint64_t, Pair> m_pairs; // by the identity's key
};

} // namespace suite
