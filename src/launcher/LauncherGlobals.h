#pragma once
// What the launcher windows read and write of the add-in's state beyond the core's calls.

#include "value/Variant.h"

#include <QString>

namespace launcher {

// A Finance business year is open: goFinanceEngine and its Database are set.
bool financeDatabaseOpen();
// The open Finance database's full path; "" when none is open.
QString financeDatabaseName();
// The open Finance database's name as its database connection gives it; "" when none is open.
QString financeConnectionName();
// Reads a Config key with a type hint through goConfig (a Config of its own when the core has none).
value::Variant ConfigRead(const QString& key, const value::Variant& typeHint);
// Writes a Config key through goConfig (a Config of its own when the core has none).
void ConfigWrite(const QString& key, const value::Variant& value);

} // namespace launcher
