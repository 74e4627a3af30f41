// Writes a report sheet of 200,000 rows by 10 cells through the object model, as a statement writer
// does (texts, dates, amounts, a running-balance formula, number formats, shaded and bold rows),
// recalculates it, reads every value back and prints the times and the peak memory.

#include "value/Conversions.h"
#include "value/Locale.h"
#include "xl/Application.h"
#include "xl/Range.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"

#include <QElapsedTimer>
#include <cstdio>
#include <sys/resource.h>

using value::Currency;
using value::Variant;

namespace {

// Rows times Columns gives the 2,000,000 cells that the write and read-back rates count; data
// starts at row 5 so the first balance formula has row 4 above it.
constexpr int Rows = 200000;
constexpr int Columns = 10;
constexpr int FirstRow = 5;

// ru_maxrss is the peak resident size so far, read here as kilobytes; as a peak it never falls, so
// after minus before is the growth of the peak.
long peakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void report(const char* phase, qint64 ms, long long cells)
{
    // Cells per second is cells * 1000 / ms, with 0 printed for a phase under one millisecond
    // instead of dividing by zero.
    std::printf("%-28s %8lld ms  %10.0f cells/s  peak RSS %7.1f MB\n", phase, static_cast<long long>(ms),
        ms > 0 ? cells * 1000.0 / double(ms) : 0.0, peakKilobytes() / 1024.0);
}

}  // namespace

int main()
{
    value::Locale::setCurrent(value::Locale::deCH());
    const long before = peakKilobytes();
    auto app = xl::Application::create();
    // Manual calculation while writing, so the write phase times the writes alone; calculation is
    // switched on before the recalculation phases.
    app->setCalculation(xl::xlCalculationManual);
    auto book = app->Workbooks().Add();
    auto sheet = book->ActiveSheet();
    const long long cells = static_cast<long long>(Rows) * Columns;

    QElapsedTimer timer;
    timer.start();
    sheet->Cells().Font().setName(QStringLiteral("Tahoma"));
    sheet->Cells().Font().setSize(8);
    // The opening balance of 1000 in column 9 of row 4, which the first row's R[-1]C reads.
    sheet->Cells(FirstRow - 1, 9).setValue(Variant(Currency(1000)));
    for (int i = 0; i < Rows; ++i) {
        const int r = FirstRow + i;
        sheet->Cells(r, 1).setValue(Variant(2025));
        sheet->Cells(r, 2).setValue(Variant(100000 + i));
        const xl::Range date = sheet->Cells(r, 3);
        // Month runs 1 to 12 and day 1 to 28, so every date exists: i = 13 gives 2025-02-14.
        date.setValue(Variant(value::Date::fromYmd(2025, 1 + i % 12, 1 + i % 28)));
        date.setNumberFormat(QStringLiteral("dd/mm/yy"));
        sheet->Cells(r, 4).setValue(Variant(QString::number(i % 5000)));
        sheet->Cells(r, 5).setValue(Variant(QStringLiteral("Buchung %1 Miete Liegenschaft").arg(i)));
        // A four-digit text after an apostrophe: i = 5 gives "'1005", and i = 400 wraps back to
        // "'1000".
        sheet->Cells(r, 6).setValue(Variant(QStringLiteral("'%1").arg(1000 + i % 400, 4, 10, QChar('0'))));
        const Currency amount = Currency::fromUnits(12345 + (i % 997) * 100);
        const xl::Range debit = sheet->Cells(r, 7);
        const xl::Range credit = sheet->Cells(r, 8);
        // Even rows put the amount in debit and odd rows in credit; both columns get the number
        // format either way.
        if (i % 2 == 0)
            debit.setValue(Variant(amount));
        else
            credit.setValue(Variant(amount));
        debit.setNumberFormat(QStringLiteral("#,##0.00;-#,##0.00;\\-   "));
        credit.setNumberFormat(QStringLiteral("#,##0.00;-#,##0.00;\\-   "));
        const xl::Range balance = sheet->Cells(r, 9);
        // Balance = the balance one row up + debit (two columns left) - credit (one column left).
        balance.setFormulaR1C1(Variant("=R[-1]C+RC[-2]-RC[-1]"));
        balance.setNumberFormat(QStringLiteral("#,##0.00;-#,##0.00;\\-   "));
        sheet->Cells(r, 10).setValue(Variant(1.0 + (i % 100) / 1000.0));
        if (i % 4 == 1)
            sheet->Range(sheet->Cells(r, 1), sheet->Cells(r, 10)).Interior().setColor(13434828);
        // Rows where i is a multiple of 50 are bold; the format read-back samples every tenth row,
        // so 4000 of its 20000 rows should be bold.
        if (i % 50 == 0)
            sheet->Rows(r).Font().setBold(true);
    }
    report("write 200000 x 10", timer.elapsed(), cells);

    // The worst order: the last balance first, which needs the whole chain above it.
    timer.restart();
    app->setCalculation(xl::xlCalculationAutomatic);
    app->CalculateFullRebuild();
    const Variant last = sheet->Cells(FirstRow + Rows - 1, 9).Value();
    report("recalculate, last row first", timer.elapsed(), Rows);
    timer.restart();
    // A second full rebuild, then reading from the top, where each balance needs only the one just
    // computed above it.
    app->CalculateFullRebuild();
    for (int r = FirstRow; r < FirstRow + Rows; ++r)
        sheet->Cells(r, 9).Value();
    report("recalculate, top down", timer.elapsed(), Rows);

    timer.restart();
    // Each written row holds values in nine of its ten cells, since only one of debit and credit
    // is set.
    long long nonEmpty = 0;
    for (int r = FirstRow; r < FirstRow + Rows; ++r)
        for (int c = 1; c <= Columns; ++c)
            nonEmpty += !sheet->Cells(r, c).Value().isEmpty();
    report("read back every value", timer.elapsed(), cells);

    timer.restart();
    int bold = 0;
    for (int r = FirstRow; r < FirstRow + Rows; r += 10)
        bold += value::CBool(sheet->Cells(r, 2).Font().Bold());
    report("read formats of 20000 rows", timer.elapsed(), Rows / 10);

    const long after = peakKilobytes();
    std::printf("cells written %lld, non-empty read %lld, last balance %s, bold rows seen %d\n", cells, nonEmpty,
        qPrintable(value::CStr(last)), bold);
    // Peak growth in bytes divided by the cells written gives the memory per cell.
    std::printf("format records %d, texts %d, memory %.1f bytes a cell (peak RSS growth)\n", book->formats().count(),
        book->strings().count(), (after - before) * 1024.0 / double(cells));
    return 0;
}
