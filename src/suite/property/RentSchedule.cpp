/*
 * Works out which months of the business year a tenant owes and what they cost, using rent items
 * sorted by start date. The constructor cuts every date down to a whole day. dueDays lists one
 * reading day per owed month, InForce picks the item valid on that day, and the sums add up each
 * month's item rent.
 */
#include "suite/property/RentSchedule.h"

#include <algorithm>
#include <cmath>

namespace suite {

using value::Currency;
using value::Date;

namespace {

Date dayOnly(Date date)
{
    return Date(std::floor(date.serial()));
}

} // namespace

RentSchedule::RentSchedule(
    QList<RentItem> items, std::optional<Date> entry, std::optional<Date> exit, Date yearBegin, Date yearEnd)
    : m_items(std::move(items))
    , m_entry(entry ? std::optional<Date>(dayOnly(*entry)) : std::nullopt)
    , m_exit(exit ? std::optional<Date>(dayOnly(*exit)) : std::nullopt)
    , m_yearBegin(dayOnly(yearBegin))
    , m_yearEnd(dayOnly(yearEnd))
{
    // The sort is stable, so items with the same start keep their given order; InForce then keeps
    // the later of them.
    std::stable_sort(
        m_items.begin(), m_items.end(), [](const RentItem& a, const RentItem& b) { return a.Start < b.Start; });
}

std::optional<RentItem> RentSchedule::InForce(Date day) const
{
    std::optional<RentItem> found;
    for (const RentItem& item : m_items) {
        // Items are sorted, so the first start after the day ends the search; a day before every
        // start finds none.
        if (dayOnly(item.Start) > day)
            break;
        found = item;
    }
    return found;
}

QList<Date> RentSchedule::dueDays(Date upTo) const
{
    QList<Date> days;
    const Date last = std::min(dayOnly(upTo), m_yearEnd);
    for (Date first = Date::fromYmd(m_yearBegin.year(), m_yearBegin.month(), 1); first <= last;
         first = Date::serial(first.year(), first.month() + 1, 1)) {
        // The day before the next month's first, e.g. first 1 Feb gives 28 or 29 Feb.
        const Date monthEnd = Date(Date::serial(first.year(), first.month() + 1, 1).serial() - 1);
        if (monthEnd < m_yearBegin)
            continue;
        // Months that end before entry, or start after exit, are not owed.
        if (m_entry && *m_entry > monthEnd)
            continue;
        if (m_exit && *m_exit < first)
            continue;
        // If entry falls inside the month, the rent is read on the entry day (e.g. 15 March), so
        // an item starting then applies; the month still counts whole.
        days << (m_entry && *m_entry > first ? *m_entry : first);
    }
    return days;
}

int RentSchedule::DueMonths(Date upTo) const
{
    return int(dueDays(upTo).size());
}

Currency RentSchedule::GrossRent(Date upTo) const
{
    Currency sum;
    for (const Date day : dueDays(upTo))
        if (const auto item = InForce(day))
            sum += item->GrossRent();
    return sum;
}

Currency RentSchedule::NetRent(Date upTo) const
{
    Currency sum;
    for (const Date day : dueDays(upTo))
        if (const auto item = InForce(day))
            sum += item->NetRent;
    return sum;
}

Currency RentSchedule::GrossRent() const
{
    // Uses the exit instead when it falls before the year's end.
    const auto item = InForce(m_exit ? std::min(*m_exit, m_yearEnd) : m_yearEnd);
    return item ? item->GrossRent() : Currency();
}

Currency RentSchedule::NetRent() const
{
    const auto item = InForce(m_exit ? std::min(*m_exit, m_yearEnd) : m_yearEnd);
    return item ? item->NetRent : Currency();
}

} // namespace suite
