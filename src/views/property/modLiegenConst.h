#pragma once
// The names of the property-management account types (EngineAccount.TypeCode): twelve main types,
// the multiples of ten from 10 to 120, and for each the sub-account type one above it.

#include <QString>

namespace views {

// The type's German name; a sub-account type's name ends in " (Unterkonto)"; "" for any other code.
QString AccountTypeName(long Code);

} // namespace views
