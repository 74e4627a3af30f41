#include "suite/schema/PaymentResemblance.h"

#include <QHashFunctions>

#include <algorithm>
#include <bit>
#include <tuple>

namespace suite {

namespace {

std::uint64_t mixed(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

std::int64_t distance(std::int64_t a, std::int64_t b)
{
    return a < b ? b - a : a - b;
}

} // namespace

// A run of entries equal in key, day and amount: the candidates of one distance from a held payment.
struct PaymentResemblance::Candidate {
    std::int64_t dayDistance;
    std::int64_t amountDistance;
    bool named; // every entry of the run is named already
    std::int64_t id;
    int shared;

    auto rank() const { return std::tie(dayDistance, amountDistance, named, id); }
};

std::uint64_t PaymentResemblance::text(const QString& value)
{
    return mixed(qHash(value, 0x51ed27) ^ 0x1);
}

std::uint64_t PaymentResemblance::number(std::int64_t value)
{
    return mixed(std::uint64_t(value) ^ 0x2545f4914f6cdd1dULL);
}

std::uint64_t PaymentResemblance::null()
{
    return 0x9e3779b97f4a7c15ULL;
}

PaymentResemblance::PaymentResemblance(int fieldCount, std::vector<Mask> eligible, int rankedField)
    : m_fieldCount(fieldCount)
    , m_rankedField(rankedField)
{
    const Mask full = (Mask(1) << fieldCount) - 1;
    const auto containsEligible = [&eligible](Mask mask) {
        return std::any_of(eligible.begin(), eligible.end(), [mask](Mask e) { return (mask & e) == e; });
    };
    const Mask ranked = rankedField < 0 ? 0 : Mask(1) << rankedField;
    for (Mask mask = 1; mask <= full; ++mask) {
        const bool unranked = containsEligible(mask);
        if (unranked)
            m_unranked.push_back(mask);
        if (unranked || (ranked != 0 && (mask & ranked) != 0)) {
            m_ranked.push_back(mask);
            m_all.push_back(mask);
        }
    }
    // The least masks a payment is eligible by (the ranked field alone last), and for each mask those it
    // contains.
    m_least = eligible;
    m_eligibleBits = (std::uint32_t(1) << eligible.size()) - 1;
    if (ranked != 0)
        m_least.push_back(ranked);
    for (const Mask mask : m_all) {
        std::uint32_t contained = 0;
        for (std::size_t i = 0; i < m_least.size(); ++i)
            if ((mask & m_least[i]) == m_least[i])
                contained |= std::uint32_t(1) << i;
        m_leastIn.push_back(contained);
    }
    const auto byFields = [](Mask a, Mask b) {
        return std::popcount(a) > std::popcount(b) || (std::popcount(a) == std::popcount(b) && a < b);
    };
    std::sort(m_unranked.begin(), m_unranked.end(), byFields);
    std::sort(m_ranked.begin(), m_ranked.end(), [&](Mask a, Mask b) {
        const bool aRanked = (a & ranked) != 0;
        const bool bRanked = (b & ranked) != 0;
        return aRanked != bRanked ? aRanked : byFields(a, b);
    });
}

PaymentResemblance::Parts PaymentResemblance::partsOf(const Payment& payment) const
{
    Parts parts;
    // Of one sign only: the sign is part of every key.
    parts.sign = payment.amount < 0 ? 0x8000000000000000ULL : 0;
    for (int f = 0; f < m_fieldCount; ++f)
        parts.fields[std::size_t(f)] = mixed(payment.fields[std::size_t(f)] + std::uint64_t(f + 1) * 0x9e3779b97f4a7c15ULL);
    return parts;
}

std::uint64_t PaymentResemblance::keyOf(const Parts& parts, Mask mask) const
{
    std::uint64_t sum = mixed(mask ^ parts.sign);
    for (int f = 0; f < m_fieldCount; ++f)
        if (mask & (Mask(1) << f))
            sum += parts.fields[std::size_t(f)];
    return mixed(sum);
}

const std::vector<PaymentResemblance::Mask>& PaymentResemblance::masksOf(const Payment& held) const
{
    return held.ranked && m_rankedField >= 0 ? m_ranked : m_unranked;
}

int PaymentResemblance::addHeld(const Payment& payment)
{
    m_held.push_back(payment);
    m_heldParts.push_back(partsOf(payment));
    for (const Mask mask : masksOf(payment))
        m_heldKeys.push_back(keyOf(m_heldParts.back(), mask));
    return int(m_held.size() - 1);
}

// The keys of the held payments in a table of open addressing: the keys are mixed already, and a pass
// over many upgraded payments looks up each of them a few times.
void PaymentResemblance::buildHeldTable()
{
    std::size_t size = 16;
    while (size < m_heldKeys.size() + m_heldKeys.size() / 2)
        size *= 2;
    m_heldTable.assign(size, 0);
    for (const std::uint64_t key : m_heldKeys) {
        const std::uint64_t stored = key == 0 ? 1 : key; // 0 marks a free slot
        for (std::size_t at = stored & (size - 1);; at = (at + 1) & (size - 1)) {
            if (m_heldTable[at] == stored)
                break;
            if (m_heldTable[at] == 0) {
                m_heldTable[at] = stored;
                break;
            }
        }
    }
    m_heldKeys = {};
}

bool PaymentResemblance::isHeldKey(std::uint64_t key) const
{
    const std::uint64_t stored = key == 0 ? 1 : key;
    const std::size_t mask = m_heldTable.size() - 1;
    for (std::size_t at = stored & mask;; at = (at + 1) & mask) {
        if (m_heldTable[at] == stored)
            return true;
        if (m_heldTable[at] == 0)
            return false;
    }
}

void PaymentResemblance::addUpgraded(const Payment& payment)
{
    if (m_heldTable.empty()) {
        if (m_heldKeys.empty())
            return;
        buildHeldTable();
    }
    const Parts parts = partsOf(payment);
    // A payment shares a mask with a held one only where it shares each eligible mask within it with a
    // held one (every held payment is kept under those), or, for a mask without one, the ranked field:
    // those are looked up first, and most upgraded payments share none.
    std::uint32_t shared = 0;
    for (std::size_t i = 0; i < m_least.size(); ++i)
        if (isHeldKey(keyOf(parts, m_least[i])))
            shared |= std::uint32_t(1) << i;
    if (shared == 0)
        return;
    const std::uint32_t rankedBit = ~m_eligibleBits & (std::uint32_t(1) << (m_least.size() - 1));
    for (std::size_t i = 0; i < m_all.size(); ++i)
        if (const std::uint32_t within = m_leastIn[i] & m_eligibleBits;
            within != 0 ? (within & ~shared) == 0 : (shared & rankedBit) != 0)
            if (const std::uint64_t key = keyOf(parts, m_all[i]); isHeldKey(key))
                m_entries.push_back({key, payment.day, payment.amount, payment.id});
}

void PaymentResemblance::finish(const std::unordered_set<std::int64_t>& excluded)
{
    if (!excluded.empty())
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                            [&excluded](const Entry& e) { return excluded.count(e.id) != 0; }),
            m_entries.end());
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.key, a.day, a.amount, a.id) < std::tie(b.key, b.day, b.amount, b.id);
    });
    m_nextFree.resize(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_nextFree[i] = i;
    m_heldKeys = {};
    m_heldTable = {};
}

int PaymentResemblance::shared(int held) const
{
    const Payment& payment = m_held[std::size_t(held)];
    int most = 0;
    for (const Mask mask : masksOf(payment)) {
        const int fields = std::popcount(mask);
        if (fields <= most)
            continue;
        const std::uint64_t key = keyOf(m_heldParts[std::size_t(held)], mask);
        const auto found = std::lower_bound(m_entries.begin(), m_entries.end(), key,
            [](const Entry& e, std::uint64_t k) { return e.key < k; });
        if (found != m_entries.end() && found->key == key)
            most = fields;
    }
    return most;
}

std::size_t PaymentResemblance::firstFree(std::size_t begin, std::size_t end)
{
    // The pointers of an equal run stay inside it: it is always asked from its start to its end.
    std::size_t at = begin;
    while (at < end && m_named.count(m_entries[at].id) != 0)
        at = std::max(at + 1, m_nextFree[at]);
    for (std::size_t k = begin; k < at && k < end;) {
        const std::size_t next = std::max(k + 1, m_nextFree[k]);
        m_nextFree[k] = at;
        k = next;
    }
    return at;
}

// Of entries sorted by `value`, the values nearest to `target`: the one at or after it, the one before
// it, or both where they are as near.
template <typename Iterator>
std::vector<std::int64_t> PaymentResemblance::nearestValues(
    Iterator first, Iterator last, std::int64_t target, std::int64_t Entry::*value)
{
    const auto atOrAfter = std::lower_bound(
        first, last, target, [value](const Entry& e, std::int64_t t) { return e.*value < t; });
    std::vector<std::int64_t> nearest;
    if (atOrAfter != last)
        nearest.push_back((*atOrAfter).*value);
    if (atOrAfter != first) {
        const std::int64_t before = (*std::prev(atOrAfter)).*value;
        if (nearest.empty() || distance(before, target) < distance(nearest.front(), target))
            nearest = {before};
        else if (distance(before, target) == distance(nearest.front(), target))
            nearest.push_back(before);
    }
    return nearest;
}

std::optional<PaymentResemblance::Candidate> PaymentResemblance::nearest(int index, Mask mask)
{
    const Payment& held = m_held[std::size_t(index)];
    const std::uint64_t key = keyOf(m_heldParts[std::size_t(index)], mask);
    const auto [first, last] = std::equal_range(m_entries.begin(), m_entries.end(), Entry {key, 0, 0, 0},
        [](const Entry& a, const Entry& b) { return a.key < b.key; });
    if (first == last)
        return std::nullopt;
    // The nearest days on either side, then in each the nearest amounts on either side.
    std::optional<Candidate> best;
    for (const std::int64_t day : nearestValues(first, last, held.day, &Entry::day)) {
        const auto [runFirst, runLast] = std::equal_range(first, last, Entry {key, day, 0, 0},
            [](const Entry& a, const Entry& b) { return a.day < b.day; });
        for (const std::int64_t amount : nearestValues(runFirst, runLast, held.amount, &Entry::amount)) {
            const auto [equalFirst, equalLast] = std::equal_range(runFirst, runLast, Entry {key, day, amount, 0},
                [](const Entry& a, const Entry& b) { return a.amount < b.amount; });
            const auto begin = std::size_t(equalFirst - m_entries.begin());
            const auto end = std::size_t(equalLast - m_entries.begin());
            const std::size_t free = firstFree(begin, end);
            const Candidate candidate {distance(day, held.day), distance(amount, held.amount), free == end,
                m_entries[free == end ? begin : free].id, std::popcount(mask)};
            if (!best || candidate.rank() < best->rank())
                best = candidate;
        }
    }
    return best;
}

std::optional<PaymentResemblance::Match> PaymentResemblance::name(int held)
{
    const Payment& payment = m_held[std::size_t(held)];
    const std::vector<Mask>& masks = masksOf(payment);
    const Mask ranked = payment.ranked && m_rankedField >= 0 ? Mask(1) << m_rankedField : 0;
    // The masks in levels of the same fields shared (the ranked field first): the first level with a
    // candidate holds the closest, each sharing exactly its mask's fields (one sharing more would be
    // found in a level before).
    for (std::size_t level = 0; level < masks.size();) {
        const auto levelOf = [&](Mask m) { return std::pair((m & ranked) != 0, std::popcount(m)); };
        std::size_t end = level;
        std::optional<Candidate> best;
        for (; end < masks.size() && levelOf(masks[end]) == levelOf(masks[level]); ++end)
            if (const std::optional<Candidate> c = nearest(held, masks[end]); c && (!best || c->rank() < best->rank()))
                best = c;
        if (best) {
            m_named.insert(best->id);
            return Match {best->id, best->shared};
        }
        level = end;
    }
    return std::nullopt;
}

} // namespace suite
