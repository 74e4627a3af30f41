/*
 * Changes and deletion go through the owning collection, which marks the workbook changed.
 */
#include "xl/DocumentProperty.h"

#include "xl/CustomDocumentProperties.h"

namespace xl {

void DocumentProperty::setValue(const value::Variant& v)
{
    m_value = v;
    m_owner.changed();
}

void DocumentProperty::Delete()
{
    m_owner.remove(this);
}

}  // namespace xl
