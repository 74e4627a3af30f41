#pragma once
// The rules an amount entered or imported for the books follows, shared by the editors and the
// booking runs: at most two decimals (whole Rappen), above zero where a payment must be positive, and
// sums that stay within the currency type.

#include "value/Currency.h"

#include <QString>
#include <optional>

namespace suite {

class SqliteStatement;

// The German refusal naming the field (or record) and the value, "" when the amount may be booked.
QString amountProblem(const QString& field, value::Currency amount, bool positive);
// sum + amount, or nothing when the result leaves the currency type.
std::optional<value::Currency> checkedSum(value::Currency sum, value::Currency amount);
// The refusal of a run of count amounts whose sum leaves the currency type.
QString sumOverflowProblem(qint64 count);
// The refusal of an amount that, with the open amounts the statement yields (its first column), would
// make the next booking run's sum leave the currency type; "" when it fits.
QString openSumProblem(const QString& field, value::Currency amount, SqliteStatement& openAmounts);

} // namespace suite
