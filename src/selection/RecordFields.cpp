/*
 * Reads one named field of the current record, turning a Null or Empty value into the empty text
 * or 0 before converting with CStr or CLng.
 */
#include "selection/RecordFields.h"

#include "jet/Field.h"
#include "jet/Recordset.h"
#include "value/Conversions.h"

namespace selection {

QString FieldText(jet::Recordset& rs, const QString& name)
{
    const value::Variant v = rs.Fields(name).Value();
    return v.isNull() || v.isEmpty() ? QString() : value::CStr(v);
}

std::int32_t FieldID(jet::Recordset& rs, const QString& name)
{
    const value::Variant v = rs.Fields(name).Value();
    return v.isNull() || v.isEmpty() ? 0 : value::CLng(v);
}

}  // namespace selection
