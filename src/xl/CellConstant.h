#pragma once
// The stored form of a constant as a cell holds it: kind, flags and data (a text interned in the
// workbook's StringPool). Made once per value, it goes into a cell without a Variant.

#include "value/Variant.h"
#include "xl/Cell.h"

#include <optional>

namespace xl {

class StringPool;

// The cell of a constant (column and format left to the caller): Empty and Null give a Blank cell,
// an empty text without a leading apostrophe too. Nothing for a value no cell holds (Missing,
// Object, Array) and for a text over MaxCellTextLength characters: writing those raises an error.
std::optional<Cell> constantCell(const value::Variant& v, bool textPrefix, StringPool& strings);

}  // namespace xl
