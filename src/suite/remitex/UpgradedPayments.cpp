#include "suite/remitex/UpgradedPayments.h"

#include "suite/remitex/PaymentFile.h"
#include "suite/remitex/PaymentIdentity.h"
#include "suite/schema/ModuleSchema.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "value/DayText.h"
#include "value/Format.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <bit>
#include <limits>

namespace suite {

namespace {

// The fields compared, as bits of a mask.
enum Field : unsigned { Sender = 1, Receiver = 2, Reference = 4, Day = 8, Amount = 16, Paired = 32 };

// The keys an upgraded payment resembling a held one shares with it: three of the fields, or the
// reference alone (the identity: a held payment with a reference only).
const std::vector<unsigned> Masks = [] {
    std::vector<unsigned> masks;
    for (unsigned mask = 1; mask < 32; ++mask)
        if (std::popcount(mask) == 3)
            masks.push_back(mask);
    return masks;
}();
// The identities of duplicates (PaymentIdentity), apart from the keys of held payments.
constexpr unsigned PairedWithReference = Paired | Sender | Reference;
constexpr unsigned PairedWithout = Paired | Sender | Receiver | Reference | Day | Amount;

const QString Columns = QStringLiteral(
    "SELECT ID, COALESCE(SenderKey, ''), COALESCE(ReceiverKey, ''), COALESCE(Reference, ''), BookDate, Amount "
    "FROM ImportData WHERE ");

quint64 mixed(quint64 x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

QString dayText(std::int64_t day)
{
    return value::dayText(value::Date(double(day)));
}

} // namespace

struct UpgradedPayments::Hashes {
    std::array<quint64, 5> fields {};

    explicit Hashes(const Payment& p)
        : fields {qHash(p.sender, 1), qHash(p.receiver, 2), qHash(p.reference, 3), qHash(p.day, 4), qHash(p.amount, 5)}
    {
    }
    quint64 key(unsigned mask) const
    {
        quint64 key = mixed(mask);
        for (unsigned f = 0; f < fields.size(); ++f)
            if (mask & (1U << f))
                key = mixed(key ^ fields[f]);
        return key;
    }
};

UpgradedPayments::UpgradedPayments(SqliteDb& db)
    : m_db(db)
{
    if (const std::optional<double> until = ModuleSchema::upgradedUntil(db))
        m_until = std::int64_t(*until);
}

bool UpgradedPayments::holds(const value::Date& day) const
{
    return m_until && std::int64_t(stored::fromDate(day)) <= *m_until;
}

UpgradedPayments::Payment UpgradedPayments::paymentAt(const SqliteStatement& row)
{
    return {row.int64(0), row.text(1), row.text(2), row.text(3), std::int64_t(row.real(4)),
        stored::currencyAt(row, 5).units()};
}

UpgradedPayments::Payment UpgradedPayments::paymentOf(const PaymentOrder& order)
{
    return {0, order.senderKey, order.receiverKey, order.reference, std::int64_t(stored::fromDate(order.date)),
        order.amount.units()};
}

void UpgradedPayments::paired(const PaymentOrder& order)
{
    const Payment p = paymentOf(order);
    const bool referenced = !p.reference.isEmpty();
    Pair& pair = m_pairs[Hashes(p).key(referenced ? PairedWithReference : PairedWithout)];
    pair.identity = paymentIdentity(p.sender, p.receiver, p.reference, double(p.day), order.amount);
    // Every upgraded payment of that sender and reference; without one, one of the equal ones per duplicate.
    pair.count = referenced ? std::numeric_limits<std::size_t>::max() : pair.count + 1;
}

void UpgradedPayments::hold(const PaymentOrder& order)
{
    const Payment& p = m_held.emplace_back(paymentOf(order));
    const Hashes hashes(p);
    const auto add = [this](quint64 key) {
        if (!m_keys.contains(key))
            m_keys.insert(key, int(m_keys.size()));
    };
    for (const unsigned mask : Masks)
        add(hashes.key(mask));
    if (!p.reference.isEmpty())
        add(hashes.key(Reference));
}

QStringList UpgradedPayments::reasons()
{
    QStringList reasons;
    if (m_held.empty())
        return reasons;
    // One pass over the upgraded payments: the IDs of those sharing a key with a held payment, by the key.
    std::vector<std::pair<int, std::int64_t>> hits;
    auto rows = m_db.prepare(Columns + QStringLiteral("SentAmount IS NULL"));
    while (rows.step()) {
        const Payment p = paymentAt(rows);
        const Hashes hashes(p);
        const auto look = [&](unsigned mask) {
            if (const auto found = m_keys.constFind(hashes.key(mask)); found != m_keys.constEnd())
                hits.emplace_back(*found, p.id);
        };
        for (const unsigned mask : Masks)
            look(mask);
        if (!p.reference.isEmpty())
            look(Reference);
        if (!m_pairs.isEmpty())
            if (const auto pair = m_pairs.find(hashes.key(p.reference.isEmpty() ? PairedWithout : PairedWithReference));
                pair != m_pairs.end())
                pair->ids.push_back(p.id);
    }
    rows.reset();
    std::sort(hits.begin(), hits.end());

    // Those upgraded payments, read again by ID.
    QHash<std::int64_t, Payment> kept;
    auto byId = m_db.prepare(Columns + QStringLiteral("ID = ?1"));
    const auto read = [&](std::int64_t id) {
        if (kept.contains(id))
            return;
        byId.bind(1, id);
        if (byId.step())
            kept.insert(id, paymentAt(byId));
        byId.reset();
    };
    for (const auto& hit : hits)
        read(hit.second);
    const auto identity = [](const Payment& p) {
        return paymentIdentity(p.sender, p.receiver, p.reference, double(p.day), value::Currency::fromUnits(p.amount));
    };
    QSet<std::int64_t> pairedIds;
    for (Pair& pair : m_pairs) {
        std::sort(pair.ids.begin(), pair.ids.end());
        std::size_t taken = 0;
        for (const std::int64_t id : pair.ids) {
            read(id);
            if (taken < pair.count && identity(kept[id]) == pair.identity) {
                pairedIds.insert(id);
                ++taken;
            }
        }
    }

    QSet<std::int64_t> named;
    for (std::size_t i = 0; i < m_held.size(); ++i) {
        const Payment& held = m_held[i];
        std::vector<std::int64_t> ids;
        const Hashes hashes(held);
        const auto gather = [&](unsigned mask) {
            const int key = m_keys.value(hashes.key(mask));
            for (auto at = std::lower_bound(hits.begin(), hits.end(), std::pair(key, std::int64_t(0)));
                 at != hits.end() && at->first == key; ++at)
                ids.push_back(at->second);
        };
        for (const unsigned mask : Masks)
            gather(mask);
        if (!held.reference.isEmpty())
            gather(Reference);
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        const Payment* best = nullptr;
        int bestRank = 0;
        bool bestFree = false;
        for (const std::int64_t id : ids) {
            if (pairedIds.contains(id))
                continue;
            const Payment& c = kept[id];
            const bool sameReference = !held.reference.isEmpty() && c.reference == held.reference;
            const int fields = int(c.sender == held.sender) + int(c.receiver == held.receiver)
                + int(c.reference == held.reference) + int(c.day == held.day) + int(c.amount == held.amount);
            if (!sameReference && fields < 3)
                continue;
            const int rank = (sameReference ? 8 : 0) + fields;
            const bool free = !named.contains(id);
            if (rank > bestRank || (rank == bestRank && free && !bestFree)) {
                best = &c;
                bestRank = rank;
                bestFree = free;
            }
        }
        if (best) {
            named.insert(best->id);
            reasons << QStringLiteral("gleicht der Zahlung %1 (Sender %2, Empfänger %3, %4 vom %5)")
                           .arg(best->id)
                           .arg(best->sender, best->receiver,
                               value::Format(value::Currency::fromUnits(best->amount), QStringLiteral("#,##0.00")),
                               dayText(best->day));
        } else {
            reasons << QStringLiteral("vom %1, nicht nach dem %2, dem letzten Tag der vor der Umstellung eingelesenen "
                                      "Zahlungen; keine von ihnen gleicht ihr")
                           .arg(dayText(held.day), dayText(*m_until));
        }
    }
    return reasons;
}

} // namespace suite
