#pragma once
// The booking editor: opens a booking of the open year (or a new one) in the current SuiteUi and
// stores what the user confirmed in one transaction. A posted booking is shown as such and not
// opened for changes.

#include "value/Variant.h"

#include <memory>

namespace suite {

class EditorWindow;
class FinanceEngine;

class BookingEditor : public value::Object {
public:
    explicit BookingEditor(std::shared_ptr<FinanceEngine> engine);

    // Opens the booking with that ID. Errors: 5 "Die Buchung ... besteht nicht." and when the year is
    // closed, 91 when no year is open, 13 for an ID that is no number; the booking store's errors.
    void Edit(const value::Variant& bookingId);
    // A new booking; its first line debits the account of that code when one is given.
    void New(const value::Variant& accountCode = value::Variant::missing());
    // Asks for a document number and opens that booking.
    void Goto();
    // The editor's window, for placing it before it opens.
    std::shared_ptr<EditorWindow> Form() const { return m_window; }

    // The ID of the booking stored last, 0 before any.
    int lastStoredId() const { return m_lastStored; }

private:
    std::shared_ptr<FinanceEngine> m_engine;
    std::shared_ptr<EditorWindow> m_window;
    int m_lastStored = 0;
};

} // namespace suite
