#pragma once
// Parses Access SQL into the tree of Ast.h. Raises value::Error: 3075 for a syntax error in an
// expression, 3131 in a FROM clause, 3129 for a statement that is no SELECT, INSERT, UPDATE or
// DELETE, 3142 for text after the closing ";".

#include "jet/sql/Ast.h"

#include <QString>

namespace jet::sql {

Statement parseStatement(const QString& text);
// A lone expression, as Find criteria are written.
std::unique_ptr<Expr> parseExpression(const QString& text);

} // namespace jet::sql
