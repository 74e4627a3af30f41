/*
 * Keeps per-account movement sums for one period and one set of journals set apart. Serves tells a
 * later report whether its bounds and journals match, and Sum then gives either the sum over all
 * journals or that sum minus the set-apart part.
 */
#include "views/finance/MovementSums.h"

#include "value/Conversions.h"

namespace views {

namespace {

bool sameBound(const value::Variant& a, const value::Variant& b)
{
    // Two missing bounds match and a single missing one does not; otherwise both are compared as
    // dates.
    if (!a.hasValue() || !b.hasValue())
        return a.hasValue() == b.hasValue();
    return value::CDate(a) == value::CDate(b);
}

} // namespace

MovementSums::MovementSums(value::Variant lowerBound, value::Variant upperBound, QString journalsApart)
    : m_lower(std::move(lowerBound))
    , m_upper(std::move(upperBound))
    , m_journalsApart(std::move(journalsApart))
{
}

void MovementSums::Add(long accountId, const value::Variant& all, const value::Variant& apart)
{
    // A Null sum, an account without movements, becomes zero.
    const auto amount = [](const value::Variant& v) { return v.hasValue() ? value::CCur(v) : value::Currency(); };
    m_sums[accountId] = {amount(all), amount(apart)};
}

bool MovementSums::Serves(const value::Variant& lowerBound, const value::Variant& upperBound, const QString& journals) const
{
    return sameBound(lowerBound, m_lower) && sameBound(upperBound, m_upper)
        && (journals.isEmpty() || journals == m_journalsApart);
}

value::Currency MovementSums::Sum(long accountId, const QString& journals) const
{
    const auto it = m_sums.find(accountId);
    // An account never added sums to zero.
    if (it == m_sums.end())
        return {};
    // With all 500 and apart 120, a request naming the journals gets 380, and an empty one gets
    // 500.
    return journals.isEmpty() ? it->second.all : it->second.all - it->second.apart;
}

} // namespace views
