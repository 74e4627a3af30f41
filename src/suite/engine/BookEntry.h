#pragma once
// One booking as an object of the engine. A new BookEntry is made directly and stored with
// BookEntries.Add; one handed out by BookEntries.Item is stored again with Update.

#include "suite/engine/BookingData.h"
#include "value/Variant.h"

#include <memory>

namespace suite {

class BookMovements;
class FinanceYear;

class BookEntry : public value::Object {
public:
    BookEntry();
    BookEntry(std::shared_ptr<FinanceYear> year, const BookingData& data);

    // 0 until stored.
    int ID() const { return m_data.id; }
    value::Date Date() const { return m_data.date; }
    void setDate(value::Date date) { m_data.date = date; }
    int Kind() const { return m_data.kind; }
    void setKind(int kind) { m_data.kind = kind; }
    const QString& Tag() const { return m_data.tag; }
    void setTag(const QString& tag) { m_data.tag = tag; }
    const QString& Tags() const { return m_data.tags; }
    void setTags(const QString& tags) { m_data.tags = tags; }
    // The document number; Null when it has none.
    value::Variant NewNumber() const;
    void setNewNumber(const value::Variant& number);
    int JournalID() const { return m_data.journalId; }
    void setJournalID(int id) { m_data.journalId = id; }
    const QString& Reference() const { return m_data.reference; }
    void setReference(const QString& reference) { m_data.reference = reference; }
    // Posted in a definitive journal: no more changes.
    bool IsDefinitive() const { return m_data.definitive.has_value(); }

    std::shared_ptr<BookMovements> Movements() const { return m_movements; }

    // Stores the changes of a stored booking (the booking store's checks and errors); error 91 for a
    // booking that was never stored or after Close.
    void Update();
    // Ends the work on the object; later Update calls raise 91.
    void Close();

    // The booking's data with the current movements.
    BookingData data() const;
    void bind(std::shared_ptr<FinanceYear> year, int id);

private:
    std::shared_ptr<FinanceYear> m_year;
    BookingData m_data;
    std::shared_ptr<BookMovements> m_movements;
};

} // namespace suite
