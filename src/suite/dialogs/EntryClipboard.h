#pragma once
// The booking clipboard: bookings collected in the open year that are not booked yet. Open lets the
// user book them all under one tag; each becomes a booking of its debit and credit account.

#include "value/Variant.h"

#include <memory>

namespace suite {

class EntryClipboardTags;
class FinanceEngine;

class EntryClipboard : public value::Object {
public:
    explicit EntryClipboard(std::shared_ptr<FinanceEngine> engine)
        : m_engine(std::move(engine))
    {
    }

    // Shows the clipboard; an empty one is reported ("Der Zwischenspeicher ist leer.") and counts
    // as cancelled. Booking runs in one transaction: all or none of the entries are booked and the
    // clipboard emptied. Errors: 91 no year open; the booking store's errors (then nothing changed).
    void Open();
    bool Canceled() const { return m_canceled; }
    // The tag the bookings of the last Open carry in their Tags.
    const QString& BookedTag() const { return m_bookedTag; }
    // Entries waiting in the clipboard.
    int Count() const;
    // Adds bookings by their IDs.
    std::shared_ptr<EntryClipboardTags> Tags() const;
    // Empties the clipboard in one transaction. Error 91 when no year is open.
    void Clear();

private:
    std::shared_ptr<FinanceEngine> m_engine;
    bool m_canceled = true;
    QString m_bookedTag;
};

} // namespace suite
