// Which upgraded payment a held one is named with: the most fields shared (the ranked field first),
// then the nearest day and amount, then one not named before, then the lowest ID; never one of the
// other sign or an excluded one; and how many fields it shares at most.

#include "suite/schema/PaymentResemblance.h"

#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>

namespace {

using suite::PaymentResemblance;
using Payment = PaymentResemblance::Payment;

// Five fields as a pain.001 payment has them: sender, receiver, reference, day, amount.
enum Field { Sender, Receiver, Reference, Day, Amount };

Payment payment(std::int64_t id, const char* sender, const char* receiver, const char* reference, std::int64_t day,
    std::int64_t amount)
{
    Payment p;
    p.id = id;
    p.fields = {PaymentResemblance::text(sender), PaymentResemblance::text(receiver),
        PaymentResemblance::text(reference), PaymentResemblance::number(day), PaymentResemblance::number(amount), 0};
    p.day = day;
    p.amount = amount;
    p.ranked = *reference != '\0';
    return p;
}

// Every mask of three of the five fields.
std::vector<PaymentResemblance::Mask> threeOfFive()
{
    std::vector<PaymentResemblance::Mask> masks;
    for (PaymentResemblance::Mask m = 1; m < 32; ++m)
        if (std::popcount(m) == 3)
            masks.push_back(m);
    return masks;
}

// The IDs the held payments are named with, in their order (0: none), after the upgraded ones.
std::vector<std::int64_t> named(std::initializer_list<Payment> held, std::initializer_list<Payment> upgraded,
    const std::unordered_set<std::int64_t>& excluded = {})
{
    PaymentResemblance resemblance(5, threeOfFive(), Reference);
    for (const Payment& p : held)
        resemblance.addHeld(p);
    for (const Payment& p : upgraded)
        resemblance.addUpgraded(p);
    resemblance.finish(excluded);
    std::vector<std::int64_t> ids;
    for (int i = 0; i < int(held.size()); ++i) {
        const auto match = resemblance.name(i);
        ids.push_back(match ? match->id : 0);
    }
    return ids;
}

TEST(PaymentResemblance, AHeldPaymentIsNamedWithTheClosestUpgradedOne)
{
    const Payment held = payment(0, "S", "R", "", 100, 5000);
    const struct {
        const char* what;
        std::vector<Payment> upgraded;
        std::int64_t expected;
    } cases[] = {
        {"four fields over three", {payment(1, "S", "R", "", 101, 9000), payment(2, "S", "R", "", 100, 9000)}, 2},
        {"two fields are not enough", {payment(1, "S", "X", "", 101, 9000)}, 0},
        {"the nearest day, either side", {payment(1, "S", "R", "", 90, 1), payment(2, "S", "R", "", 103, 1),
                                             payment(3, "S", "R", "", 98, 1)}, 3},
        {"equally near days: the nearest amount", {payment(1, "S", "R", "", 98, 4000), payment(2, "S", "R", "", 102, 4500)}, 2},
        {"equal days and amounts: the lowest ID", {payment(7, "S", "R", "", 101, 4000), payment(4, "S", "R", "", 101, 4000)}, 4},
        {"never one of the other sign", {payment(1, "S", "R", "", 100, -5000)}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PaymentResemblance resemblance(5, threeOfFive(), Reference);
        resemblance.addHeld(held);
        for (const Payment& p : c.upgraded)
            resemblance.addUpgraded(p);
        resemblance.finish();
        const auto match = resemblance.name(0);
        EXPECT_EQ(match ? match->id : 0, c.expected);
    }
}

TEST(PaymentResemblance, TheEndToEndReferenceRanksFirstAndNamesAlone)
{
    // The same reference outranks four shared fields, and names where nothing else would.
    EXPECT_EQ(named({payment(0, "S", "R", "E2E-1", 100, 5000)},
                  {payment(1, "S", "R", "", 100, 5000), payment(2, "X", "Y", "E2E-1", 50, 1)}),
        std::vector<std::int64_t>({2}));
    // A held payment without one is not named by an upgraded one without one for that alone.
    EXPECT_EQ(named({payment(0, "A", "B", "", 100, 5000)}, {payment(1, "X", "Y", "", 50, 1)}),
        std::vector<std::int64_t>({0}));
}

TEST(PaymentResemblance, HeldCopiesOfEqualPaymentsNameOneEachAndExcludedOnesNone)
{
    const Payment copy = payment(0, "S", "R", "", 100, 5000);
    EXPECT_EQ(named({copy, copy, copy}, {payment(3, "S", "R", "", 100, 5000), payment(5, "S", "R", "", 100, 5000)}),
        std::vector<std::int64_t>({3, 5, 3}));
    // A named one nearer in amount stays the choice over a free one farther.
    EXPECT_EQ(named({copy, copy}, {payment(3, "S", "R", "", 100, 5001), payment(5, "S", "R", "", 100, 5100)}),
        std::vector<std::int64_t>({3, 3}));
    EXPECT_EQ(named({copy}, {payment(3, "S", "R", "", 100, 5000), payment(5, "S", "R", "", 100, 5000)}, {3}),
        std::vector<std::int64_t>({5}));
}

// Thirty payments of one day to one receiver, each of its own amount: each is named with the upgraded
// payment nearest in amount, not all with the lowest ID.
TEST(PaymentResemblance, PaymentsOfOneDayAreEachNamedWithTheNearestAmount)
{
    PaymentResemblance resemblance(5, threeOfFive(), Reference);
    for (int i = 0; i < 30; ++i)
        resemblance.addHeld(payment(0, "S", "R", "", 100, 1000 * (i + 1) + 7));
    for (int i = 0; i < 30; ++i)
        resemblance.addUpgraded(payment(100 + i, "S", "R", "", 100, 1000 * (i + 1)));
    resemblance.finish();
    for (int i = 0; i < 30; ++i) {
        const auto match = resemblance.name(i);
        ASSERT_TRUE(match.has_value());
        EXPECT_EQ(match->id, 100 + i);
        EXPECT_EQ(match->shared, 4);
    }
}

TEST(PaymentResemblance, SharedCountsTheMostFieldsOfAnyResemblingPayment)
{
    PaymentResemblance resemblance(5, threeOfFive(), Reference);
    const int oneOff = resemblance.addHeld(payment(0, "S", "R", "E2E-1", 100, 5000));
    const int stranger = resemblance.addHeld(payment(0, "A", "B", "", 7, 1));
    resemblance.addUpgraded(payment(1, "S", "R", "E2E-1", 99, 5000)); // all but the day
    resemblance.addUpgraded(payment(2, "S", "R", "", 100, 5000));
    resemblance.finish();
    EXPECT_EQ(resemblance.shared(oneOff), 4);
    EXPECT_EQ(resemblance.shared(stranger), 0);
    EXPECT_EQ(resemblance.name(oneOff)->id, 1);
}

} // namespace
