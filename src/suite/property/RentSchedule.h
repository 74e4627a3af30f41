#pragma once
// The rent rules of property management (stated in schema/property.sql): which months a tenant owes
// up to a date and what they cost, from the tenant's rent records and tenancy dates within one
// business year.

#include "value/Currency.h"
#include "value/Date.h"

#include <QList>
#include <array>
#include <optional>

namespace suite {

// One rent record (a LiegFee row): from Start on, the monthly net rent and ancillary costs (their sum
// and the six items).
struct RentItem {
    value::Date Start;
    value::Currency NetRent;
    value::Currency AncillaryCost;
    std::array<value::Currency, 6> Costs {};
    value::Currency GrossRent() const { return NetRent + AncillaryCost; }
};

class RentSchedule {
public:
    // Items in any order; an open entry date rents from the year's beginning on.
    RentSchedule(QList<RentItem> items, std::optional<value::Date> entry, std::optional<value::Date> exit,
        value::Date yearBegin, value::Date yearEnd);

    // The months due up to the date, and the sums of their rents.
    int DueMonths(value::Date upTo) const;
    value::Currency GrossRent(value::Date upTo) const;
    value::Currency NetRent(value::Date upTo) const;
    // One month's rent in force at the year's end (or at the exit when earlier).
    value::Currency GrossRent() const;
    value::Currency NetRent() const;

    // The item in force on the day; none before the first item.
    std::optional<RentItem> InForce(value::Date day) const;
    const QList<RentItem>& Items() const { return m_items; }

private:
    // The first day of each due month up to the date, with the day its rent is read on.
    QList<value::Date> dueDays(value::Date upTo) const;

    QList<RentItem> m_items; // by start
    std::optional<value::Date> m_entry;
    std::optional<value::Date> m_exit;
    value::Date m_yearBegin;
    value::Date m_yearEnd;
};

} // namespace suite
