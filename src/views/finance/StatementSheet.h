#pragma once
// The parts the two account statements (one business year, and over all years) write alike: the
// rate of a foreign-currency movement, the total line and the columns of a statement sheet.

#include "core/ReportFrame.h"
#include "value/Variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace xl {
class Worksheet;
}

namespace views {

// Columns of a statement sheet (template TFAccountStatement).
namespace statementColumn {
enum : int {
    YearId = 1,
    BookingId = 3,
    MovementId = 4,
    Date = 5,
    Document = 6,
    Text = 7,
    Reference = 8,
    Valuta = 9,
    Tax = 10,
    CounterAccount = 11,
    Debit = 12,
    Credit = 13,
    Balance = 14,
    DebitFC = 15,
    CreditFC = 16,
    BalanceFC = 17,
    Rate = 18
};
} // namespace statementColumn

// The columns of a statement sheet with the template's captions, the date column in that style; with
// a foreign currency's code the captions of its debit, credit and balance columns (and of the rate
// column when rateCaption). The total line sums L, M, O and P.
std::vector<core::FrameColumn> StatementColumns(
    const core::ColumnStyle& date, const QString& currencyCode = QString(), bool rateCaption = false);

// The movement rows of a statement from firstRow on: the styled columns of the sheet's frame, without
// its caption row (it stands above the opening row) and its hidden columns.
core::ReportFrame StatementRowsFrame(const core::ReportFrame& sheetFrame, long firstRow);

// Factor × (Amount ÷ FCAmount) in double precision, as a money value of four decimals (half to even).
// The writers pass absolute amounts and call it only for an FCAmount other than 0.
value::Currency MovementRate(value::Currency Amount, value::Currency FCAmount, value::Currency Factor);

// The running balance of a movement row: from the row above (oldest first) or below (newest first).
const QString& RunningBalanceFormula(bool reverse);

// A balance row (opening or current balance): the label in G unless empty, the debit or the credit
// amount on its side (L or M), the formula in N; with a foreign currency the same in O to Q.
void WriteBalanceRow(const std::shared_ptr<xl::Worksheet>& sheet, long row, const QString& label,
    value::Currency debit, value::Currency credit, value::Currency debitFC, value::Currency creditFC, bool withFC,
    bool onDebitSide, const QString& formula);

// The total row of a statement sheet's frame: G "Total", and a total's line (a thin top and a thick
// double bottom border, no vertical lines) over A to R.
core::FrameTotalRow StatementTotalRow();

// The total line in row FirstRow + Rows: the frame's total row (StatementTotalRow) with its totals
// over the Rows rows above (L, M, O and P summed); N and Q debit minus credit; the line selected.
void WriteTotalLine(
    const std::shared_ptr<xl::Worksheet>& Sheet, const core::ReportFrame& frame, long FirstRow, long Rows);

// The sheet name of a statement: the prefix, the first letter of the account type's name in brackets
// for a property-management account (type code above 0), then the account's code.
QString StatementSheetName(const QString& prefix, int typeCode, const QString& code);

} // namespace views
