// The value layer's today follows the clock a test sets, and comes back to what it was without one.

#include "platform/Clock.h"
#include "value/Conversions.h"
#include "value/Today.h"
#include "value/Variant.h"

#include <gtest/gtest.h>

TEST(Clock, TheValueLayersTodayFollowsTheClockSet)
{
    value::Today::Scope pinned(QDate(2030, 1, 1));
    platform::FakeClock fake(value::Date::fromYmdHms(2027, 8, 9, 10, 0, 0));
    platform::setClock(&fake);
    EXPECT_EQ(value::Today::date(), QDate(2027, 8, 9));
    EXPECT_EQ(value::CDate(value::Variant("1.2")).year(), 2027);
    fake.setNow(value::Date::fromYmd(2029, 3, 4));
    EXPECT_EQ(value::Today::date(), QDate(2029, 3, 4));

    platform::FixedDateClock fixed(value::Date::fromYmdHms(2026, 12, 14, 9, 30, 0));
    platform::setClock(&fixed);
    EXPECT_EQ(value::Today::date(), QDate(2026, 12, 14));
    EXPECT_EQ(platform::clock().now(), value::Date::fromYmdHms(2026, 12, 14, 9, 30, 0));

    platform::setClock(nullptr);
    EXPECT_EQ(value::Today::date(), QDate(2030, 1, 1));
}
