#pragma once
// Which payment from before a module file's upgrade (ModuleSchema::checkFile) each payment of a run or
// an import resembles: the ESR hold (EsrHold) and the pain.001 import (UpgradedPayments) ask it the
// same way.
//
// A payment is a few fields compared for equality (hashes of their values: ESR key, invoice number,
// account, amount, payment and credit date; pain.001 sender, receiver, reference, day and amount), its
// day and its amount. Two payments resemble each other when they are of one sign (a reversal is no
// copy of a payment) and share all the fields of at least one of the eligible masks, or the ranked
// field alone (the end-to-end reference) where the held payment has one. Of those an upgraded payment
// resembles, a held one is named with the one that shares the most fields with it, one sharing the
// ranked field first; ties go to the nearest day, then the nearest amount, then one that no payment
// named before it names, then the lowest ID: two held copies of two equal upgraded payments name one
// each.
//
// Cost: linear in the payments. The held payments come first; each upgraded payment is then kept only
// under the masks it shares with a held one (a hash lookup each, the least masks first, so that one
// that shares none costs a lookup per eligible mask), and each held payment finds its
// candidates by binary search over those, mask by mask, the nearest by day and amount, and skips
// the named ones by pointers that only move on. Nothing compares a held payment with every upgraded
// payment it resembles.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

namespace suite {

class PaymentResemblance {
public:
    static constexpr int MaxFields = 6;
    using Mask = unsigned; // bit f: field f

    struct Payment {
        std::int64_t id = 0; // of an upgraded payment; a held one's is not read
        std::array<std::uint64_t, MaxFields> fields {}; // the hash of each field's value (text, number, Null)
        std::int64_t day = 0; // whole days
        std::int64_t amount = 0; // in the currency's units; its sign must match
        bool ranked = false; // a held payment whose ranked field is set
    };

    // The hash of a field's value: equal values, equal hashes; Null equals only Null.
    static std::uint64_t text(const QString& value);
    static std::uint64_t number(std::int64_t value);
    static std::uint64_t null();

    // `fieldCount` fields are compared; `eligible` are the masks at least one of which two payments must
    // share; `rankedField` (-1: none) the field that ranks first and makes a held payment that has it
    // eligible alone.
    PaymentResemblance(int fieldCount, std::vector<Mask> eligible, int rankedField = -1);

    // First every payment that may be held, in the order they are told; the index of each.
    int addHeld(const Payment& payment);
    // Then each upgraded payment, in one pass over them.
    void addUpgraded(const Payment& payment);
    // After the last upgraded payment: those of the `excluded` IDs resemble none (they stand as the
    // duplicates of payments of the import).
    void finish(const std::unordered_set<std::int64_t>& excluded = {});

    // The most fields the held payment shares with an upgraded payment it resembles; 0 for none.
    int shared(int held) const;
    struct Match {
        std::int64_t id = 0;
        int shared = 0;
    };
    // The upgraded payment the held one is named with, asked in the order the held payments are told
    // (a payment named is taken for those after it); none when it resembles none.
    std::optional<Match> name(int held);

private:
    struct Entry {
        std::uint64_t key; // the mask and the values of its fields
        std::int64_t day;
        std::int64_t amount;
        std::int64_t id;
    };
    struct Candidate;
    // The fields of a payment mixed once, so that each mask's key is a sum.
    struct Parts {
        std::uint64_t sign = 0;
        std::array<std::uint64_t, MaxFields> fields {};
    };

    Parts partsOf(const Payment& payment) const;
    std::uint64_t keyOf(const Parts& parts, Mask mask) const;
    // The masks that make the held payment eligible, most telling first (see the header).
    const std::vector<Mask>& masksOf(const Payment& held) const;
    std::optional<Candidate> nearest(int held, Mask mask);
    template <typename Iterator>
    static std::vector<std::int64_t> nearestValues(
        Iterator first, Iterator last, std::int64_t target, std::int64_t Entry::*value);
    std::size_t firstFree(std::size_t begin, std::size_t end);
    void buildHeldTable();
    bool isHeldKey(std::uint64_t key) const;

    int m_fieldCount;
    int m_rankedField;
    std::vector<Mask> m_unranked; // every mask containing an eligible one, most fields first
    std::vector<Mask> m_ranked; // for a held payment with the ranked field: those with it first
    std::vector<Mask> m_all; // the masks an upgraded payment is kept under
    std::vector<Mask> m_least; // the eligible masks, and the ranked field alone
    std::vector<std::uint32_t> m_leastIn; // for each of m_all, the least masks it contains (bits)
    std::uint32_t m_eligibleBits = 0; // the bits of the eligible masks among those
    std::vector<Payment> m_held;
    std::vector<Parts> m_heldParts;
    std::vector<std::uint64_t> m_heldKeys; // of every held payment under each of its masks, until
    std::vector<std::uint64_t> m_heldTable; // the first upgraded payment puts them in a table for lookups
    std::vector<Entry> m_entries; // sorted by key, day, amount and ID once finished
    std::vector<std::size_t> m_nextFree; // skip pointers over the named entries of an equal run
    std::unordered_set<std::int64_t> m_named;
};

} // namespace suite
