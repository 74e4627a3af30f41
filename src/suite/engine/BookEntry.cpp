/*
 * Holds one booking's data and its movement collection, while the year link decides whether Update
 * can write it back. Loaded data comes in through the constructor, and data() merges in the
 * current movements for BookingStore.
 */
#include "suite/engine/BookEntry.h"

#include "suite/engine/BookMovements.h"
#include "suite/engine/BookingStore.h"
#include "suite/engine/FinanceYear.h"
#include "value/Conversions.h"
#include "value/Error.h"

namespace suite {

BookEntry::BookEntry()
    : m_movements(std::make_shared<BookMovements>())
{
}

BookEntry::BookEntry(std::shared_ptr<FinanceYear> year, const BookingData& data)
    : m_year(std::move(year))
    , m_data(data)
    , m_movements(std::make_shared<BookMovements>())
{
    // The movements become separate objects. data() reads them back, so edits made through the
    // collection reach the store.
    m_movements->setData(data.movements);
}

value::Variant BookEntry::NewNumber() const
{
    return m_data.documentId ? value::Variant(*m_data.documentId) : value::Variant::null();
}

void BookEntry::setNewNumber(const value::Variant& number)
{
    // A number without a value clears the document number, which save then stores as NULL.
    if (number.hasValue())
        m_data.documentId = value::CLng(number);
    else
        m_data.documentId.reset();
}

BookingData BookEntry::data() const
{
    BookingData d = m_data;
    d.movements = m_movements->data();
    return d;
}

void BookEntry::bind(std::shared_ptr<FinanceYear> year, int id)
{
    m_year = std::move(year);
    m_data.id = id;
}

void BookEntry::Update()
{
    if (!m_year || !m_data.id)
        throw value::Error(value::err::ObjectVariableNotSet,
            QStringLiteral("Die Buchung ist nicht gespeichert und kann nicht nachgeführt werden."));
    BookingStore(*m_year).save(data());
}

void BookEntry::Close()
{
    m_year.reset();
}

} // namespace suite
