#pragma once
// The worksheet functions and the value rules of formulas: coercion of operands to numbers and
// texts, comparison, and the functions SUM, MIN, MAX, ABS, ROUND, TEXT and UPPER (IF is evaluated
// by the evaluator, which computes only the branch it takes). Numbers keep the Currency kind where
// every operand is Currency, so sums of amounts stay exact.

#include "xl/formula/Evaluator.h"

#include <optional>

namespace xl::formula {

// Whether a function of that name takes that many arguments; unknown names are accepted (they
// give #NAME? when evaluated).
bool acceptsArgumentCount(const QString& name, int count);

// A function call on evaluated arguments; #NAME? for an unknown function.
Operand callFunction(
    const QString& name, const std::vector<Operand>& args, Evaluator& evaluator, int hostRow, int hostColumn);

// Operand rules: a number (Double or Currency), or the cell error that the value gives.
// Empty 0, Boolean 1 or 0, Date its serial, a text read as a number or date under the locale.
value::Variant toNumber(const value::Variant& v);
// Text of a value as "&" joins it ("WAHR", numbers with the locale's decimal mark).
QString toText(const value::Variant& v);
// Truth of a condition: numbers other than 0; an error or an unreadable text gives that error.
value::Variant toBoolean(const value::Variant& v);
// Arithmetic on two numbers (+ - * / ^); Currency when exact, errors for division by zero.
value::Variant arithmetic(const QString& op, const value::Variant& a, const value::Variant& b);
// Comparison in the spreadsheet's order: numbers < texts (without regard to case) < logical values.
int compareValues(const value::Variant& a, const value::Variant& b);

}  // namespace xl::formula
