#include "views/billing/TBViewControl.h"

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

        auto& fields = rows->Fields();
        mlRows = 0;
        for (; !rows->Eof(); rows->MoveNext()) {
            const long r = FirstRow + mlRows;
            Put(r, 1, 1);
            Put(r, 2, fields.Item("ID").Value());
            PutText(r, 3,
                value::TextOf(fields.Item("AccountClient").Value()) + QStringLiteral(" - ")
                    + value::TextOf(fields.Item("BesrSetID").Value()) + QLatin1Char('.')
                    + value::TextOf(fields.Item("BillingNr").Value()));
            Put(r, 4, fields.Item("NameClient").Value());
            Put(r, 5, fields.Item("BillingDate").Value());
            Put(r, 6, fields.Item("Amount").Value());
            const value::Variant limit = fields.Item("PaymentLimit").Value();
            Put(r, 7, limit.hasValue() ? limit : value::Variant(LimitDays));
            Put(r, 8, fields.Item("PaymentDate").Value());
            Put(r, 9, fields.Item("PaymentAmount").Value());
            sheet->Cells(int(r), 10)
                .setFormulaR1C1(QStringLiteral("=IF(RC[-2]<>0,IF(RC[-5]<>0,RC[-2]-RC[-5],\"\"),\"\")"));
            sheet->Cells(int(r), 11).setFormulaR1C1(QStringLiteral("=RC[-2]-RC[-5]"));
            sheet->Cells(int(r), 12)
                .setFormulaR1C1(
                    QStringLiteral("=IF(RC[-4]<>0,IF(RC[-7]<>0,IF(RC[-5]<>0,RC[-4]-RC[-7]-RC[-5],\"\"),\"\"),\"\")"));
            bool keep = true;
            if (LimitOk != LimitNotOk) {
                const value::Variant beyond = sheet->Cells(int(r), 12).Value();
                if (!value::IsNumeric(beyond) || beyond.isString())
                    keep = false;
                else
                    keep = LimitOk ? value::CDbl(beyond) <= 0 : value::CDbl(beyond) > 0;
            }
            if (keep)
                ++mlRows;
            else
                sheet->Rows(int(r)).Delete(xl::xlShiftUp);
        }
        const long n = mlRows;
        foundation::BorderBottom(sheet->Range(QStringLiteral("C%1:L%1").arg(FirstRow - 1 + n)));
        const long total = FirstRow + n;
        sheet->Cells(int(total), 4).setValue(QStringLiteral("Total"));
        for (const int column : {6, 9, 11}) {
            // With no row kept, the sum would refer to its own cell.
            if (n > 0)
                sheet->Cells(int(total), column).setFormulaR1C1(QStringLiteral("=SUM(R[%1]C:R[-1]C)").arg(-n));
            else
                sheet->Cells(int(total), column).setValue(value::Currency());
        }
        foundation::BorderBottomDouble(sheet->Range(QStringLiteral("C%1:L%1").arg(total)));
        sheet->Range(QStringLiteral("C6")).Activate();
    } catch (...) {
        TellWriterError();
    }
    rows->Close();
    sheet->Range(QStringLiteral("C1")).Select();
}

QList<core::PopupRow> TBViewControl::PopupRows(long row)
{
    return {{QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6608, ItemOfRow(row) > 0,
        [this] { Details(activeItem()); }}};
}

void TBViewControl::Details(long id)
{
    if (id <= 0)
        return;
    long out = 0;
    Billing().Invoices()->Edit(id, true, out);
}

} // namespace views
