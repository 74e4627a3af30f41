#pragma once
// Input checks of the number and amount boxes: a key filter for typing, and checks on leaving a box
// that normalise its text or refuse it with a German warning and the previous value.
// The checks take the box's text and return the box's new text; `error` receives the validation's
// Cancel flag (true keeps the focus in the box). Texts read as numbers under the current locale.

#include "value/Currency.h"
#include "value/Variant.h"

#include <QString>
#include <cstdint>

namespace foundation {

// The text as a 32-bit integer's decimal text (fractions rounded half to even). A text that is no
// number (blank included) warns "Kann die Zahl nicht erkennen!", a number outside 32 bits
// "Ungültige Zahl!" (title "Zahl"); both set `error` and give the old value's text. Never fails.
QString NumberCheck(const QString& value, std::int32_t oldValue, bool& error);

// False, after the warning "<field>: der Text hat <n> Zeichen, erlaubt sind <maximum>: '<text
// shortened>'." (title "Text"), for a text longer than maximum.
bool TextLengthCheck(const QString& text, int maximum, const QString& field);

// "" for a left-out, Null, blank or zero amount, otherwise AmountText of the amount. A text that is no
// number warns "Kann den Betrag nicht erkennen!", one beyond the Currency range "Ungültiger Betrag!"
// (title "Betrag"); both set `error` and give "" for a zero old amount, else its AmountText.
QString AmountCheck(const value::Variant& value, value::Currency oldAmount, bool& error);

// The amount a text reads as; 0 for a blank text. Error 13 for a text that is no number,
// Error 6 beyond the Currency range.
value::Currency AmountValue(const QString& text);

// The amount with the pattern "#,##0.00" in the current locale's marks (as StrAmount).
QString AmountText(value::Currency amount);

// The key code when the key may be typed into a number box (control keys, digits, ".", "'", "-",
// "+"); 0 for Enter (13) and, after a beep, for any other key.
int NumericKeyFilter(int keyCode);

}  // namespace foundation
