#pragma once
// The stored form of a constant as a cell holds it: kind, flags and data (a text interned in the
// workbook's StringPool). Made once per value, it goes into a cell without a Variant.

#include "value/Variant.h"
#include "xl/Cell.h"
#include "xl/CellAddress.h"
#include "xl/StringPool.h"

#include <optional>

namespace xl {

// The cell of a constant (column and format left to the caller): Empty and Null give a Blank cell,
// an empty text without a leading apostrophe too. Nothing for a value no cell holds (Missing,
// Object, Array) and for a text over MaxCellTextLength characters: writing those raises an error.
inline std::optional<Cell> constantCell(const value::Variant& v, bool textPrefix, StringPool& strings)
{
    Cell cell;
    switch (v.kind()) {
    case value::Variant::Kind::Empty:
    case value::Variant::Kind::Null: break;
    case value::Variant::Kind::Boolean:
        cell.kind = CellKind::Boolean;
        cell.data.code = v.boolValue() ? 1 : 0;
        break;
    case value::Variant::Kind::Byte:
    case value::Variant::Kind::Integer:
    case value::Variant::Kind::Long:
        cell.kind = CellKind::Number;
        cell.data.number = double(v.integralValue());
        break;
    case value::Variant::Kind::Single:
    case value::Variant::Kind::Double:
        cell.kind = CellKind::Number;
        cell.data.number = v.floatValue();
        break;
    case value::Variant::Kind::Currency:
        cell.kind = CellKind::Currency;
        cell.data.units = v.currencyValue().units();
        break;
    case value::Variant::Kind::Date:
        cell.kind = CellKind::Date;
        cell.data.number = v.dateValue().serial();
        break;
    case value::Variant::Kind::String: {
        const QString& text = v.stringValue();
        if (text.size() > MaxCellTextLength)
            return std::nullopt;
        if (text.isEmpty() && !textPrefix)
            break;
        cell.kind = CellKind::Text;
        cell.data.index = strings.intern(text);
        cell.flags = textPrefix ? Cell::TextPrefix : 0;
        break;
    }
    case value::Variant::Kind::ErrorValue:
        cell.kind = CellKind::Error;
        cell.data.code = v.errorCode();
        break;
    default: return std::nullopt;
    }
    return cell;
}

}  // namespace xl
