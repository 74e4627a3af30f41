#include "views/billing/TBViewControl.h"

#include "core/ReportRows.h"
#include "foundation/XLUtils.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "suite/billing/InvoiceEditor.h"
#include "suite/modules/BillingModule.h"
#include "value/Conversions.h"
#include "xl/Font.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

constexpr long FirstRow = 6;

struct Caption {
    const char* column;
    const char* row4;
    const char* row5;
    double width;
};

const Caption Captions[] = {
    {"A", "SheetType", "", 0},
    {"B", "ID", "", 0},
    {"C", "Konto -", " Einst-Nr.Rech-Nr.", 17},
    {"D", "Geschäft", "", 40},
    {"E", "Rechnungstellung", "Datum", 8},
    {"F", "", "Betrag", 10},
    {"G", "", "Frist", 6},
    {"H", "Zahlungseingang", "Datum", 8},
    {"I", "", "Betrag", 10},
    {"J", "", "Frist", 6},
    {"K", "Differenz", "Betrag", 10},
    {"L", "", "Frist", 6},
};

} // namespace

QString TBViewControl::GetSQL() const
{
    return QStringLiteral("SELECT * FROM BesrItem") + (SQL.isEmpty() ? QString() : QStringLiteral(" WHERE ") + SQL)
        + QStringLiteral(" ORDER BY BillingDate;");
}

long TBViewControl::ItemOfRow(long row) const
{
    return ItemIdOf(row, FirstRow, FirstRow + mlRows);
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
        if (!MakeSheet(QStringLiteral("Rechnungskontrolle"), QStringLiteral("$1:$5"))) {
            rows->Close();
            return;
        }
        foundation::ClientTitleWrite(Sheet()->Range(QStringLiteral("C1")));
        foundation::TitleRowWrite(Sheet()->Range(QStringLiteral("C2")), QStringLiteral("Rechnungskontrolle"));
        foundation::TitleRowWrite(Sheet()->Range(QStringLiteral("C3")), Description);
        Sheet()->Range(QStringLiteral("C3")).Font().setBold(false);
    }
    const auto sheet = Sheet();
    try {
        writeCaptions();
        writeRows(*rows);
        writeTotals();
        sheet->Range(QStringLiteral("C6")).Activate();
    } catch (...) {
        TellWriterError();
    }
    rows->Close();
    sheet->Range(QStringLiteral("C1")).Select();
}

void TBViewControl::writeCaptions()
{
    const auto sheet = Sheet();
    for (const Caption& c : Captions) {
        const QString column = QLatin1String(c.column);
        sheet->Range(column + QStringLiteral("4")).setValue(QString::fromUtf8(c.row4));
        sheet->Range(column + QStringLiteral("5")).setValue(QString::fromUtf8(c.row5));
        if (c.width > 0)
            sheet->Columns(column).setColumnWidth(c.width);
    }
    for (const char* column : {"F5", "G5", "I5", "J5", "K5", "L5"})
        sheet->Range(QLatin1String(column)).setHorizontalAlignment(xl::xlRight);
    sheet->Columns(QStringLiteral("D")).setWrapText(true);
    sheet->Columns(QStringLiteral("J")).setHorizontalAlignment(xl::xlRight);
    sheet->Columns(QStringLiteral("L")).setHorizontalAlignment(xl::xlRight);
    for (const char* block : {"A4:B5", "C4:D5", "E4:G5", "H4:J5", "K4:L5"})
        foundation::RangeFrame(sheet->Range(QLatin1String(block)));
    foundation::CellFormatAmount(sheet->Range(QStringLiteral("F:F")), 2, false);
    foundation::CellFormatAmount(sheet->Range(QStringLiteral("I:I")), 2, false);
    foundation::CellFormatAmount(sheet->Range(QStringLiteral("K:K")), 2, false);
}

void TBViewControl::writeTotals()
{
    const auto sheet = Sheet();
    const long n = mlRows;
    foundation::BorderBottom(sheet->Range(QStringLiteral("C%1:L%1").arg(FirstRow - 1 + n)));
    const long total = FirstRow + n;
    sheet->Cells(int(total), Client).setValue(QStringLiteral("Total"));
    for (const int column : {BilledAmount, PaidAmount, Difference}) {
        // With no row kept, the sum would refer to its own cell.
        if (n > 0)
            sheet->Cells(int(total), column).setFormulaR1C1(QStringLiteral("=SUM(R[%1]C:R[-1]C)").arg(-n));
        else
            sheet->Cells(int(total), column).setValue(value::Currency());
    }
    foundation::BorderBottomDouble(sheet->Range(QStringLiteral("C%1:L%1").arg(total)));
}

void TBViewControl::writeRows(jet::Recordset& rows)
{
    core::ReportRows out(Sheet(), FirstRow, mlRows);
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
