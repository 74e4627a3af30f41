/*
 * Holds a workbook's custom document properties in order of adding and finds them by name without
 * regard to case or by position. It converts a new property's value to its declared type once,
 * when the property is added. Every change reaches the workbook through changed().
 */
#include "xl/CustomDocumentProperties.h"
#include "xl/Collection.h"

#include "value/Conversions.h"
#include "value/Error.h"
#include "xl/Workbook.h"

namespace xl {

using value::Error;
using value::Variant;
namespace err = value::err;

std::shared_ptr<DocumentProperty> CustomDocumentProperties::Item(const Variant& index) const
{
    return itemOf(
        m_items, index, [](const DocumentProperty& p) { return p.Name(); }, err::InvalidProcedureCall);
}

std::shared_ptr<DocumentProperty> CustomDocumentProperties::Add(
    const QString& name, bool linkToContent, int type, const Variant& v, const Variant&)
{
    // An empty name, a linked property or a type outside 1 to 5 is refused before anything is
    // stored.
    if (name.isEmpty() || linkToContent || type < 1 || type > 5)
        throw Error(err::InvalidProcedureCall);
    // The duplicate check ignores case: adding "Owner" while "owner" exists fails.
    if (findByName(m_items, name, [](const DocumentProperty& p) { return p.Name(); }))
        throw Error(err::InvalidProcedureCall);
    Variant stored;
    switch (type) {
    case 1: stored = Variant(value::CLng(v)); break;
    case 2: stored = Variant(value::CBool(v)); break;
    case 3: stored = Variant(value::CDate(v)); break;
    case 4: stored = Variant(value::CStr(v)); break;
    // Types were checked above, so this branch is type 5 only.
    default: stored = Variant(value::CDbl(v)); break;
    }
    auto property = std::make_shared<DocumentProperty>(*this, name, type, stored, false);
    m_items.push_back(property);
    changed();
    return property;
}

void CustomDocumentProperties::remove(const DocumentProperty* property)
{
    std::erase_if(m_items, [&](const auto& p) { return p.get() == property; });
    // The workbook is marked changed even when no item matched.
    changed();
}

void CustomDocumentProperties::changed()
{
    m_workbook.markChanged();
}

}  // namespace xl
