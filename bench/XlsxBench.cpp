// Saving and loading a sheet of 300,000 rows through the file layer, beside the same data written
// directly with libxlsxwriter. Every phase runs in a process of its own, so that each peak resident
// set size is the phase's own:
//   bench_xlsx            runs all phases and prints a table
//   bench_xlsx PHASE DIR  runs one phase (model, save, load, template, direct, direct-standard) with
//                         files in DIR; template adds the saved sheet to a workbook as a template

#include "xl/Application.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"
#include "xl/xlsx/FileSupport.h"
#include "xl/xlsx/XlsxWriter.h"

#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

// The sheet's row count; the load and template phases compare the rows they read against it, so
// their exit code reports a short or long sheet.
constexpr int Rows = 300000;
constexpr int Columns = 6;

// The process's peak resident set so far, taking ru_maxrss as kilobytes; being per process, it is
// why each phase runs in its own child.
double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

QString amountText(int row)
{
    return QStringLiteral("Buchung %1").arg(row);
}
// Cycles every 1000 rows from -300 upward in steps of 1.25, e.g. row 1234 gives 234 * 1.25 - 300 =
// -7.5.
double amount(int row)
{
    return (row % 1000) * 1.25 - 300;
}
// The serial repeats every 366 rows.
double dateSerial(int row)
{
    return 45292 + row % 366;
}

// The data of the benchmark as a workbook: number, text, date, amount, account code, formula.
std::shared_ptr<xl::Workbook> buildModel(const std::shared_ptr<xl::Application>& application)
{
    // Builds the same six columns that writeDirect writes, so the two files carry the same data.
    auto workbook = application->Workbooks().Add();
    auto sheet = workbook->ActiveSheet();
    xl::CellFormat date;
    date.numberFormat = QStringLiteral("dd.mm.yyyy");
    xl::CellFormat money;
    money.numberFormat = QStringLiteral("#,##0.00");
    // Each format is interned once and its index set per cell in the loop below.
    const int dateFormat = workbook->formats().intern(date);
    const int moneyFormat = workbook->formats().intern(money);
    for (int row = 1; row <= Rows; ++row) {
        sheet->setCellConstant(row, 1, value::Variant(row));
        sheet->setCellConstant(row, 2, value::Variant(amountText(row)));
        sheet->setCellConstant(row, 3, value::Variant(value::Date(dateSerial(row))));
        sheet->setCellFormatIndex(row, 3, dateFormat);
        sheet->setCellConstant(row, 4, value::Variant(value::Currency::fromDouble(amount(row))));
        sheet->setCellFormatIndex(row, 4, moneyFormat);
        // Odd rows get the text "1000", even rows "2000".
        sheet->setCellConstant(row, 5, value::Variant(row % 2 ? QStringLiteral("1000") : QStringLiteral("2000")));
        // The formula names column D of its own row; no cached result is set here.
        sheet->setCellFormula(row, 6, QStringLiteral("=D%1*2").arg(row));
    }
    return workbook;
}

void writeDirect(const QString& path, bool constantMemory)
{
    lxw_workbook_options options {};
    // In constant memory mode libxlsxwriter flushes rows as it goes, so cells must come in row
    // order, as the loop writes them.
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* date = workbook_add_format(workbook);
    format_set_num_format(date, "dd.mm.yyyy");
    lxw_format* money = workbook_add_format(workbook);
    format_set_num_format(money, "#,##0.00");
    for (int row = 1; row <= Rows; ++row) {
        // libxlsxwriter counts rows and columns from 0, the model from 1: row 1 becomes 0, column
        // 6 becomes 5.
        const auto r = lxw_row_t(row - 1);
        worksheet_write_number(sheet, r, 0, row, nullptr);
        worksheet_write_string(sheet, r, 1, amountText(row).toUtf8().constData(), nullptr);
        worksheet_write_number(sheet, r, 2, dateSerial(row), date);
        worksheet_write_number(sheet, r, 3, amount(row), money);
        worksheet_write_string(sheet, r, 4, row % 2 ? "1000" : "2000", nullptr);
        // Stores amount * 2 as the formula's cached result, the value the formula yields.
        worksheet_write_formula_num(
            sheet, r, 5, QStringLiteral("=D%1*2").arg(row).toUtf8().constData(), nullptr, amount(row) * 2);
    }
    // Closing writes the file; its return code is not checked.
    workbook_close(workbook);
}

void report(const char* phase, double seconds, const QString& file = {})
{
    std::printf("%-40s %8.2f s   peak RSS %8.1f MB", phase, seconds, peakMegabytes());
    if (!file.isEmpty())
        std::printf("   file %6.1f MB", double(QFileInfo(file).size()) / (1024.0 * 1024.0));
    std::printf("\n");
    std::fflush(stdout);
}

int runPhase(const QString& phase, const QDir& folder)
{
    QElapsedTimer timer;
    // The save phase writes this file and the load and template phases read it, so save must run
    // before them.
    const QString saved = folder.filePath(QStringLiteral("modell.xlsx"));
    if (phase == QLatin1String("direct") || phase == QLatin1String("direct-standard")) {
        // "direct" uses constant memory, "direct-standard" the default mode.
        const bool constant = phase == QLatin1String("direct");
        const QString path
            = folder.filePath(constant ? QStringLiteral("direkt.xlsx") : QStringLiteral("standard.xlsx"));
        timer.start();
        writeDirect(path, constant);
        report(constant ? "libxlsxwriter direct, constant memory" : "libxlsxwriter direct, standard mode",
            timer.nsecsElapsed() / 1e9, path);
        return 0;
    }
    // Every phase that goes through the model gets an application with file support installed.
    const auto application = xl::Application::create();
    xl::installFileSupport(*application);
    if (phase == QLatin1String("load")) {
        timer.start();
        auto workbook = application->Workbooks().Add();
        xl::loadWorkbook(workbook, saved);
        report("load (XlsxReader into the model)", timer.nsecsElapsed() / 1e9);
        // A nonzero exit makes main stop with "phase load failed".
        return workbook->ActiveSheet()->store().rowCount() == Rows ? 0 : 1;
    }
    if (phase == QLatin1String("template")) {
        timer.start();
        auto workbook = application->Workbooks().Add();
        // The saved file is passed as the Variant argument, which the header describes as adding
        // it as a template.
        const auto sheet = workbook->Sheets().Add({}, {}, 1, value::Variant(saved));
        report("template (its sheet added to a workbook)", timer.nsecsElapsed() / 1e9);
        return sheet->store().rowCount() == Rows ? 0 : 1;
    }
    // Both the model and save phases build the model; for save the timer is restarted below, so
    // its time is the save's alone while its peak RSS includes the build.
    timer.start();
    const auto workbook = buildModel(application);
    if (phase == QLatin1String("model")) {
        report("build the model only", timer.nsecsElapsed() / 1e9);
        return 0;
    }
    timer.start();
    xl::XlsxWriter::save(*workbook, saved);
    report("save (XlsxWriter from the model)", timer.nsecsElapsed() / 1e9, saved);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qt(argc, argv);
    const QStringList arguments = qt.arguments();
    // Exactly two arguments mean a child run of one phase.
    if (arguments.size() == 3)
        return runPhase(arguments[1], QDir(arguments[2]));

    QTemporaryDir folder;
    std::printf("%d rows x %d columns (number, text, date, amount, code, formula)\n", Rows, Columns);
    std::fflush(stdout);
    // The order matters: save precedes load and template, which read its file.
    for (const char* phase : {"model", "save", "load", "template", "direct", "direct-standard"}) {
        QProcess child;
        // Forwarded channels let each child's report line appear directly on this process's
        // output.
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(phase), folder.path()});
        // Waits without a timeout; a failed start or any nonzero exit ends the run before the
        // remaining phases.
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::fprintf(stderr, "phase %s failed\n", phase);
            return 1;
        }
    }
    return 0;
}
