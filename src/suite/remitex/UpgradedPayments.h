#pragma once
// The payments a module file held before its upgrade (their Sent* values Null, see
// ModuleSchema::checkFile): the editors may have corrected them since, so an import of the same payment
// does not find them as its duplicate. ImportJournal asks here, for each payment of an import that is
// not a duplicate, for the upgraded payment it may be a corrected copy of, and holds it then:
// - with an end-to-end reference: an upgraded payment of that reference, whatever its sender and receiver;
// - without one: an upgraded payment without a reference, from a file of the same name, that equals it
//   on at least three of sender, receiver, day and amount.
// Of several, the one that equals the payment on the most of sender, receiver, reference, day and amount
// is named, the lowest ID on a tie. An upgraded payment that stands as the duplicate of another payment of
// the import resembles no other: with a reference, the one of that payment's sender and reference; without
// one, the duplicate counting pairs each payment with the earliest (lowest ID) of its equals not yet paired.
//
// It costs only where it can match: whether the file holds upgraded payments with a reference, and
// upgraded payments without one from a file of the imported file's name, is asked once per import; only
// then does a payment look its candidates up, through the schema's partial indexes where the file has
// them, and only a payment held gets its text.

#include "suite/store/SqliteStatement.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <cstdint>
#include <optional>

namespace suite {

class SqliteDb;
struct PaymentOrder;

class UpgradedPayments {
public:
    // For an import of the file of that name, inside the import's transaction.
    UpgradedPayments(SqliteDb& db, const QString& fileName);

    // The payment of the import counted as the duplicate of an earlier one.
    void paired(const PaymentOrder& order);
    // "gleicht der Zahlung 7 (Sender ..., Empfänger ..., 2'400.00 vom 01.12.2026)": the upgraded payment
    // that the order, not a duplicate, may be a corrected copy of; "" when there is none.
    QString resembled(const PaymentOrder& order);

private:
    struct Candidate;

    bool isPaired(const Candidate& candidate);
    SqliteStatement& statement(std::optional<SqliteStatement>& held, const QString& sql);

    SqliteDb& m_db;
    QString m_fileName;
    bool m_withReference = false; // upgraded payments with an end-to-end reference
    bool m_ofFile = false; // upgraded payments without one from a file of the imported file's name
    QSet<QString> m_pairedReferences; // the identities of the import's duplicates with a reference
    QHash<QString, int> m_pairedCounts; // how many of the import's duplicates without one have each identity
    QHash<std::int64_t, int> m_ranks; // an upgraded payment's place among its equals
    std::optional<SqliteStatement> m_byReference;
    std::optional<SqliteStatement> m_byFile;
    std::optional<SqliteStatement> m_equals;
};

} // namespace suite
