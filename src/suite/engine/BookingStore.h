#pragma once
// Reads and writes bookings of the open year. Every write checks the booking, stores it with its
// movements in one transaction, stamps the user and the time, and keeps the accounts' stored
// balances current.

#include "suite/engine/BookingData.h"

#include <optional>

namespace suite {

class FinanceYear;

class BookingStore {
public:
    explicit BookingStore(FinanceYear& year)
        : m_year(year)
    {
    }

    std::optional<BookingData> load(int id) const;
    // Stores a new booking (id 0) or replaces an existing one; returns its ID.
    // Errors (value::Error 5, German texts): the year is closed, the booking is posted, it has fewer
    // than two movements, it does not balance to zero, its date lies outside the year or in the period
    // of a definitive journal, an account does not exist or is a sum or collective account. Database errors as raised;
    // nothing is stored then.
    int save(const BookingData& booking);
    // Deletes a booking with its movements in one transaction and takes them off the stored balances.
    // Errors (value::Error 5, German texts): the year is closed, the booking does not exist or is posted.
    void remove(int id);
    // The next document number: one more than the highest of the year.
    int nextDocumentNumber() const;
    // The checks of save, without storing.
    void validate(const BookingData& booking) const;

    // The period a definitive journal covers: every day up to its last date back to the day after the
    // journal before it.
    struct DefinitivePeriod {
        int journal = 0;
        value::Date from;
        value::Date to;
    };
    // The definitive journal whose period holds the date's day; none when the day is still open.
    std::optional<DefinitivePeriod> definitivePeriodOf(value::Date date) const;
    // Error 5 naming the date and the journal when the date's day lies in a definitive journal's period.
    void requireOpenPeriod(value::Date date) const;

private:
    FinanceYear& m_year;
};

} // namespace suite
