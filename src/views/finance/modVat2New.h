#pragma once
// The box numbers of the VAT form's lines: the number in a line's code from its seventh character,
// moved one step up for the twelve rate boxes of business years that begin on or after 1.1.2018
// (300 becomes 301, 381 becomes 382), and the column-A caption of a line.

#include <QString>
#include <memory>

namespace xl {
class Worksheet;
}

namespace views {

// The box number of the code; 0 when the code has none. Reads FinanceEngine.YearBegin (errors reach
// the caller).
long VatCodeNumber(const QString& Code);
// The box number as three characters ("005", the last three of a longer number).
QString VatCodeText(const QString& Code);
// VatCodeText, a blank and the caption.
QString VatLineCaption(const QString& Code, const QString& Caption);
// The page of a VAT sheet: the orientation, margins of 2 cm (right 1 cm, header and footer 0.8 cm),
// "Seite n von m" in Tahoma 8 on the right of the footer.
void VatPageSetup(xl::Worksheet& sheet, int orientation);

} // namespace views
