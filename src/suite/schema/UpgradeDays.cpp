/*
 * Reads the two upgrade days from a file's Setup row and gives the latest day a payment may be
 * held on, and a day count's display text.
 */
#include "suite/schema/UpgradeDays.h"

#include "suite/schema/ModuleSchema.h"
#include "value/DayText.h"

#include <algorithm>

namespace suite {

UpgradeDays::UpgradeDays(std::int64_t until, std::int64_t on)
    : m_until(until)
    , m_on(on)
{
}

std::optional<UpgradeDays> UpgradeDays::of(SqliteDb& db, const QString& schema)
{
    const std::optional<double> until = ModuleSchema::upgradedUntil(db, schema);
    if (!until)
        return std::nullopt;
    // When UpgradedOn is absent it takes the value of UpgradedUntil, so latest() is then the last
    // day.
    return UpgradeDays(std::int64_t(*until), std::int64_t(ModuleSchema::upgradedOn(db, schema).value_or(*until)));
}

std::int64_t UpgradeDays::latest() const
{
    return std::max(m_until, m_on);
}

QString UpgradeDays::text(std::int64_t day)
{
    return value::dayText(value::Date(double(day)));
}

} // namespace suite
