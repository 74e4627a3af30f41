#pragma once
// Cell error values: their codes (as Variant::errorValue holds them), their literals in formulas
// ("#DIV/0!") and the texts a cell shows for them ("#WERT!").

#include <QString>
#include <QStringView>

namespace xl {

namespace cellError {
inline constexpr int Null = 2000;
inline constexpr int Div0 = 2007;
inline constexpr int Value = 2015;
inline constexpr int Ref = 2023;
inline constexpr int Name = 2029;
inline constexpr int Num = 2036;
inline constexpr int NA = 2042;
}  // namespace cellError

// "#DIV/0!", "#N/A", "#NAME?", "#NULL!", "#NUM!", "#REF!", "#VALUE!"; "#N/A" for an unknown code.
QString errorLiteral(int code);
// The error literal at the start of text (any case): its code and length; 0 when there is none.
int errorLiteralAt(QStringView text, int& length);
// What a cell shows: "#DIV/0!", "#NV", "#NAME?", "#NULL!", "#ZAHL!", "#BEZUG!", "#WERT!".
QString errorDisplayText(int code);

}  // namespace xl
