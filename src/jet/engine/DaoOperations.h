#pragma once
// What Database and QueryDef share: opening a recordset on a name or statement, and running an
// action statement.

#include "jet/engine/Connection.h"
#include "value/Variant.h"

#include <memory>

namespace jet {
class Recordset;
}

namespace jet::detail {

std::shared_ptr<Recordset> openRecordset(const std::shared_ptr<Connection>& connection, const QString& source,
    const value::Variant& type, const value::Variant& options);
// Returns the number of rows changed.
int executeStatement(Connection& connection, const QString& query, const value::Variant& options);

} // namespace jet::detail
