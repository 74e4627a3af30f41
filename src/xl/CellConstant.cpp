/*
 * Turns one Variant into the Cell that stores it: each kind sets the cell's kind and its data
 * member, and a text is interned in the given StringPool so the cell holds only its index. Kinds
 * no cell can hold give no cell at all.
 */
#include "xl/CellConstant.h"

#include "xl/CellAddress.h"
#include "xl/StringPool.h"

namespace xl {

using value::Variant;

std::optional<Cell> constantCell(const Variant& v, bool textPrefix, StringPool& strings)
{
    // A default Cell, returned untouched for Empty, Null and an unprefixed empty text.
    Cell cell;
    switch (v.kind()) {
    case Variant::Kind::Empty:
    case Variant::Kind::Null: break;
    case Variant::Kind::Boolean:
        cell.kind = CellKind::Boolean;
        cell.data.code = v.boolValue() ? 1 : 0;
        break;
    case Variant::Kind::Byte:
    case Variant::Kind::Integer:
    case Variant::Kind::Long:
        cell.kind = CellKind::Number;
        // Byte, Integer and Long all become a double Number.
        cell.data.number = double(v.integralValue());
        break;
    case Variant::Kind::Single:
    case Variant::Kind::Double:
        cell.kind = CellKind::Number;
        cell.data.number = v.floatValue();
        break;
    case Variant::Kind::Currency:
        cell.kind = CellKind::Currency;
        cell.data.units = v.currencyValue().units();
        break;
    case Variant::Kind::Date:
        cell.kind = CellKind::Date;
        cell.data.number = v.dateValue().serial();
        break;
    case Variant::Kind::String: {
        const QString& text = v.stringValue();
        if (text.size() > MaxCellTextLength)
            return std::nullopt;
        // With textPrefix, an empty text still becomes a Text cell with the TextPrefix flag.
        if (text.isEmpty() && !textPrefix)
            break;
        cell.kind = CellKind::Text;
        cell.data.index = strings.intern(text);
        cell.flags = textPrefix ? Cell::TextPrefix : 0;
        break;
    }
    case Variant::Kind::ErrorValue:
        cell.kind = CellKind::Error;
        cell.data.code = v.errorCode();
        break;
    default: return std::nullopt;
    }
    return cell;
}

}  // namespace xl
