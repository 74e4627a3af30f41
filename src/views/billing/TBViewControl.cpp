/*
 * Builds and fills the invoice payment control sheet. Frame describes the two caption rows, the
 * framed blocks, the columns and the total row. PopulateForward opens the BesrItem query from
 * GetSQL, creates the sheet on first use, then writes the rows and the total row. writeRows writes
 * each invoice with its three formula columns. When exactly one of LimitOk and LimitNotOk is set,
 * it flushes the row, reads the computed days beyond the period, and drops the row if it fails the
 * filter. mlRows, the data-row count shared with the base, places the total row and bounds what
 * DeleteRows clears.
 */
#include "views/billing/TBViewControl.h"

#include "core/ReportRows.h"
#include "foundation/XLUtils.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "suite/billing/InvoiceEditor.h"
#include "suite/modules/BillingModule.h"
#include "value/Conversions.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

// Rows 1 to 3 hold the titles and rows 4 and 5 the captions, which matches the print titles
// "$1:$5" and the cell "C6" used below.
constexpr long FirstRow = 6;

} // namespace

core::ReportFrame TBViewControl::Frame() const
{
    // The amounts' and periods' captions right-aligned in their cells.
    const auto amount = [](int column, const char* name, const char* above = "") {
        // Amount columns are summed in the total row and shown with two decimals.
        return core::FrameColumn {.column = column,
            .name = QString::fromLatin1(name),
            .caption = QStringLiteral("Betrag"),
            .total = core::TotalRule::Sum,
            .width = 10,
            .columnStyle = {.numberFormat = foundation::CellFormatAmount(std::nullopt, 2, false)},
            .captionAlignment = xl::xlRight,
            .captionAbove = QString::fromUtf8(above)};
    };
    const auto days = [](int column, const char* name) {
        return core::FrameColumn {.column = column,
            .name = QString::fromLatin1(name),
            .caption = QStringLiteral("Frist"),
            .width = 6,
            .columnStyle = {.horizontalAlignment = xl::xlRight},
            .captionAlignment = xl::xlRight};
    };
    // Each block frames the caption cells from its first to its last column.
    const auto block = [](int first, int last) { return core::FrameLine {first, last, core::RowLine::Framed}; };
    // Captions on two rows, framed in blocks: the keys, the invoice, the billing, the payment and the
    // difference.
    core::ReportFrame frame {.printTitleRows = QStringLiteral("$1:$5"),
        .orientation = xl::xlLandscape,
        .titles = Titles(QStringLiteral("Rechnungskontrolle"), Description, false),
        .firstRow = FirstRow,
        .captionRows = 2,
        .captionBlocks = {block(SheetType, ItemId), block(Invoice, Client), block(Billed, Limit),
            block(Paid, DaysTaken), block(Difference, DaysBeyond)},
        .columns = KeyColumns(QString(), QString()),
        .keyColumn = ItemId,
        .totalRow = {.labelColumn = Client,
            .firstColumn = Invoice,
            .lastColumn = DaysBeyond,
            .lineAbove = core::RowLine::Below,
            .line = core::RowLine::DoubleBelow,
            .whenEmpty = value::Currency()},
        .failure = WriterFailure()};
    // The hidden keys' captions in the upper caption row.
    frame.columns.at(0).captionAbove = QStringLiteral("SheetType");
    // Indexes 0 and 1 are the two entries from KeyColumns. They must stay first in the list, ahead
    // of the columns inserted below.
    frame.columns.at(1).captionAbove = QStringLiteral("ID");
    // captionAbove goes to the upper caption row and caption to the lower one. For example, column
    // C reads "Konto -" over " Einst-Nr.Rech-Nr.".
    frame.columns.insert(frame.columns.end(),
        {{.column = Invoice,
             .name = QStringLiteral("Invoice"),
             .caption = QStringLiteral(" Einst-Nr.Rech-Nr."),
             .width = 17,
             .captionAbove = QStringLiteral("Konto -")},
            {.column = Client,
                .name = QStringLiteral("NameClient"),
                .width = 40,
                .columnStyle = {.wrapText = true},
                .captionAbove = QString::fromUtf8("Geschäft")},
            {.column = Billed,
                .name = QStringLiteral("BillingDate"),
                .caption = QStringLiteral("Datum"),
                .width = 8,
                .captionAbove = QStringLiteral("Rechnungstellung")},
            amount(BilledAmount, "Amount"),
            {.column = Limit,
                .name = QStringLiteral("PaymentLimit"),
                .caption = QStringLiteral("Frist"),
                .width = 6,
                .captionAlignment = xl::xlRight},
            {.column = Paid,
                .name = QStringLiteral("PaymentDate"),
                .caption = QStringLiteral("Datum"),
                .width = 8,
                .captionAbove = QStringLiteral("Zahlungseingang")},
            amount(PaidAmount, "PaymentAmount"), days(DaysTaken, "DaysTaken"),
            amount(Difference, "Difference", "Differenz"), days(DaysBeyond, "DaysBeyond")});
    return frame;
}

QString TBViewControl::GetSQL() const
{
    // The condition is inserted verbatim, and an empty one adds no WHERE. For example, "Amount >
    // 100" gives "SELECT * FROM BesrItem WHERE Amount > 100 ORDER BY BillingDate;".
    return QStringLiteral("SELECT * FROM BesrItem") + (SQL.isEmpty() ? QString() : QStringLiteral(" WHERE ") + SQL)
        + QStringLiteral(" ORDER BY BillingDate;");
}

void TBViewControl::DeleteRows()
{
    // Clears from row 6 through the total row and one row past it. With 4 data rows the total row
    // is 10, so rows 6 to 11 go.
    deleteDataRows(FirstRow, mlRows + FirstRow + 1, QStringLiteral("C6"));
}

void TBViewControl::PopulateForward()
{
    // A null result has already been reported, and no sheet is created for it.
    const auto rows = OpenRows(GetSQL());
    if (!rows)
        return;
    if (!Sheet()) {
        // The sheet is only created once the query has rows, so a failed or empty query leaves no
        // sheet behind.
        setSheet(core::FrameSheetNew(QStringLiteral("Rechnungskontrolle"), Frame()));
        if (!Sheet()) {
            // Without a sheet the recordset is closed here, because the close further down is
            // never reached.
            rows->Close();
            return;
        }
    }
    const auto sheet = Sheet();
    try {
        writeRows(*rows);
        // The total row sits directly below the last data row, at FirstRow + mlRows, and sums
        // those mlRows rows.
        core::WriteFrameTotalRow(*sheet, Frame(), FirstRow + mlRows, mlRows);
        sheet->Range(QStringLiteral("C6")).Activate();
    } catch (...) {
        // After a writer error the recordset is still closed and C1 still selected below.
        core::TellWriterFailed(Frame().failure);
    }
    rows->Close();
    sheet->Range(QStringLiteral("C1")).Select();
}

void TBViewControl::writeRows(jet::Recordset& rows)
{
    core::ReportRows out(Sheet(), Frame(), mlRows, frameWrite());
    auto& fields = rows.Fields();
    const auto field = [&fields](const char* name) { return fields.Item(name).Value(); };
    // Writing stops at the end of the recordset or as soon as NextRow accepts no further row.
    for (; !rows.Eof() && out.NextRow(); rows.MoveNext()) {
        out.Set(SheetType, 1);
        Put(out, ItemId, field("ID"));
        out.SetQuoted(Invoice, InvoiceText(field("AccountClient"), field("BesrSetID"), field("BillingNr")));
        Put(out, Client, field("NameClient"));
        Put(out, Billed, field("BillingDate"));
        Put(out, BilledAmount, field("Amount"));
        const value::Variant limit = field("PaymentLimit");
        // An invoice without its own payment period is shown with LimitDays, so L uses that period
        // too.
        Put(out, Limit, limit.hasValue() ? limit : value::Variant(LimitDays));
        Put(out, Paid, field("PaymentDate"));
        Put(out, PaidAmount, field("PaymentAmount"));
        out.SetFormulaR1C1(DaysTaken, QStringLiteral("=IF(RC[-2]<>0,IF(RC[-5]<>0,RC[-2]-RC[-5],\"\"),\"\")"));
        out.SetFormulaR1C1(Difference, QStringLiteral("=RC[-2]-RC[-5]"));
        // From L: RC[-4] is H, RC[-7] is E and RC[-5] is G. For example, billed on day 100, paid
        // on day 140 with a 30-day period gives 140 - 100 - 30 = 10 days beyond.
        out.SetFormulaR1C1(DaysBeyond,
            QStringLiteral("=IF(RC[-4]<>0,IF(RC[-7]<>0,IF(RC[-5]<>0,RC[-4]-RC[-7]-RC[-5],\"\"),\"\"),\"\")"));
        // With both or neither flag set, every row is kept without reading the sheet back.
        if (LimitOk == LimitNotOk)
            continue;
        // The filter reads the days beyond the period as the sheet computed them.
        out.Flush();
        // This needs the flushed row, because the value read is the one the spreadsheet computed
        // from the formula.
        const value::Variant beyond = Sheet()->Cells(int(out.Row()), DaysBeyond).Value();
        // The formula's empty text "" is a string, so it is not treated as numeric and the row is
        // dropped by either filter.
        const bool numeric = value::IsNumeric(beyond) && !beyond.isString();
        // LimitOk drops rows above 0 and LimitNotOk drops rows at 0 or below. For example, L = 10
        // is dropped under LimitOk and kept under LimitNotOk.
        if (!numeric || (LimitOk ? value::CDbl(beyond) > 0 : value::CDbl(beyond) <= 0))
            out.DropRow();
    }
}

QList<core::PopupRow> TBViewControl::PopupRows(long row)
{
    // The item is enabled only for a row with a positive ID. Its action reads activeItem when it
    // is chosen, not the row it was built for.
    return {{QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6608, ItemOfRow(row) > 0,
        [this] { OpenItem(activeItem()); }}};
}

void TBViewControl::OpenItem(long id)
{
    // 0 (the total row) and negative IDs open nothing.
    if (id <= 0)
        return;
    long out = 0;
    // The value returned in out is not used here.
    Billing().Invoices()->Edit(id, true, out);
}

} // namespace views
