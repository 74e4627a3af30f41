/*
 * Turns the results of a run into plain text that can be compared line by line: folder renders
 * every .xlsx file of an output folder in name order, then its run.log. For each workbook a newly
 * created application loads the file. sheet then writes, per sheet, the print titles, hidden and
 * outlined rows and columns as runs, number formats as rectangles, fills per run of rows, and
 * every non-empty cell with its formula and value. Pins from pin restrict chosen sheets to a row
 * window. log drops trace lines and strips folders and timings.
 */
#include "host/ScenarioDump.h"

#include "value/Currency.h"
#include "value/Date.h"
#include "value/Error.h"
#include "value/Variant.h"
#include "xl/Application.h"
#include "xl/CellAddress.h"
#include "xl/CellErrors.h"
#include "xl/PageSetup.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"
#include "xl/xlsx/FileSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <functional>

namespace host {

namespace {

// The backslash is escaped first, so the backslashes added for quotes and control characters are
// not doubled: a"b becomes "a\"b".
QString quoted(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Integers print in full and floating values with up to 15 significant digits. Dates print as
// yyyy-MM-dd, with the time only when there is one. Strings are quoted and cell errors printed as
// their literal; any other kind gives "", which the cell listing skips.
QString valueText(const value::Variant& v)
{
    using Kind = value::Variant::Kind;
    switch (v.kind()) {
    case Kind::Boolean:
        return v.boolValue() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Kind::Byte:
    case Kind::Integer:
    case Kind::Long:
        return QString::number(v.integralValue());
    case Kind::Single:
    case Kind::Double:
        return QString::number(v.floatValue(), 'g', 15);
    case Kind::Currency:
        return v.currencyValue().toInvariantString();
    case Kind::Date: {
        const value::Date d = v.dateValue();
        return d.toQDateTime().toString(d.hasTime() ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
    }
    case Kind::String:
        return quoted(v.stringValue());
    case Kind::ErrorValue:
        return xl::errorLiteral(v.errorCode());
    default:
        return QString();
    }
}

// Compared with the defaulted == when neighbouring columns' format runs are matched.
struct Run {
    int first;
    int last;
    QString key;
    bool operator==(const Run&) const = default;
};

// Consecutive positions from..to with the same non-empty key.
QList<Run> keyRuns(int from, int to, const std::function<QString(int)>& keyOf)
{
    QList<Run> out;
    // An empty key breaks a run just as a key change does: keys "", "a", "a", "", "a" at positions
    // 1 to 5 give the runs 2..3 "a" and 5..5 "a".
    for (int i = from; i <= to; ++i) {
        const QString key = keyOf(i);
        if (key.isEmpty())
            continue;
        if (!out.isEmpty() && out.back().last == i - 1 && out.back().key == key)
            out.back().last = i;
        else
            out.append({i, i, key});
    }
    return out;
}

// Consecutive positions from..to with the same non-empty key, as "first:last key" (or "first key").
QStringList runs(int from, int to, const std::function<QString(int)>& keyOf, const std::function<QString(int)>& name)
{
    QStringList out;
    for (const Run& run : keyRuns(from, to, keyOf)) {
        // A single position prints alone. The key "*", used for on/off flags, is left out, so
        // hidden columns A and B read "A:B" while an outline reads "5:7 level 2".
        const QString span = run.first == run.last ? name(run.first) : name(run.first) + QLatin1Char(':') + name(run.last);
        out << (run.key == QLatin1String("*") ? span : span + QLatin1Char(' ') + run.key);
    }
    return out;
}

QString rowName(int row)
{
    return QString::number(row);
}

void addLine(QStringList& lines, const QString& label, const QStringList& items)
{
    if (!items.isEmpty())
        lines << label + QStringLiteral(": ") + items.join(QStringLiteral(", "));
}

// Absolute paths lose their folders; what follows the last "/" stays.
QString withoutFolders(QString line)
{
    // A chain of "/segment" parts ending in "/" is removed when it starts the text or follows
    // whitespace, a quote, "=" or "("; that leading character is kept, so "saved
    // \"/tmp/out/Report.xlsx\"" becomes "saved \"Report.xlsx\"". Durations such as "1.25 s", "3
    // sec" or "2 secs" all become "0 s".
    static const QRegularExpression folders(QStringLiteral(R"((^|[\s"'=(])(?:/[^/\s"']+)+/)"));
    static const QRegularExpression seconds(QStringLiteral(R"(\b\d+(\.\d+)? s(ecs?)?\b)"));
    line.replace(folders, QStringLiteral("\\1"));
    line.replace(seconds, QStringLiteral("0 s"));
    return line;
}

} // namespace

ScenarioDump::SheetPin ScenarioDump::pin(const QString& text)
{
    // Text without an "@first:last" suffix names the whole sheet, with 0, 0 meaning no window;
    // "Journal@5:20" names rows 5 to 20 of Journal. The greedy (.*) keeps everything before the
    // last "@". A first row below 1, or a last row before the first, throws.
    SheetPin pin{text, 0, 0};
    static const QRegularExpression window(QStringLiteral(R"(^(.*)@(\d+):(\d+)$)"));
    const QRegularExpressionMatch m = window.match(text);
    if (m.hasMatch()) {
        pin = {m.captured(1), m.captured(2).toInt(), m.captured(3).toInt()};
        if (pin.firstRow < 1 || pin.lastRow < pin.firstRow)
            throw value::Error(value::err::InvalidProcedureCall, QStringLiteral("Zeilenfenster ungültig: ") + text);
    }
    return pin;
}

QString ScenarioDump::sheet(const xl::Worksheet& sheet, int firstRow, int lastRow)
{
    QStringList lines;
    // A firstRow of 0, as pin gives for a whole sheet, dumps from row 1 with no row cap.
    const bool window = firstRow > 0;
    lines << QStringLiteral("## ") + sheet.Name() + (window ? QStringLiteral(" (rows %1:%2)").arg(firstRow).arg(lastRow) : QString());
    const xl::Area used = sheet.UsedRange().area();
    const int top = window ? firstRow : 1;
    const int lastUsedRow = window ? std::min(lastRow, used.bottom) : used.bottom;
    // Hidden and outline runs reach up to the larger of the used range and the store's row and
    // column counts, so they also cover rows and columns beyond the last value; a window still
    // caps the rows at lastRow.
    const int lastRowShown = window ? std::min(lastRow, std::max(used.bottom, sheet.store().rowCount()))
                                    : std::max(used.bottom, sheet.store().rowCount());
    const int lastColumn = std::max(used.right, sheet.store().columnCount());
    const xl::PageSetup& page = sheet.PageSetup();
    QStringList titles;
    if (!page.PrintTitleRows().isEmpty())
        titles << QStringLiteral("rows ") + page.PrintTitleRows();
    if (!page.PrintTitleColumns().isEmpty())
        titles << QStringLiteral("columns ") + page.PrintTitleColumns();
    addLine(lines, QStringLiteral("print titles"), titles);

    const auto flag = [](bool on) { return on ? QStringLiteral("*") : QString(); };
    const auto level = [](int n) { return n > 1 ? QStringLiteral("level %1").arg(n) : QString(); };
    addLine(lines, QStringLiteral("hidden columns"),
        runs(1, lastColumn, [&](int c) { return flag(sheet.columnHidden(c)); }, xl::ColumnLetters));
    addLine(lines, QStringLiteral("hidden rows"),
        runs(top, lastRowShown, [&](int r) { return flag(sheet.rowHidden(r)); }, rowName));
    addLine(lines, QStringLiteral("column outline"),
        runs(1, lastColumn, [&](int c) { return level(sheet.columnOutlineLevel(c)); }, xl::ColumnLetters));
    addLine(lines, QStringLiteral("row outline"),
        runs(top, lastRowShown, [&](int r) { return level(sheet.rowOutlineLevel(r)); }, rowName));

    // Number formats other than General as rectangles: runs of rows, merged over neighbouring columns
    // whose runs are the same.
    QList<QList<Run>> formatRuns;
    // formatRuns[c - 1] holds column c's runs of non-General formats over the rows shown.
    for (int c = 1; c <= used.right; ++c)
        formatRuns.append(keyRuns(top, lastUsedRow, [&](int r) {
            const QString format = sheet.cellFormat(r, c).numberFormat;
            return format == QLatin1String("General") ? QString() : format;
        }));
    QStringList formats;
    for (int c = 1; c <= used.right;) {
        int last = c;
        while (last < used.right && formatRuns[last] == formatRuns[c - 1])
            ++last;
        for (const Run& run : formatRuns[c - 1]) {
            const QString from = xl::ColumnLetters(c) + QString::number(run.first);
            const QString to = xl::ColumnLetters(last) + QString::number(run.last);
            formats << QStringLiteral("  ") + (from == to ? from : from + QLatin1Char(':') + to) + QLatin1Char(' ') + run.key;
        }
        c = last + 1;
    }
    if (!formats.isEmpty())
        lines << QStringLiteral("number formats:") << formats;

    // Fills (colour as RRGGBB): runs of rows whose cells are filled alike, each with its column runs.
    const auto fillsOfRow = [&](int r) {
        const auto fillOf = [&](int c) {
            const xl::CellFormat& format = sheet.cellFormat(r, c);
            if (format.interiorPattern == xl::xlPatternNone)
                return QString();
            // The low byte is written first as RR, then the middle byte and the high byte: an
            // interiorColor of 0x0000FF prints as FF0000.
            const int color = format.interiorColor;
            return QStringLiteral("%1%2%3")
                .arg(color & 0xFF, 2, 16, QLatin1Char('0'))
                .arg((color >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                .arg((color >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
                .toUpper();
        };
        // A row's key is its whole list of column runs, so rows filled alike merge: rows 4 to 6,
        // each with C to J in one colour, print as one line "4:6 C:J FF0000".
        return runs(1, used.right, fillOf, xl::ColumnLetters).join(QStringLiteral(", "));
    };
    QStringList fills;
    for (const QString& run : runs(top, lastUsedRow, fillsOfRow, rowName))
        fills << QStringLiteral("  ") + run;
    if (!fills.isEmpty())
        lines << QStringLiteral("fills:") << fills;

    lines << QStringLiteral("cells:");
    // Rows and columns stop at the used range, with rows clipped to the window. A formula cell
    // prints as "formula -> value"; an empty row adds no line.
    for (int r = top; r <= lastUsedRow; ++r) {
        QStringList cells;
        for (int c = 1; c <= used.right; ++c) {
            const QString formula = sheet.cellFormula(r, c);
            const QString shown = valueText(sheet.cellValue(r, c));
            if (formula.isEmpty() && shown.isEmpty())
                continue;
            const QString text = formula.isEmpty() ? shown : formula + QStringLiteral(" -> ") + shown;
            cells << xl::ColumnLetters(c) + QLatin1Char('=') + text;
        }
        if (!cells.isEmpty())
            lines << QStringLiteral("  %1: ").arg(r) + cells.join(QStringLiteral(" | "));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString ScenarioDump::workbook(const QString& xlsxFile, const QList<SheetPin>& pins)
{
    // Each file gets a newly created application, with file support installed before loadWorkbook
    // is called.
    const auto app = xl::Application::create();
    xl::installFileSupport(*app);
    const auto book = app->Workbooks().Add();
    xl::loadWorkbook(book, xlsxFile);
    QString out = QStringLiteral("# ") + QFileInfo(xlsxFile).fileName() + QLatin1Char('\n');
    for (const auto& item : book->Sheets().items()) {
        // Without pins every sheet is dumped whole. With pins, only the sheets matched by name are
        // dumped, each in its window, and the others are listed as "not pinned".
        if (pins.isEmpty()) {
            out += sheet(*item);
            continue;
        }
        const auto pinned = std::find_if(pins.begin(), pins.end(), [&](const SheetPin& p) { return p.sheet == item->Name(); });
        out += pinned == pins.end() ? QStringLiteral("## ") + item->Name() + QStringLiteral(": not pinned\n")
                                    : sheet(*item, pinned->firstRow, pinned->lastRow);
    }
    return out;
}

QString ScenarioDump::log(const QString& logText, const QStringList& cut)
{
    QStringList lines;
    // Empty lines are dropped by the split, and lines beginning with "Trace: " or "Qt: " are left
    // out.
    for (QString line : logText.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("Trace: ")) || line.startsWith(QLatin1String("Qt: ")))
            continue;
        // Each cut folder is normalised by QDir::cleanPath and removed together with its trailing
        // "/"; withoutFolders then handles any absolute paths that remain.
        for (const QString& folder : cut)
            line.replace(QDir::cleanPath(folder) + QLatin1Char('/'), QString());
        lines << withoutFolders(line);
    }
    return QStringLiteral("# run.log\n") + lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString ScenarioDump::folder(const QString& outFolder, const QStringList& cut, const QList<SheetPin>& pins)
{
    const QDir dir(outFolder);
    QString out;
    // Only regular files matching *.xlsx, sorted by name, each followed by a blank line.
    for (const QString& file : dir.entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Name))
        out += workbook(dir.filePath(file), pins) + QLatin1Char('\n');
    QFile logFile(dir.filePath(QStringLiteral("run.log")));
    // A missing or unreadable run.log throws FileNotFound, though the workbooks have already been
    // rendered by then.
    if (!logFile.open(QIODevice::ReadOnly))
        throw value::Error(value::err::FileNotFound, QStringLiteral("Protokoll fehlt: ") + logFile.fileName());
    // The output folder's own absolute path joins the cut folders, so paths into it lose that
    // prefix.
    return out + log(QString::fromUtf8(logFile.readAll()), QStringList(cut) << dir.absolutePath());
}

} // namespace host
