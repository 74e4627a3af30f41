// The property module's rent rules and the records of its tree, read from the demo: the figures are
// computed here again from the databases with SQL of the test's own.

#include "SuiteTest.h"

#include "jet/DBEngine.h"
#include "jet/Database.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/property/GroupAccountList.h"
#include "suite/property/PropertyOwner.h"
#include "suite/property/RealEstate.h"
#include "suite/property/RentalObject.h"
#include "suite/property/Tenant.h"
#include "suite/store/SqliteDb.h"
#include "value/Conversions.h"

#include <optional>

namespace {

using suite::RentItem;
using suite::RentSchedule;
using value::Currency;
using value::Date;

Date ymd(int y, int m, int d)
{
    return Date::fromYmd(y, m, d);
}

Currency chf(double amount)
{
    return Currency::fromDouble(amount);
}

TEST(RentSchedule, DueMonthsAndTheirRentsFollowTheRules)
{
    // The later record comes first in the list, and the expectations pick, for each month, the
    // record with the latest start not after it, so list order must not matter. Gross is the first
    // amount plus the second and net is the first alone: January gives 1000 + 100 = 1100 gross and
    // 1000 net.
    const QList<RentItem> items {{ymd(2026, 4, 1), chf(1100), chf(100)}, {ymd(2025, 1, 1), chf(1000), chf(100)}};
    // One row holds the optional entry and exit days of the tenancy, the day counted up to, and
    // the expected due months, gross and net.
    struct Case {
        const char* what;
        std::optional<Date> entry, exit;
        Date upTo;
        int months;
        double gross, net;
    };
    // Up to 1 April the months are January to April: three at the old rent and one at the new, so
    // gross is 3 × 1100 + 1200 = 4500 and net 3 × 1000 + 1100 = 4100. A day after the year stops
    // at December, with 3 old months plus 9 new ones.
    const Case cases[] = {
        {"before the year", {}, {}, ymd(2025, 12, 31), 0, 0, 0},
        {"due on the first", {}, {}, ymd(2026, 1, 1), 1, 1100, 1000},
        {"old rent up to March", {}, {}, ymd(2026, 3, 31), 3, 3300, 3000},
        {"new rent from its start", {}, {}, ymd(2026, 4, 1), 4, 4500, 4100},
        {"after the year: all twelve", {}, {}, ymd(2027, 2, 1), 12, 3300 + 9 * 1200, 3000 + 9 * 1100},
        {"a month begun is owed in full", ymd(2026, 2, 15), {}, ymd(2026, 3, 1), 2, 2200, 2000},
        {"entry in the month counts from the entry", ymd(2026, 2, 15), {}, ymd(2026, 2, 14), 1, 1100, 1000},
        {"a month ended is owed in full", {}, ymd(2026, 2, 10), ymd(2026, 12, 31), 2, 2200, 2000},
        {"exit on the last of a month", {}, ymd(2026, 4, 30), ymd(2026, 12, 31), 4, 4500, 4100},
        {"entry after the date", ymd(2026, 7, 1), {}, ymd(2026, 6, 30), 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The last two dates bound the year: months before and after them are not counted, as the
        // first and fifth cases show.
        const RentSchedule schedule(items, c.entry, c.exit, ymd(2026, 1, 1), ymd(2026, 12, 31));
        EXPECT_EQ(schedule.DueMonths(c.upTo), c.months) << c.what;
        EXPECT_EQ(schedule.GrossRent(c.upTo), chf(c.gross)) << c.what;
        EXPECT_EQ(schedule.NetRent(c.upTo), chf(c.net)) << c.what;
    }
}

TEST(RentSchedule, MonthsBeforeTheFirstRecordAreDueAndCostNothing)
{
    // The only record starts in March, so January and February count among the due months but add
    // nothing: three months up to 1 March cost only March's 900 + 50 = 950.
    const RentSchedule schedule(
        {{ymd(2026, 3, 1), chf(900), chf(50)}}, std::nullopt, std::nullopt, ymd(2026, 1, 1), ymd(2026, 12, 31));
    EXPECT_EQ(schedule.DueMonths(ymd(2026, 3, 1)), 3);
    EXPECT_EQ(schedule.GrossRent(ymd(2026, 3, 1)), chf(950));
}

TEST(RentSchedule, OneMonthsRentWithoutADate)
{
    // Without a day the rent is one month's. With no exit it comes from the record in force at the
    // year's end (1100 + 100 = 1200); with an exit on 10 February it comes from the record in
    // force then (net 1000). With no records it is the default Currency.
    const QList<RentItem> items {{ymd(2025, 1, 1), chf(1000), chf(100)}, {ymd(2026, 4, 1), chf(1100), chf(100)}};
    EXPECT_EQ(
        RentSchedule(items, std::nullopt, std::nullopt, ymd(2026, 1, 1), ymd(2026, 12, 31)).GrossRent(), chf(1200));
    EXPECT_EQ(
        RentSchedule(items, std::nullopt, ymd(2026, 2, 10), ymd(2026, 1, 1), ymd(2026, 12, 31)).NetRent(), chf(1000));
    EXPECT_EQ(RentSchedule({}, std::nullopt, std::nullopt, ymd(2026, 1, 1), ymd(2026, 12, 31)).GrossRent(), Currency());
}

// Each test gets its own copies of the demo modules in the base fixture's folder, the Finance year
// 2026, and the property module opened through the jet engine. The base SetUp runs first because
// the folder and openYear come from it.
class PropertyRecordsTest : public suitetest::SuiteTest {
protected:
    void SetUp() override
    {
        SuiteTest::SetUp();
        modules = testsupport::copyDemoModules(suitetest::demoFiles(), folder.path());
        engine = openYear(2026);
        module = dbEngine.OpenDatabase(modules[0]);
        books = std::make_shared<suite::PropertyBooks>(engine, module);
    }

    template <class R> std::shared_ptr<R> load(const QString& code)
    {
        // The record is tied to the books and then selected by account code; for a code of another
        // kind it stays empty, as the tree test checks.
        auto record = std::make_shared<R>(books);
        record->setAccount(code);
        return record;
    }

    // Sum of the tenant's credits up to the day, by the test's own SQL.
    Currency paid(const QString& code, Date upTo)
    {
        // The day is compared by its serial number, as e.Date holds it. Credits are negative
        // movements, so the sum is negated to give a positive amount, and COALESCE turns no credit
        // into zero.
        suite::SqliteDb db(files[1]);
        return Currency::fromDouble(-db.scalarReal(QStringLiteral(
            "SELECT COALESCE(SUM(m.Amount), 0) FROM Movements m JOIN BookEntries e ON e.ID = m.EntryID "
            "JOIN Accounts a ON a.ID = m.AccountID WHERE a.Code = '%1' AND m.Amount < 0 AND e.Date <= %2")
                                                       .arg(code)
                                                       .arg(upTo.serial())));
    }

    // Paths of the copied demo modules; the first is the property module, read both through the
    // jet engine and as SQLite.
    QStringList modules;
    std::shared_ptr<suite::FinanceEngine> engine;
    jet::DBEngine dbEngine;
    std::shared_ptr<jet::Database> module;
    // The property books over the Finance year and the property module; every record in these
    // tests is loaded from them.
    std::shared_ptr<suite::PropertyBooks> books;
};

TEST_F(PropertyRecordsTest, TheTreeFromCollectiveAccountToTenants)
{
    const suite::GroupAccountList groups(books);
    ASSERT_EQ(groups.Items().size(), 1);
    const auto group = groups.Items()[0];
    EXPECT_EQ(group->Name(), QStringLiteral("Liegenschaftsverwaltung"));
    // With a single collective account, IDs() is just that account's ID as text.
    EXPECT_EQ(groups.IDs(), QString::number(group->AccountID()));
    const auto owners = group->Owners();
    ASSERT_EQ(owners.size(), 2);
    EXPECT_EQ(owners[0]->Key(), QStringLiteral("1910"));
    const auto properties = owners[0]->Properties();
    ASSERT_EQ(properties.size(), 2);
    const auto objects = properties[0]->RentalObjects();
    ASSERT_EQ(objects.size(), 2);
    const auto tenants = objects[1]->Tenants();
    ASSERT_EQ(tenants.size(), 2);
    EXPECT_EQ(tenants[0]->Name(), QStringLiteral("Weber Sandra"));
    // Up again from the tenant.
    EXPECT_EQ(tenants[0]->RentalObject()->RealEstate()->Owner()->Key(), QStringLiteral("1910"));
    // Tenant lists below each level, in tree order.
    EXPECT_EQ(owners[1]->TenantIDs().split(';').size(), 2);
    EXPECT_EQ(group->TenantIDs().split(';').size(), 6);
    // The first property's list runs through its rental objects in order: one tenant of the first
    // object, then the two of the second, each loaded back by code to get its account ID.
    EXPECT_EQ(properties[0]->TenantIDs(),
        QStringLiteral("%1;%2;%3")
            .arg(load<suite::Tenant>("19110101")->AccountID())
            .arg(load<suite::Tenant>("19110201")->AccountID())
            .arg(load<suite::Tenant>("19110202")->AccountID()));
    // An account of another kind loads no record.
    EXPECT_EQ(load<suite::PropertyOwner>("1911")->Name(), QString());
    EXPECT_EQ(load<suite::PropertyOwner>("1911")->TenantIDs(), QString());
    EXPECT_EQ(load<suite::Tenant>("1020")->GrossRent(), Currency());
}

TEST_F(PropertyRecordsTest, TenantFiguresAgreeWithTheRentTableAndTheBookings)
{
    suite::SqliteDb fees(modules[0]);
    // The rent in force on a day, by the test's own SQL.
    const auto rentOn = [&fees](const QString& code, Date day) {
        return Currency::fromDouble(fees.scalarReal(
            QStringLiteral("SELECT F_NetRent + F_Cost1 + F_Cost2 + F_Cost3 + F_Cost4 + F_Cost5 + F_Cost6 FROM LiegFee "
                           "WHERE F_Code = '%1' AND F_DateStart <= %2 ORDER BY F_DateStart DESC LIMIT 1")
                .arg(code)
                .arg(day.serial())));
    };
    // The end of September, so a tenancy running all year owes January to September, nine months.
    const Date due = ymd(2026, 9, 30);
    struct Case {
        const char* code;
        int months; // Jan..Sep within the tenancy
        int firstMonth;
    };
    // 19110201 left at the end of April, so it owes four months from January; 19110202 began in
    // June, so it owes four months, June to September.
    for (const Case c : {Case {"19110101", 9, 1}, Case {"19110201", 4, 1}, Case {"19110202", 4, 6},
             Case {"19120101", 9, 1}, Case {"19210201", 9, 1}}) {
        const QString code = QString::fromLatin1(c.code);
        const auto tenant = load<suite::Tenant>(code);
        ASSERT_TRUE(tenant->Loaded()) << c.code;
        Currency owed;
        // Sums the rent in force on the first of each month of the tenancy; for 19110202 that is
        // June, July, August and September.
        for (int m = c.firstMonth; m < c.firstMonth + c.months; ++m)
            owed += rentOn(code, ymd(2026, m, 1));
        // A tenant's DueMonths is compared as a Currency, so four months is chf(4).
        EXPECT_EQ(tenant->DueMonths(due), chf(c.months)) << c.code;
        EXPECT_EQ(tenant->GrossRent(value::Variant(due)), owed) << c.code;
        EXPECT_EQ(tenant->OwedUpTo(due), owed) << c.code;
        EXPECT_EQ(tenant->AncillaryCost(value::Variant(due)),
            tenant->GrossRent(value::Variant(due)) - tenant->NetRent(value::Variant(due)));
        EXPECT_EQ(tenant->PaidUpTo(due), paid(code, due)) << c.code;
        // Without a day the rent is the one in force at the year's end, or, for the tenant who
        // left, on the exit day of 30 April.
        EXPECT_EQ(
            tenant->GrossRent(), rentOn(code, tenant->ExitDate().isNull() ? ymd(2026, 12, 31) : ymd(2026, 4, 30)));
    }
    // The shared adjustment date changed every running rent.
    EXPECT_EQ(fees.scalarInt(
                  QStringLiteral("SELECT COUNT(*) FROM LiegFee WHERE F_DateStart = %1").arg(ymd(2026, 4, 1).serial())),
        5);
    // Payments: on time, late, missing.
    EXPECT_EQ(load<suite::Tenant>("19110101")->PaidUpTo(due), load<suite::Tenant>("19110101")->OwedUpTo(due));
    EXPECT_LT(load<suite::Tenant>("19120101")->PaidUpTo(due), load<suite::Tenant>("19120101")->OwedUpTo(due));
    // 19110202's first credit is booked on 20 June: nothing is paid up to the 19th, and something
    // is paid from the 20th.
    EXPECT_EQ(load<suite::Tenant>("19110202")->PaidUpTo(ymd(2026, 6, 19)), Currency());
    EXPECT_GT(load<suite::Tenant>("19110202")->PaidUpTo(ymd(2026, 6, 20)), Currency());
    // The tenant who moved out.
    EXPECT_EQ(value::CDate(load<suite::Tenant>("19110201")->ExitDate()), ymd(2026, 4, 30));
}

} // namespace
