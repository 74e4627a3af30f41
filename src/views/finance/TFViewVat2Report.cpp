/*
 * Writes the VAT return for DateFrom to DateTo. Populate lays out the whole sheet again on every
 * run, then writeLines has the VAT engine compute the period, prepares it and walks its form lines
 * once. Each line's code is loaded for its turnover, rate and booked tax; tax and difference are
 * R1C1 formulas, group sums are formulas over the rows collected for each level, and the closing
 * balance cell gets its formula after the last line. FormatBox frames and fills a row by its box
 * number once that row has been written.
 */
#include "views/finance/TFViewVat2Report.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "foundation/ScreenState.h"
#include "foundation/XLUtils.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/VatCode.h"
#include "suite/engine/VatEngine.h"
#include "suite/engine/VatPeriod.h"
#include "value/Conversions.h"
#include "value/Required.h"
#include "views/finance/modVat2New.h"
#include "xl/Interior.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

// These formats show "- " for zero; FormatBox gives them to the filled turnover cells (whole
// numbers) and tax cells (cents).
const QString WholeFormat = QStringLiteral("#,##0;-#,##0;\"- \"");
const QString CentsFormat = QStringLiteral("#,##0.00;-#,##0.00;\"- \"");

constexpr long FirstRow = 5;
// The columns of a form line.
enum Column : int { Caption = 1, Box, Turnover, Rate, Tax, Booked, Difference };

// The captions stand in row 3, and row 4 stays empty between them and the first line in row 5.
constexpr long CaptionRow = 3;

} // namespace

core::ReportFrame TFViewVat2Report::Frame() const
{
    // Every amount column is 14 wide and gets its own number format and a right-aligned caption.
    const auto amount = [](int column, const char* name, const char* caption, const char* format) {
        return core::FrameColumn {.column = column,
            .name = QString::fromLatin1(name),
            .caption = QString::fromLatin1(caption),
            .width = 14,
            .columnStyle = {.numberFormat = QString::fromLatin1(format)},
            .captionAlignment = xl::xlRight};
    };
    // The page (orientation, margins, footer) is the VAT sheets' (VatPageSetup); the period in G2 is
    // written by Populate. The title rows are aligned at the top; the captions stand in row 3, above
    // an empty row. No failure rule: the writer's errors reach the command's error report.
    return {.printTitleRows = QStringLiteral("$1:$4"),
        .keepOrientation = true,
        .titles = {{.cell = QStringLiteral("A1"),
                       .kind = core::FrameTitle::Kind::Client,
                       .rowVerticalAlignment = xl::xlTop},
            {.cell = QStringLiteral("A2"),
                .text = QStringLiteral("Mehrwertsteuer Abrechnung"),
                .rowVerticalAlignment = xl::xlTop}},
        .firstRow = FirstRow,
        .captionRow = CaptionRow,
        .captionLook = core::CaptionLook::Framed,
        .columns = {{.column = Caption, .name = QStringLiteral("Caption"), .caption = QStringLiteral("MWST Rubrik"),
                        .width = 42},
            {.column = Box,
                .name = QStringLiteral("Box"),
                .caption = QStringLiteral("MWST Code"),
                .width = 9.8,
                .columnStyle = {.numberFormat = QStringLiteral("#,##0;-#,##0;")},
                .captionAlignment = xl::xlCenter},
            amount(Turnover, "Turnover", "Umsatz", "#,##0;-#,##0;"), amount(Rate, "Rate", "Steuersatz", "0.0%;-0.0%;"),
            amount(Tax, "Tax", "Steuer", "#,##0.00;-#,##0.00;"),
            amount(Booked, "Booked", "Gebucht", "#,##0.00;-#,##0.00;"),
            amount(Difference, "Difference", "Differenz", "#,##0.00;-#,##0.00;")}};
}

void TFViewVat2Report::FormatBox(int r, long n)
{
    const auto sheet = Sheet();
    const auto range = [&](const char* first, const char* last) {
        return sheet->Range(QStringLiteral("%1%3:%2%3").arg(QLatin1String(first), QLatin1String(last)).arg(r));
    };
    const auto cell = [&](const char* column) { return sheet->Range(QStringLiteral("%1%2").arg(QLatin1String(column)).arg(r)); };
    // Boxes 100 to 299 frame B and C and fill the turnover cell. Boxes 300 to 398 also frame D to
    // G and fill tax and booked tax. Boxes from 400 frame B, C to G and F, and fill the booked
    // cell by whether the box is at most 499. Boxes below 100 get nothing.
    if (n >= 100 && n <= 299) {
        foundation::BordersSet(range("B", "C"), xl::xlContinuous, true, true);
        cell("C").Interior().setColor(65535);
        cell("C").setNumberFormat(WholeFormat);
    } else if (n >= 300 && n <= 398) {
        foundation::BordersSet(range("B", "C"), xl::xlContinuous, true, true);
        foundation::BordersSet(range("D", "G"), xl::xlContinuous, true, true);
        cell("C").Interior().setColor(65535);
        range("E", "F").Interior().setColor(12640511);
        cell("C").setNumberFormat(WholeFormat);
        range("E", "F").setNumberFormat(CentsFormat);
    } else if (n >= 400) {
        foundation::BordersSet(cell("B"));
        foundation::BordersSet(range("C", "G"));
        foundation::BordersSet(cell("F"));
        cell("F").Interior().setColor(n <= 499 ? 12648384 : 16777152);
        cell("F").setNumberFormat(CentsFormat);
    }
}

void TFViewVat2Report::Populate()
{
    foundation::ScreenOff();
    const core::ReportFrame frame = Frame();
    if (!Sheet()) {
        setSheet(core::FrameSheetNew(QStringLiteral("MWST Abrechnung"), frame));
        if (!Sheet())
            return;
        VatPageSetup(*Sheet(), xl::xlLandscape);
    }
    // Every population lays the sheet out again: titles, period, captions, widths and formats.
    const auto sheet = Sheet();
    sheet->Rows(QStringLiteral("$1:$2")).setRowHeight(15.75);
    core::WriteFrameTitles(*sheet, frame);
    // The leading apostrophe keeps "von … bis …" as text, and the cell is then right-aligned so
    // the period ends at column G.
    sheet->Range(QStringLiteral("G2")).setValue(QStringLiteral("'von ") + value::CStr(value::Variant(value::CDate(DateFrom)))
        + QStringLiteral(" bis ") + value::CStr(value::Variant(value::CDate(DateTo))));
    sheet->Range(QStringLiteral("G2")).setHorizontalAlignment(xl::xlRight);
    // Captions and layout (widths and number formats) are written over the existing sheet on every
    // run; column B is centred afterwards.
    core::WriteFrameCaptions(*sheet, frame);
    core::WriteFrameLayout(*sheet, frame);
    sheet->Columns(QStringLiteral("B")).setHorizontalAlignment(xl::xlCenter);

    captureDatabaseName();
    writeLines();
    sheet->Range(QStringLiteral("A1")).Select();
    Sheet_Activate();
    foundation::ScreenOn();
}

void TFViewVat2Report::writeLines()
{
    const auto sheet = Sheet();
    const auto engine = value::Required(core::goFinanceEngine).Vat();
    // Compute runs before Prepare and the walk, so every line reads this period's figures.
    value::Required(engine).Compute(DateFrom, DateTo, value::Variant());
    const auto code = engine->Code();
    engine->Prepare();
    const auto period = engine->Period();
    period->MoveFirst(QString());

    // The rows of each level's open group, and the cells of the closing balance.
    QStringList rowLists(21);
    QString balanceBase, balanceTarget, balanceDeductions;
    {
        // The rows take nothing else from the frame: its captions are written with the layout.
        core::ReportRows rows(sheet, FirstRow, mlRows);
        // rowLists[L] holds, joined by ';', the row of level L's open group start and the rows of
        // the lines below it. A group start on row 10 at level 2 gives "10", and lines on rows 11
        // and 12 at level 3 make it "10;11;12".
        for (; period->LineID() > 0 && rows.NextRow(); period->MoveNext()) {
            const int r = int(rows.Row());
            rows.SetRowOutlineLevel(int(period->OutlineLevel()));
            const QString lineCode = value::CStr(period->Code());
            const int level = int(period->Level());
            rows.SetQuoted(Caption, VatLineCaption(lineCode, period->Caption()));
            rows.SetCellStyle(Caption, {.indent = level - 1});
            // rowLists holds levels 0 to 20 only; any other level ends the run with a subscript
            // error.
            if (level < 0 || level > 20)
                throw value::Error(value::err::SubscriptOutOfRange);
            // A group start writes only its caption and starts its level's list afresh, dropping
            // the rows of any earlier group at that level.
            if (period->IsGroupStart()) {
                rowLists[level] = QString::number(r);
                continue;
            }
            // Lines on level 1 or less carry only their caption and join no list.
            if (level <= 1)
                continue;
            const long box = VatCodeNumber(lineCode);
            // Box numbers below 100, and the boxes 399 and 479, get no box number and no frame.
            const bool framed = box >= 100 && box != 399 && box != 479;
            if (framed)
                rows.Set(Box, qint32(box));
            code->Load(QString::number(period->LineID()));
            const value::Currency turnover = code->Turnover();
            // The turnover's sign is turned for negative codes, except in box 200, which always
            // keeps it.
            rows.Set(Turnover, box == 200 || !code->IsNegative() ? turnover : -turnover);
            rows.Set(Rate, code->Rate());
            // The tax is turnover times rate, rounded to 5 hundredths: 1000.50 at 0.081 gives
            // 81.0405, doubled 162.081, rounded to 162.1 and halved to 81.05.
            if (code->HasRate() && (code->HasAccounts() || code->IsComputed()))
                rows.SetFormulaR1C1(Tax, QStringLiteral("=Round(2*RC[-2]*RC[-1],1)/2"));
            rows.Set(Booked, code->Booked());
            // The difference is tax minus booked tax, written only for lines that have a rate.
            if (code->HasRate())
                rows.SetFormulaR1C1(Difference, QStringLiteral("=RC[-2]-RC[-1]"));
            const QString address = foundation::CellAddress(r, Turnover);
            // The first matching case decides: the balance base; else, for a computed line in the
            // balance, the target cell; else any other line in the balance is added to the
            // deductions. A later base or target replaces an earlier one.
            if (code->IsBalanceBase())
                balanceBase = address;
            else if (code->InBalance() && code->IsComputed())
                balanceTarget = address;
            else if (code->InBalance())
                balanceDeductions += QLatin1Char('+') + address;
            if (period->IsSum()) {
                QString terms;
                // Continuing the example, a sum on row 13 at level 2 gets =+R[-3]C+R[-2]C+R[-1]C
                // in C, E, F and G; the group start's row adds nothing, since its amount cells
                // stay empty.
                for (const QString& entry : rowLists[level].split(QLatin1Char(';')))
                    terms += QStringLiteral("+R[-%1]C").arg(r - value::CLng(entry));
                // A negative code wraps the whole sum, giving =-(+R[-3]C+R[-2]C+R[-1]C).
                if (code->IsNegative())
                    terms = QStringLiteral("-(") + terms + QLatin1Char(')');
                for (int column : {Turnover, Tax, Booked, Difference})
                    rows.SetFormulaR1C1(column, QLatin1Char('=') + terms);
            }
            // Every line written here, sums included, joins the list of the level above it, so a
            // group's sum becomes a term of its parent group's sum.
            rowLists[level - 1] += QLatin1Char(';') + QString::number(r);
            if (framed) {
                // Frames and fills go over the written row.
                rows.Flush();
                FormatBox(r, box);
            }
        }
        if (rows.Stopped())
            rows.WriteEscRow(Caption);
    }
    // The formula is written only when all three were found: with the base in C12 and deductions
    // +C20+C21, the target gets =C12-(+C20+C21), replacing the turnover written there.
    if (!balanceTarget.isEmpty() && !balanceBase.isEmpty() && !balanceDeductions.isEmpty())
        sheet->Range(balanceTarget).setFormula(QLatin1Char('=') + balanceBase + QStringLiteral("-(") + balanceDeductions + QLatin1Char(')'));
}

void TFViewVat2Report::Refresh()
{
    refreshByPopulate();
}

void TFViewVat2Report::DeleteRows()
{
    // With 10 rows written from row 5, this clears rows 6 to 15.
    deleteDataRows(6, mlRows + 5, QStringLiteral("B6"));
}

} // namespace views
