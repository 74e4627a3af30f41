#pragma once
// Booking: one multi-line automatic booking assembled in memory (account code, amount, text per
// line), checked and written through the Finance engine. A booking is known by its date and tag:
// executing it again finds the booking stored under that date and tag and replaces its lines instead
// of storing a second one. Every line after the first is booked against the first line's account.
//
// The stored booking is found by its whole tag (letters compared without regard to case), never by
// a tag that merely contains it, so that no other booking's lines are rewritten; an empty tag, or
// two bookings under the same date and tag, are refused with a message and nothing is written.

#include "value/Variant.h"

#include <QList>
#include <QString>
#include <memory>

namespace suite {
class BookEntry;
}

namespace views {

class Booking {
public:
    Booking();
    ~Booking();
    Booking(const Booking&) = delete;
    Booking& operator=(const Booking&) = delete;

    // The engine booking worked on: null until a lookup or execution prepared one.
    std::shared_ptr<suite::BookEntry> BookEntry;
    value::Date BookingDate;
    QString Tag;

    // Drops the lines and the held booking; BookingDate and Tag stay.
    void Clear();
    // Appends a line; the amount rounded half away from zero to two decimals.
    void Add(const QString& Code, value::Currency Amount, const QString& Text);
    int Count() const { return int(m_codes.size()); }
    value::Currency Total() const;
    // Line 1 to Count; Error 9 outside.
    QString Code(int Index) const;
    QString Text(int Index) const;
    value::Currency Amount(int Index) const;
    // The held booking ID with its sign inverted: 1 after a reset, 0 for a prepared new booking, the
    // negative ID of a found or stored booking.
    long ID() const { return -m_heldId; }

    // Finds the booking of BookingDate and Tag and loads it, or prepares a new one. False (after a
    // message titled "Automatische Buchungen") for an empty tag or several bookings under that date
    // and tag; nothing is loaded then.
    bool Refresh();
    // Checks the lines, finds or prepares the booking, fills and stores it. Engine errors go to the
    // caller.
    void Execute();

private:
    void ClearLines();
    void ResetEntry();
    void LoadEntry(long bookingId);
    bool ValidateLines();
    void FillEntry();

    long m_heldId = -1;
    QList<QString> m_codes;
    QList<QString> m_texts;
    QList<value::Currency> m_amounts;
    QList<int> m_accountIds;
};

} // namespace views
