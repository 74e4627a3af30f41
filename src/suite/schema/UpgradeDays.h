#pragma once
// The two days a module file's upgrade kept (UpgradeBoundary), as a later import or booking run holds
// by them: a payment not found as imported before may be one of those imported before the upgrade,
// corrected since, when it is dated on or before the last day they carry, or on or before the day of
// the upgrade and equal to one of them in all the fields compared but one (EsrHold, UpgradedPayments).

#include <QString>

#include <cstdint>
#include <optional>

namespace suite {

class SqliteDb;

class UpgradeDays {
public:
    // The days of the file's Setup row (`schema` prefixes an attached database's, "rp."); none when the
    // file held no payment before its upgrade. A file that kept no day of the upgrade counts the last day.
    static std::optional<UpgradeDays> of(SqliteDb& db, const QString& schema = QString());

    // The last day of the payments from before the upgrade.
    std::int64_t until() const { return m_until; }
    // The last day a payment may be held on.
    std::int64_t latest() const;
    // Whether a payment of that day is held, `shared()` the most of the `fields` fields compared that it
    // shares with one of the payments from before the upgrade (asked only where the day leaves it open).
    template <typename Shared> bool holds(std::int64_t day, int fields, Shared shared) const
    {
        return day <= m_until || (day <= m_on && shared() >= fields - 1);
    }

    // A whole day count as messages show it.
    static QString text(std::int64_t day);

private:
    UpgradeDays(std::int64_t until, std::int64_t on);

    std::int64_t m_until;
    std::int64_t m_on; // the day of the upgrade
};

} // namespace suite
