#pragma once
// FinanceEngine.BookEntries: the bookings of the open year.

#include "suite/engine/BookEntry.h"

namespace suite {

class BookEntries : public value::Object {
public:
    explicit BookEntries(std::shared_ptr<FinanceYear> year)
        : m_year(std::move(year))
    {
    }

    // By key: "ID" followed by the booking's ID, or the ID as a number. Error 5 when there is no such
    // booking, 13 for a key of another kind, 91 when the year is closed.
    std::shared_ptr<BookEntry> Item(const value::Variant& key) const;
    // The document number for a new booking: one more than the highest of the year. Both arguments
    // are accepted and change nothing.
    value::Variant NewEntry(const value::Variant& first = value::Variant::missing(),
        const value::Variant& second = value::Variant::missing()) const;
    // Stores a new booking (the booking store's checks and errors); afterwards entry->ID() is its ID.
    void Add(const std::shared_ptr<BookEntry>& entry);
    // The bookings not yet posted to a definitive journal, dated up to and including upTo (its time
    // ignored; all of them when upTo is no date). The first two arguments change nothing.
    long UnbookedCount(bool first = false, const value::Variant& second = value::Variant::missing(),
        const value::Variant& upTo = value::Variant::missing()) const;
    // Deletes the booking of that ID (the booking store's checks: error 5 for a closed year, a
    // posted or a missing booking; nothing changed then).
    void Delete(const value::Variant& id);

private:
    std::shared_ptr<FinanceYear> m_year;
};

} // namespace suite
