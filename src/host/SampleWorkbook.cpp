/*
 * Builds a demonstration workbook: a "Journal" sheet filled from a fixed table of nine bookings
 * from January to March 2024, plus a second sheet named "Kontenplan". SampleWorkbook adds the
 * workbook and has writeTitles lay out rows 1 to 4. writeBookings then fills the rows below with
 * monthly groups, totals and a trailing note. Last, SampleWorkbook hides the key columns, sets
 * widths and print titles, and adds the second sheet.
 */
#include "host/SampleWorkbook.h"

#include "xl/Application.h"
#include "xl/PageSetup.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"

namespace host {

namespace {

const QString AmountFormat = QStringLiteral("#,##0.00");

struct Booking {
    int month;
    int day;
    const char* text;
    int account;
    int counterAccount;
    double debit;
    double credit;
};

// Rows must stay sorted by month, with months 1 to 3 only: writeBookings closes a month group when
// the next row's month differs, and the total label indexes MonthNames by month - 1.
const Booking Bookings[] = {
    {1, 3, "Eröffnung Bank", 1020, 9100, 48250.40, 0},
    {1, 12, "Miete Januar", 6000, 1020, 0, 2400},
    {1, 28, "Honorar Müller & Co.", 1100, 3400, 7560.25, 0},
    {2, 2, "Büromaterial", 6500, 1020, 0, 312.80},
    {2, 15, "Zahlung Müller & Co.", 1020, 1100, 7560.25, 0},
    {2, 27, "Löhne Februar", 5000, 1020, 0, 18230.55},
    {3, 4, "Telefon und Internet", 6510, 1020, 0, 189.90},
    {3, 19, "Honorar Keller Immobilien", 1100, 3400, 12840, 0},
    {3, 31, "Zinsen erstes Quartal", 1020, 6900, 3.15, 0},
};

const char* const MonthNames[] = {"Januar", "Februar", "März"};

void writeTitles(xl::Worksheet& sheet)
{
    sheet.Range(QStringLiteral("C1")).setValue(QStringLiteral("Journal"));
    sheet.Range(QStringLiteral("C1")).Font().setBold(true);
    sheet.Range(QStringLiteral("C1")).Font().setSize(14);
    xl::Range subtitle = sheet.Range(QStringLiteral("C2:J2"));
    subtitle.Merge();
    subtitle.setValue(QStringLiteral("Muster Treuhand AG, Geschäftsjahr 2024"));
    subtitle.setHorizontalAlignment(xl::xlCenter);
    subtitle.Font().setItalic(true);
    sheet.Range(QStringLiteral("C3")).setValue(QStringLiteral("Buchungen vom 01.01.2024 bis 31.03.2024, alle Konten"));
    sheet.Range(QStringLiteral("C3")).Font().setColor(0x808080);

    // Captions fill columns A to J of row 4, including the key columns A and B that SampleWorkbook
    // hides; only C4:J4 gets the header formatting.
    const char* const captions[]
        = {"SheetType", "ItemID", "Datum", "Beleg", "Text", "Konto", "Gegenkonto", "Soll", "Haben", "Saldo"};
    for (int column = 1; column <= 10; ++column)
        sheet.Cells(4, column).setValue(QString::fromUtf8(captions[column - 1]));
    xl::Range header = sheet.Range(QStringLiteral("C4:J4"));
    header.Font().setBold(true);
    header.Interior().setColor(0xEEDDCC);
    header.Borders(xl::xlEdgeBottom).setLineStyle(xl::xlContinuous);
    header.Borders(xl::xlEdgeBottom).setWeight(xl::xlMedium);
    sheet.Range(QStringLiteral("H4:J4")).setHorizontalAlignment(xl::xlRight);
}

void writeBookings(xl::Worksheet& sheet)
{
    // Trace with the nine bookings: January fills rows 5 to 7 with its total in 8, February rows 9
    // to 11 with its total in 12, March rows 13 to 15 with its total in 16, leaving row at 17.
    int row = 5;
    int groupStart = row;
    int voucher = 101;
    for (std::size_t i = 0; i < std::size(Bookings); ++i) {
        const Booking& b = Bookings[i];
        // Column A (SheetType) is 1 on every booking row, column B holds an ItemID from 1000 up,
        // and column D a voucher number from 101 up.
        sheet.Cells(row, 1).setValue(1);
        sheet.Cells(row, 2).setValue(int(1000 + i));
        sheet.Cells(row, 3).setValue(value::Date::fromYmd(2024, b.month, b.day));
        sheet.Cells(row, 4).setValue(voucher++);
        sheet.Cells(row, 5).setValue(QString::fromUtf8(b.text));
        sheet.Cells(row, 6).setValue(b.account);
        sheet.Cells(row, 7).setValue(b.counterAccount);
        // A zero amount leaves its cell empty rather than writing 0.
        if (b.debit != 0)
            sheet.Cells(row, 8).setValue(value::Currency::fromDouble(b.debit));
        if (b.credit != 0)
            sheet.Cells(row, 9).setValue(value::Currency::fromDouble(b.credit));
        // Each later row's balance is the balance one row up plus its debit minus its credit. Row
        // 5 has no balance above it and starts from its own debit minus credit.
        sheet.Cells(row, 10).setFormulaR1C1(
            row == 5 ? QStringLiteral("=RC[-2]-RC[-1]") : QStringLiteral("=R[-1]C+RC[-2]-RC[-1]"));
        ++row;
        // A month ends at the last booking, or where the next booking's month differs.
        const bool monthEnds = i + 1 == std::size(Bookings) || Bookings[i + 1].month != b.month;
        if (!monthEnds)
            continue;
        // The month's rows form a group; its total follows below.
        sheet.Rows(QStringLiteral("%1:%2").arg(groupStart).arg(row - 1)).setOutlineLevel(2);
        sheet.Cells(row, 5).setValue(QStringLiteral("Total %1").arg(QString::fromUtf8(MonthNames[b.month - 1])));
        // The totals sum debit and credit over the group's rows only, e.g. H5:H7 and I5:I7 for
        // January.
        sheet.Cells(row, 8).setFormula(QStringLiteral("=SUM(H%1:H%2)").arg(groupStart).arg(row - 1));
        sheet.Cells(row, 9).setFormula(QStringLiteral("=SUM(I%1:I%2)").arg(groupStart).arg(row - 1));
        xl::Range total = sheet.Range(QStringLiteral("C%1:J%1").arg(row));
        total.Font().setBold(true);
        total.Borders(xl::xlEdgeTop).setLineStyle(xl::xlContinuous);
        ++row;
        // Formulas of the next booking refer to the last booking's balance, two rows up.
        if (i + 1 < std::size(Bookings))
            sheet.Cells(row, 10).setFormulaR1C1(QStringLiteral("=R[-2]C"));
        groupStart = row;
    }
    // row now lies one past the last total (17 in the trace), so the formats also cover that empty
    // row.
    sheet.Range(QStringLiteral("C5:C%1").arg(row)).setNumberFormat(QStringLiteral("dd.mm.yyyy"));
    sheet.Range(QStringLiteral("H5:J%1").arg(row)).setNumberFormat(AmountFormat);

    // One row is left empty before the note, which goes into row 18 in the trace.
    const int note = row + 1;
    sheet.Cells(note, 5).setValue(QStringLiteral(
        "Hinweis: Die Saldi sind vorläufig, bis der Abschluss des ersten Quartals definitiv gebucht ist."));
    sheet.Cells(note, 5).setWrapText(true);
    sheet.Rows(note).setRowHeight(45);
    sheet.Cells(note, 5).setVerticalAlignment(xl::xlTop);
}

}  // namespace

std::shared_ptr<xl::Workbook> SampleWorkbook(xl::Application& application)
{
    const std::shared_ptr<xl::Workbook> workbook = application.Workbooks().Add();
    const std::shared_ptr<xl::Worksheet> sheet = workbook->ActiveSheet();
    sheet->setName(QStringLiteral("Journal"));
    writeTitles(*sheet);
    writeBookings(*sheet);
    sheet->Columns(QStringLiteral("A:B")).setHidden(true);
    // Widths of columns C to J in order, indexed by column - 3.
    const double widths[] = {11, 7, 34, 7, 11, 13, 13, 13};
    for (int column = 3; column <= 10; ++column)
        sheet->Columns(column).setColumnWidth(widths[column - 3]);
    // Rows 1 to 4, the titles and captions, repeat as print titles.
    sheet->PageSetup().setPrintTitleRows(QStringLiteral("$1:$4"));

    const std::shared_ptr<xl::Worksheet> second = workbook->Sheets().Add({}, sheet);
    second->setName(QStringLiteral("Kontenplan"));
    // Journal is activated again after the second sheet is added, so it is the active sheet when
    // the workbook is returned.
    sheet->Activate();
    return workbook;
}

}  // namespace host
