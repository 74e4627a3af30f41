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

constexpr long FirstRow = 6;

} // namespace

core::ReportFrame TBViewControl::Frame() const
{
    const auto amount = [](int column, const char* name) {
        return core::FrameColumn {.column = column,
            .name = QString::fromLatin1(name),
            .caption = QStringLiteral("Betrag"),
            .total = core::TotalRule::Sum,
            .width = 10,
            .columnStyle = {.numberFormat = foundation::CellFormatAmount(std::nullopt, 2, false)}};
    };
    const auto days = [](int column, const char* name) {
        return core::FrameColumn {.column = column,
            .name = QString::fromLatin1(name),
            .caption = QStringLiteral("Frist"),
            .width = 6,
            .columnStyle = {.horizontalAlignment = xl::xlRight}};
    };
    core::ReportFrame frame {.printTitleRows = QStringLiteral("$1:$5"),
        .orientation = xl::xlLandscape,
        .titles = Titles(QStringLiteral("Rechnungskontrolle"), Description, false),
        .firstRow = FirstRow,
        .columns = KeyColumns(QString(), QString()),
        .keyColumn = ItemId,
        .failure = WriterFailure()};
    frame.columns.insert(frame.columns.end(),
        {{.column = Invoice,
             .name = QStringLiteral("Invoice"),
             .caption = QStringLiteral(" Einst-Nr.Rech-Nr."),
             .width = 17},
            {.column = Client, .name = QStringLiteral("NameClient"), .width = 40, .columnStyle = {.wrapText = true}},
            {.column = Billed, .name = QStringLiteral("BillingDate"), .caption = QStringLiteral("Datum"), .width = 8},
            amount(BilledAmount, "Amount"),
            {.column = Limit, .name = QStringLiteral("PaymentLimit"), .caption = QStringLiteral("Frist"), .width = 6},
            {.column = Paid, .name = QStringLiteral("PaymentDate"), .caption = QStringLiteral("Datum"), .width = 8},
            amount(PaidAmount, "PaymentAmount"), days(DaysTaken, "DaysTaken"), amount(Difference, "Difference"),
            days(DaysBeyond, "DaysBeyond")});
    return frame;
}

core::ReportFrame TBViewControl::CaptionsAbove()
{
    const auto caption = [](int column, const char* text) {
        return core::FrameColumn {.column = column, .caption = QString::fromUtf8(text)};
    };
    return {.firstRow = FirstRow - 1,
        .columns = {caption(SheetType, "SheetType"), caption(ItemId, "ID"), caption(Invoice, "Konto -"),
            caption(Client, "Geschäft"), caption(Billed, "Rechnungstellung"), caption(Paid, "Zahlungseingang"),
            caption(Difference, "Differenz")}};
}

QString TBViewControl::GetSQL() const
{
    return QStringLiteral("SELECT * FROM BesrItem") + (SQL.isEmpty() ? QString() : QStringLiteral(" WHERE ") + SQL)
        + QStringLiteral(" ORDER BY BillingDate;");
}

void TBViewControl::DeleteRows()
{
    deleteDataRows(FirstRow, mlRows + FirstRow + 1, QStringLiteral("C6"));
}

void TBViewControl::PopulateForward()
{
    const auto rows = OpenRows(GetSQL());
    if (!rows)
        return;
    if (!Sheet()) {
        setSheet(core::FrameSheetNew(QStringLiteral("Rechnungskontrolle"), Frame()));
        if (!Sheet()) {
            rows->Close();
            return;
        }
    }
    const auto sheet = Sheet();
    try {
        writeCaptions();
        writeRows(*rows);
        writeTotals();
        sheet->Range(QStringLiteral("C6")).Activate();
    } catch (...) {
        core::TellWriterFailed(Frame().failure);
    }
    rows->Close();
    sheet->Range(QStringLiteral("C1")).Select();
}

void TBViewControl::writeCaptions()
{
    // The captions of two rows: row 4 above the frame's; framed in blocks, the amounts' and periods'
    // captions right-aligned.
    const auto sheet = Sheet();
    core::WriteFrameCaptions(*sheet, CaptionsAbove());
    for (const char* column : {"F5", "G5", "I5", "J5", "K5", "L5"})
        sheet->Range(QLatin1String(column)).setHorizontalAlignment(xl::xlRight);
    for (const char* block : {"A4:B5", "C4:D5", "E4:G5", "H4:J5", "K4:L5"})
        foundation::RangeFrame(sheet->Range(QLatin1String(block)));
}

void TBViewControl::writeTotals()
{
    const auto sheet = Sheet();
    const long n = mlRows;
    foundation::BorderBottom(sheet->Range(QStringLiteral("C%1:L%1").arg(FirstRow - 1 + n)));
    const long total = FirstRow + n;
    sheet->Cells(int(total), Client).setValue(QStringLiteral("Total"));
    const core::ReportFrame frame = Frame();
    if (n > 0)
        core::WriteFrameTotals(*sheet, frame, total, n);
    else
        // With no row kept, a sum would refer to its own cell.
        for (const core::FrameColumn& c : frame.columns)
            if (c.total != core::TotalRule::None)
                sheet->Cells(int(total), c.column).setValue(value::Currency());
    foundation::BorderBottomDouble(sheet->Range(QStringLiteral("C%1:L%1").arg(total)));
}

void TBViewControl::writeRows(jet::Recordset& rows)
{
    core::ReportRows out(Sheet(), Frame(), mlRows);
    auto& fields = rows.Fields();
    const auto field = [&fields](const char* name) { return fields.Item(name).Value(); };
    for (; !rows.Eof() && out.NextRow(); rows.MoveNext()) {
        out.Set(SheetType, 1);
        Put(out, ItemId, field("ID"));
        out.SetQuoted(Invoice, InvoiceText(field("AccountClient"), field("BesrSetID"), field("BillingNr")));
        Put(out, Client, field("NameClient"));
        Put(out, Billed, field("BillingDate"));
        Put(out, BilledAmount, field("Amount"));
        const value::Variant limit = field("PaymentLimit");
        Put(out, Limit, limit.hasValue() ? limit : value::Variant(LimitDays));
        Put(out, Paid, field("PaymentDate"));
        Put(out, PaidAmount, field("PaymentAmount"));
        out.SetFormulaR1C1(DaysTaken, QStringLiteral("=IF(RC[-2]<>0,IF(RC[-5]<>0,RC[-2]-RC[-5],\"\"),\"\")"));
        out.SetFormulaR1C1(Difference, QStringLiteral("=RC[-2]-RC[-5]"));
        out.SetFormulaR1C1(DaysBeyond,
            QStringLiteral("=IF(RC[-4]<>0,IF(RC[-7]<>0,IF(RC[-5]<>0,RC[-4]-RC[-7]-RC[-5],\"\"),\"\"),\"\")"));
        if (LimitOk == LimitNotOk)
            continue;
        // The filter reads the days beyond the period as the sheet computed them.
        out.Flush();
        const value::Variant beyond = Sheet()->Cells(int(out.Row()), DaysBeyond).Value();
        const bool numeric = value::IsNumeric(beyond) && !beyond.isString();
        if (!numeric || (LimitOk ? value::CDbl(beyond) > 0 : value::CDbl(beyond) <= 0))
            out.DropRow();
    }
}

QList<core::PopupRow> TBViewControl::PopupRows(long row)
{
    return {{QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6608, ItemOfRow(row) > 0,
        [this] { OpenItem(activeItem()); }}};
}

void TBViewControl::OpenItem(long id)
{
    if (id <= 0)
        return;
    long out = 0;
    Billing().Invoices()->Edit(id, true, out);
}

} // namespace views
