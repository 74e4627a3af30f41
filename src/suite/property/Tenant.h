#pragma once
// A tenant (type code 70): tenancy dates, address, rent items and the rent figures of the rent rules
// (schema/property.sql) within the open business year.

#include "suite/property/PropertyRecord.h"

namespace suite {

class RentalObject;

class Tenant : public PropertyRecord {
public:
    static constexpr int Code = 70;
    explicit Tenant(std::shared_ptr<const PropertyBooks> books)
        : PropertyRecord(std::move(books), Code)
    {
    }

    std::shared_ptr<suite::RentalObject> RentalObject() const;
    // Dates, or Null when not given.
    value::Variant EntryDate() const { return data().EntryDate; }
    value::Variant ExitDate() const { return data().ExitDate; }
    TenantData Address() const { return data(); }
    QList<RentItem> RentItems() const { return books().RentItems(Key()); }
    RentSchedule Schedule() const;

    // The count of due months as an amount (the figures share one money type).
    value::Currency DueMonths(value::Date upTo) const;
    // With a date: the sum owed for the due months; without: one month's rent (RentSchedule).
    value::Currency GrossRent(const value::Variant& upTo = value::Variant::missing()) const;
    value::Currency NetRent(const value::Variant& upTo = value::Variant::missing()) const;
    value::Currency AncillaryCost(const value::Variant& upTo = value::Variant::missing()) const;
    value::Currency OwedUpTo(value::Date upTo) const;
    value::Currency PaidUpTo(value::Date upTo) const;

    // Lets go of what the record loaded.
    void Terminate() { setAccount(value::Variant::nothing()); }

private:
    const TenantData& data() const;
    mutable std::optional<TenantData> m_data;
    mutable QString m_dataKey;
};

} // namespace suite
