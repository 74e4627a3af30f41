/*
 * Decides which payments of an import are held as possible corrections of upgraded payments, and
 * words the reason for each. paired() first records the import's duplicates by identity key.
 * consider() then logs each other payment and registers those dated up to the latest upgrade day.
 * reasons() reads the upgraded rows once, excludes those standing as duplicates, and judges each
 * considered payment.
 */
#include "suite/remitex/UpgradedPayments.h"

#include "suite/remitex/PaymentFile.h"
#include "suite/remitex/PaymentIdentity.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "value/Format.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <unordered_set>

namespace suite {

namespace {

// The fields compared, in PaymentResemblance's order.
enum Field { Sender, Receiver, Reference, Day, Amount, FieldCount };

// Every three of the five fields: two payments sharing fewer resemble each other only by the reference.
std::vector<PaymentResemblance::Mask> threeOfFive()
{
    std::vector<PaymentResemblance::Mask> masks;
    // Walks the five-bit masks 1 to 31 and keeps those with three bits set, which gives ten masks.
    for (PaymentResemblance::Mask mask = 1; mask < (1U << FieldCount); ++mask)
        if (std::popcount(mask) == 3)
            masks.push_back(mask);
    return masks;
}

struct Payment {
    std::int64_t id = 0;
    QString sender;
    QString receiver;
    QString reference;
    std::int64_t day = 0;
    value::Currency amount;

    PaymentResemblance::Payment compared() const
    {
        PaymentResemblance::Payment p;
        p.id = id;
        p.fields = {PaymentResemblance::text(sender), PaymentResemblance::text(receiver),
            PaymentResemblance::text(reference), PaymentResemblance::number(day),
            PaymentResemblance::number(amount.units()), 0};
        p.day = day;
        p.amount = amount.units();
        p.ranked = !reference.isEmpty();
        return p;
    }
    QString identity() const { return paymentIdentity(sender, receiver, reference, double(day), amount); }
    // A number of the identity, from the payment as compared: equal identities, equal numbers.
    std::uint64_t identityKey(const PaymentResemblance::Payment& p) const
    {
        const auto mix = [](std::uint64_t key, std::uint64_t field) {
            return PaymentResemblance::number(std::int64_t(key ^ field));
        };
        if (!reference.isEmpty())
            return mix(mix(0, p.fields[Sender]), p.fields[Reference]);
        return mix(mix(mix(mix(1, p.fields[Sender]), p.fields[Receiver]), p.fields[Day]), p.fields[Amount]);
    }
};

Payment paymentOf(const PaymentOrder& order)
{
    // The cast truncates the stored date to whole days, as paymentAt does with BookDate, so both
    // sides compare the same day numbers.
    return {0, order.senderKey, order.receiverKey, order.reference, std::int64_t(stored::fromDate(order.date)),
        order.amount};
}

const QString Columns = QStringLiteral(
    "SELECT ID, COALESCE(SenderKey, ''), COALESCE(ReceiverKey, ''), COALESCE(Reference, ''), BookDate, Amount "
    "FROM ImportData WHERE ");

Payment paymentAt(const SqliteStatement& row)
{
    return {row.int64(0), row.text(1), row.text(2), row.text(3), std::int64_t(row.real(4)), stored::currencyAt(row, 5)};
}

} // namespace

UpgradedPayments::UpgradedPayments(SqliteDb& db)
    : m_db(db)
    , m_upgrade(UpgradeDays::of(db))
    , m_resemblance(FieldCount, threeOfFive(), Reference)
{
}

void UpgradedPayments::paired(const PaymentOrder& order)
{
    const Payment p = paymentOf(order);
    Pair& pair = m_pairs[p.identityKey(p.compared())];
    pair.identity = p.identity();
    // Every upgraded payment of that sender and reference; without one, one of the equal ones per duplicate.
    pair.count = p.reference.isEmpty() ? pair.count + 1 : std::numeric_limits<std::size_t>::max();
}

void UpgradedPayments::consider(const PaymentOrder& order)
{
    const Payment p = paymentOf(order);
    m_days.push_back(p.day);
    // Only a payment dated on or before one of the days may be held.
    const bool candidate = m_upgrade && p.day <= m_upgrade->latest();
    // Every payment gets an entry, -1 when it is not a candidate, so m_candidates stays aligned
    // with m_days and the order of consider().
    m_candidates.push_back(candidate ? m_resemblance.addHeld(p.compared()) : -1);
}

QStringList UpgradedPayments::reasons()
{
    QStringList reasons;
    // With no candidate, every reason is empty and the database is never read.
    if (std::all_of(m_candidates.begin(), m_candidates.end(), [](int c) { return c < 0; })) {
        for (std::size_t i = 0; i < m_candidates.size(); ++i)
            reasons << QString();
        return reasons;
    }
    // One pass over the upgraded payments.
    auto rows = m_db.prepare(Columns + QStringLiteral("SentAmount IS NULL"));
    while (rows.step()) {
        const Payment p = paymentAt(rows);
        const PaymentResemblance::Payment compared = p.compared();
        m_resemblance.addUpgraded(compared);
        if (!m_pairs.isEmpty())
            if (const auto pair = m_pairs.find(p.identityKey(compared));
                pair != m_pairs.end() && p.identity() == pair->identity)
                pair->ids.push_back(p.id);
    }
    rows.reset();
    std::unordered_set<std::int64_t> excluded;
    for (Pair& pair : m_pairs) {
        std::sort(pair.ids.begin(), pair.ids.end());
        // Sorting puts the lowest IDs first, and min caps count, including the saturated one, at
        // the IDs actually found.
        excluded.insert(pair.ids.begin(), pair.ids.begin() + std::ptrdiff_t(std::min(pair.count, pair.ids.size())));
    }
    m_resemblance.finish(excluded);

    auto byId = m_db.prepare(Columns + QStringLiteral("ID = ?1"));
    for (std::size_t i = 0; i < m_candidates.size(); ++i) {
        const int candidate = m_candidates[i];
        const std::int64_t day = m_days[i];
        const bool held
            = candidate >= 0 && m_upgrade->holds(day, FieldCount, [&] { return m_resemblance.shared(candidate); });
        if (!held) {
            reasons << QString();
            continue;
        }
        const std::optional<PaymentResemblance::Match> match = m_resemblance.name(candidate);
        // When no upgraded payment resembles it, the reason cites the upgrade's last day instead.
        if (!match) {
            reasons << QStringLiteral("vom %1, nicht nach dem %2, dem letzten Tag der vor der Umstellung eingelesenen "
                                      "Zahlungen; keine von ihnen gleicht ihr")
                           .arg(UpgradeDays::text(day), UpgradeDays::text(m_upgrade->until()));
            continue;
        }
        // Reads the named payment again for its sender, receiver, amount and day, then resets the
        // statement for the next bind.
        byId.bind(1, match->id);
        byId.step();
        const Payment named = paymentAt(byId);
        byId.reset();
        reasons << QStringLiteral("gleicht der Zahlung %1 (Sender %2, Empfänger %3, %4 vom %5)")
                       .arg(named.id)
                       .arg(named.sender, named.receiver, value::Format(named.amount, QStringLiteral("#,##0.00")),
                           UpgradeDays::text(named.day));
    }
    return reasons;
}

} // namespace suite
