/*
 * Derives a tenant's rent figures from its books data. Each call builds a fresh RentSchedule
 * bounded by the open year. The owed and paid sums add the account's opening balance on the side
 * where it belongs.
 */
#include "suite/property/Tenant.h"

#include "suite/engine/EngineAccount.h"
#include "suite/property/RentalObject.h"
#include "value/Conversions.h"

namespace suite {

using value::Currency;
using value::Date;
using value::Variant;

namespace {

// Null, Empty or Missing counts as not given, so the schedule leaves that side of the tenancy
// open.
std::optional<Date> optionalDate(const Variant& date)
{
    if (date.isNull() || date.isEmpty() || date.isMissing())
        return std::nullopt;
    return value::CDate(date);
}

} // namespace

std::shared_ptr<RentalObject> Tenant::RentalObject() const
{
    return parentRecord<suite::RentalObject>();
}

const TenantData& Tenant::data() const
{
    // Reloads when the key changed since the last read, so a record switched to another account
    // shows no stale data.
    if (!m_data || m_dataKey != Key()) {
        m_data = Loaded() ? books().Tenant(Key()) : TenantData();
        m_dataKey = Key();
    }
    return *m_data;
}

RentSchedule Tenant::Schedule() const
{
    return RentSchedule(Loaded() ? RentItems() : QList<RentItem>(), optionalDate(EntryDate()), optionalDate(ExitDate()),
        books().YearBegin(), books().YearEnd());
}

Currency Tenant::DueMonths(Date upTo) const
{
    // Scaled to whole units, e.g. 3 months become the amount 3.00.
    return Currency::fromUnits(std::int64_t(Schedule().DueMonths(upTo)) * Currency::Scale);
}

Currency Tenant::GrossRent(const Variant& upTo) const
{
    const RentSchedule schedule = Schedule();
    const auto date = optionalDate(upTo);
    return date ? schedule.GrossRent(*date) : schedule.GrossRent();
}

Currency Tenant::NetRent(const Variant& upTo) const
{
    const RentSchedule schedule = Schedule();
    const auto date = optionalDate(upTo);
    return date ? schedule.NetRent(*date) : schedule.NetRent();
}

Currency Tenant::AncillaryCost(const Variant& upTo) const
{
    return GrossRent(upTo) - NetRent(upTo);
}

Currency Tenant::OwedUpTo(Date upTo) const
{
    if (!Loaded())
        return Currency();
    const Currency opening = Account()->OpeningBalance();
    // A positive opening balance is a debt carried in, so it adds to what is owed.
    return GrossRent(Variant(upTo)) + (opening > Currency() ? opening : Currency());
}

Currency Tenant::PaidUpTo(Date upTo) const
{
    if (!Loaded())
        return Currency();
    const Currency opening = Account()->OpeningBalance();
    // A negative opening balance is a credit carried in; it is turned positive and counts as paid.
    return books().CreditsUpTo(Account()->ID(), upTo) + (opening < Currency() ? -opening : Currency());
}

} // namespace suite
