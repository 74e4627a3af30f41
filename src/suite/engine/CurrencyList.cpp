/*
 * Reads the open year's tax codes from the Taxes table once, when the list is built, and keeps
 * them as shared entries. Later changes to the file are not seen by that list. find and findCode
 * search this list one entry after another. Item turns a script key into one or both of those
 * searches and raises the engine's errors when nothing matches.
 */
#include "suite/engine/CurrencyList.h"

#include "suite/engine/FinanceYear.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "value/Conversions.h"
#include "value/Error.h"

namespace suite {

CurrencyList::CurrencyList(const FinanceYear& year)
{
    // Sorting by Code puts Count and the stored entries in code order.
    auto query = year.db().prepare(QStringLiteral("SELECT ID, Code, Name, Rate FROM Taxes ORDER BY Code"));
    while (query.step())
        m_items.append(
            std::make_shared<CurrencyInfo>(stored::longAt(query, 0), query.text(1), query.text(2), query.real(3)));
}

std::shared_ptr<CurrencyInfo> CurrencyList::find(int id) const
{
    for (const auto& item : m_items)
        if (item->ID() == id)
            return item;
    return nullptr;
}

std::shared_ptr<CurrencyInfo> CurrencyList::findCode(const QString& code) const
{
    for (const auto& item : m_items)
        if (item->Code().compare(code, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

std::shared_ptr<CurrencyInfo> CurrencyList::Item(const value::Variant& key) const
{
    std::shared_ptr<CurrencyInfo> found;
    if (key.isString()) {
        const QString text = key.stringValue().trimmed();
        bool isNumber = false;
        // Example: " ID7 " trims to "ID7" and mid(2) gives "7", so ID 7 is tried. "42" tries ID
        // 42, while "VSt" is no number and goes straight to findCode.
        const int id = text.startsWith(QLatin1String("ID"), Qt::CaseInsensitive) ? text.mid(2).toInt(&isNumber)
                                                                                 : text.toInt(&isNumber);
        if (isNumber)
            found = find(id);
        // Text that parses as an ID but matches no entry still falls back to the code search, so a
        // code made only of digits can be found.
        if (!found)
            found = findCode(text);
    } else if (key.isNumber()) {
        found = find(value::CLng(key));
    } else {
        throw value::Error(value::err::TypeMismatch);
    }
    // Reached both for a number with no entry and for text that matches neither an ID nor a code.
    if (!found)
        throw value::Error(value::err::InvalidProcedureCall,
            QStringLiteral("Kein Steuercode zum Schlüssel %1.").arg(value::CStr(key)));
    return found;
}

} // namespace suite
