/*
 * Exposes the open year's bookings as a collection: lookup by key, the next document number,
 * adding, counting unposted bookings and deleting. Each call builds a short-lived BookingStore on
 * the shared year, and the store does the loading, checking and writing.
 */
#include "suite/engine/BookEntries.h"

#include "suite/engine/BookingStore.h"
#include "suite/engine/FinanceYear.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "value/Conversions.h"
#include "value/Error.h"

namespace suite {

std::shared_ptr<BookEntry> BookEntries::Item(const value::Variant& key) const
{
    m_year->requireOpen();
    int id = 0;
    bool ok = true;
    if (key.isString()) {
        const QString text = key.stringValue().trimmed();
        // "ID12", " id 12 " and "12" all give 12. A non-numeric rest clears ok, which ends in
        // error 5 rather than 13.
        id = text.startsWith(QLatin1String("ID"), Qt::CaseInsensitive) ? text.mid(2).toInt(&ok) : text.toInt(&ok);
    } else if (key.isNumber()) {
        id = value::CLng(key);
    } else {
        throw value::Error(value::err::TypeMismatch);
    }
    const std::optional<BookingData> data = ok ? BookingStore(*m_year).load(id) : std::nullopt;
    if (!data)
        throw value::Error(
            value::err::InvalidProcedureCall, QStringLiteral("Die Buchung %1 besteht nicht.").arg(value::CStr(key)));
    return std::make_shared<BookEntry>(m_year, *data);
}

value::Variant BookEntries::NewEntry(const value::Variant&, const value::Variant&) const
{
    return BookingStore(*m_year).nextDocumentNumber();
}

void BookEntries::Add(const std::shared_ptr<BookEntry>& entry)
{
    if (!entry)
        throw value::Error(value::err::ObjectVariableNotSet);
    BookingData data = entry->data();
    // Resetting the ID makes save insert a new row even for an entry stored before. bind then ties
    // the object to the year and to the new ID, so Update works.
    data.id = 0;
    const int id = BookingStore(*m_year).save(data);
    entry->bind(m_year, id);
}

long BookEntries::UnbookedCount(bool, const value::Variant&, const value::Variant& upTo) const
{
    m_year->requireOpen();
    QString sql = QStringLiteral("SELECT COUNT(*) FROM BookEntries WHERE Definitive IS NULL");
    const bool dated = value::IsDate(upTo);
    if (dated)
        sql += QStringLiteral(" AND Date < ?");
    auto query = m_year->db().prepare(sql);
    if (dated)
        query.bind(1, value::CDate(upTo).datePart().serial() + 1.0);
    return query.step() ? stored::longAt(query, 0) : 0;
}

void BookEntries::Delete(const value::Variant& id)
{
    BookingStore(*m_year).remove(value::CLng(id));
}

} // namespace suite
