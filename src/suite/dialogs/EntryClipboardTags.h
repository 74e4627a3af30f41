#pragma once
// EntryClipboard.Tags: adds bookings of the open year to the booking clipboard by their IDs. Each
// booking enters as debit/credit pairs: a booking with one counter account per movement as one
// entry, a split booking as one entry per movement of its many side.

#include "value/Variant.h"

#include <memory>

namespace suite {

class FinanceEngine;

class EntryClipboardTags : public value::Object {
public:
    explicit EntryClipboardTags(std::shared_ptr<FinanceEngine> engine)
        : m_engine(std::move(engine))
    {
    }

    // IDs joined by "," ("17,12"); blanks around them are ignored, an empty text adds nothing. All
    // bookings or none enter, in one transaction. Errors: 91 no year open; 13 for an item that is no
    // whole number; 5 for an ID naming no booking.
    void Add(const QString& idList);

private:
    std::shared_ptr<FinanceEngine> m_engine;
};

} // namespace suite
