#pragma once
// The payments a module file held before its upgrade (their Sent* values Null, see
// ModuleSchema::checkFile): the editors may have corrected them since, so an import of the same payment
// does not find them as its duplicate. ImportJournal asks here, for each payment of an import that is
// not a duplicate, for the upgraded payment it may be a corrected copy of, and holds it then:
// - with an end-to-end reference: an upgraded payment of that reference, whatever its sender and receiver;
// - without one: when the file is one imported before the upgrade, known by its own evidence whatever
//   its name: other payments of it are exact repeats of upgraded payments, or upgraded payments carry
//   its message ID. Any upgraded payment without a reference of that file (of the name the repeated
//   ones were imported under, or of its message ID) is then a candidate. A file none of whose payments
//   repeats an upgraded one is new: its payments are not held for resembling one.
// Of several, the one that equals the payment on the most of sender, receiver, reference, day and amount
// is named, the lowest ID on a tie. An upgraded payment that stands as the duplicate of another payment of
// the import resembles no other: with a reference, the one of that payment's sender and reference; without
// one, the duplicate counting pairs each payment with the earliest (lowest ID) of its equals not yet paired.
//
// It costs only where it can match: whether the file holds upgraded payments with a reference, and
// upgraded payments of the imported file's message ID, is asked once per import; the candidates of a
// file known again are read once, when a payment first asks; a payment with a reference looks its
// candidates up through the schema's partial index, and only a payment held gets its text.

#include "suite/store/SqliteStatement.h"
#include "value/Currency.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace suite {

class SqliteDb;
struct PaymentOrder;

class UpgradedPayments {
public:
    // For an import of a file of that message ID, inside the import's transaction.
    UpgradedPayments(SqliteDb& db, const QString& messageId);

    // The payment of the import counted as the duplicate of an earlier one; `upgradedFile` is the name of
    // the file of the upgraded payment it repeats exactly, or Null when it repeats none.
    void paired(const PaymentOrder& order, const QString& upgradedFile);
    // "gleicht der Zahlung 7 (Sender ..., Empfänger ..., 2'400.00 vom 01.12.2026)": the upgraded payment
    // that the order, not a duplicate, may be a corrected copy of; "" when there is none.
    QString resembled(const PaymentOrder& order);

private:
    struct Candidate {
        std::int64_t id = 0;
        QString sender;
        QString receiver;
        QString reference;
        double day = 0;
        value::Currency amount;
    };

    bool isPaired(const Candidate& candidate);
    const std::vector<Candidate>& ofFile();
    SqliteStatement& statement(std::optional<SqliteStatement>& held, const QString& sql);

    SqliteDb& m_db;
    QString m_messageId;
    bool m_withReference = false; // upgraded payments with an end-to-end reference
    bool m_ofMessage = false; // upgraded payments of the imported file's message ID
    QSet<QString> m_knownFiles; // the names the upgraded payments repeated by the import were imported under
    QSet<QString> m_pairedReferences; // the identities of the import's duplicates with a reference
    QHash<QString, int> m_pairedCounts; // how many of the import's duplicates without one have each identity
    QHash<std::int64_t, bool> m_paired; // whether an upgraded payment stands as such a duplicate
    std::optional<std::vector<Candidate>> m_ofFile; // the file's upgraded payments without a reference
    std::optional<SqliteStatement> m_byReference;
    std::optional<SqliteStatement> m_equals;
};

} // namespace suite
