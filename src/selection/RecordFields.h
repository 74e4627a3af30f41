#pragma once
// Reading the fields of the current record as the criteria list them: texts with a missing value
// as the empty text, IDs as 32-bit numbers (0 for a missing value).

#include <QString>
#include <cstdint>

namespace jet {
class Recordset;
}

namespace selection {

QString FieldText(jet::Recordset& rs, const QString& name);
std::int32_t FieldID(jet::Recordset& rs, const QString& name);

}  // namespace selection
