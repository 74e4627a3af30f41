#pragma once
// The payments a module file held before its upgrade (their Sent* values Null, see
// ModuleSchema::checkFile): the editors may have corrected them since, so an import of the same payment
// does not find them as its duplicate. The upgrade keeps the last day they carry (Setup.UpgradedUntil,
// ModuleSchema::upgradedUntil): a payment of a later import that is not a duplicate and is dated on or
// before that day may be one of them corrected, whatever its file, and is held; one dated after it is
// never held for resembling one.
//
// A held payment is told with the upgraded payment it resembles most: one of the same end-to-end
// reference (an identity, ranked above any other), else one equal to it on at least three of sender,
// receiver, reference, day and amount, the one equal on the most; of equally close ones the lowest ID
// that no held payment before it names, else the lowest ID. An upgraded payment that stands as the
// duplicate of a payment of the import resembles none: with a reference, each of that sender and
// reference; without one, of the equal ones the lowest IDs, one for each such duplicate.
//
// Cost: one pass over the upgraded payments, and only for an import that holds a payment: each is looked
// up by hashes of three of its fields (and of its reference) among those of the held payments, and only
// the ones found are read once more, by ID. Books without upgraded payments pay a read of Setup.

#include "value/Date.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace suite {

class SqliteDb;
class SqliteStatement;
struct PaymentOrder;

class UpgradedPayments {
public:
    // For an import into the payment-import database, inside the import's transaction.
    explicit UpgradedPayments(SqliteDb& db);

    // Whether a payment of that day that is not a duplicate is held.
    bool holds(const value::Date& day) const;
    // A payment of the import counted as the duplicate of an upgraded payment; before any hold().
    void paired(const PaymentOrder& order);
    // A payment of the import held.
    void hold(const PaymentOrder& order);
    // The reason of each held payment, in the order held: "gleicht der Zahlung 7 (Sender ..., Empfänger
    // ..., 2'400.00 vom 01.12.2026)", or the day of the boundary where no upgraded payment resembles it.
    QStringList reasons();

private:
    struct Payment {
        std::int64_t id = 0;
        QString sender;
        QString receiver;
        QString reference;
        std::int64_t day = 0;
        std::int64_t amount = 0; // in the currency's units
    };
    // The duplicates of the import of one identity and the upgraded payments of it.
    struct Pair {
        QString identity;
        std::size_t count = 0; // how many of those it pairs, the lowest IDs
        std::vector<std::int64_t> ids;
    };
    struct Hashes;

    static Payment paymentAt(const SqliteStatement& row);
    static Payment paymentOf(const PaymentOrder& order);

    SqliteDb& m_db;
    std::optional<std::int64_t> m_until; // the last day of the upgraded payments
    std::vector<Payment> m_held;
    QHash<quint64, int> m_keys; // of the held payments' fields: a number of its own
    QHash<quint64, Pair> m_pairs; // by the identity's key
};

} // namespace suite
