#pragma once
// How the spreadsheet reads a typed text: a number under the current Locale ("1'234.50", "-5",
// "(5)", "5-", "Fr. 12", "12.5%"), else a date or time ("01.02.2024", "1.2.24 14:30", "14:30"),
// else it stays text. Forms of the programming language that the spreadsheet does not know
// ("&H10", "1D3") stay text.

#include "value/Variant.h"

#include <optional>

namespace xl {

struct TypedNumber {
    value::Variant value; // Double or Date
    QString numberFormat; // the format the cell gets when its format is General; "" for none
};

std::optional<TypedNumber> readTypedNumber(const QString& text);

}  // namespace xl
