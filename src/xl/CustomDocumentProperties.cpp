#include "xl/CustomDocumentProperties.h"

#include "value/Conversions.h"
#include "value/Error.h"
#include "xl/Workbook.h"

namespace xl {

using value::Error;
using value::Variant;
namespace err = value::err;

std::shared_ptr<DocumentProperty> CustomDocumentProperties::Item(const Variant& index) const
{
    if (index.isString()) {
        for (const auto& p : m_items)
            if (p->Name().compare(index.stringValue(), Qt::CaseInsensitive) == 0)
                return p;
        throw Error(err::InvalidProcedureCall);
    }
    const int i = value::CLng(index);
    if (i < 1 || i > Count())
        throw Error(err::InvalidProcedureCall);
    return m_items[std::size_t(i - 1)];
}

std::shared_ptr<DocumentProperty> CustomDocumentProperties::Add(
    const QString& name, bool linkToContent, int type, const Variant& v, const Variant&)
{
    if (name.isEmpty() || linkToContent || type < 1 || type > 5)
        throw Error(err::InvalidProcedureCall);
    for (const auto& p : m_items)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            throw Error(err::InvalidProcedureCall);
    Variant stored;
    switch (type) {
    case 1: stored = Variant(value::CLng(v)); break;
    case 2: stored = Variant(value::CBool(v)); break;
    case 3: stored = Variant(value::CDate(v)); break;
    case 4: stored = Variant(value::CStr(v)); break;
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
    changed();
}

void CustomDocumentProperties::changed()
{
    m_workbook.markChanged();
}

}  // namespace xl
