/*
 * Writes one worksheet into a libxlsxwriter worksheet, starting from writeSheet. When cells are
 * streamed, only the links (whose shown texts are kept in m_streamed for packaging) and the
 * deepest row outline level go through libxlsxwriter. Otherwise the rows, cells and links go
 * through it. Columns, merged areas, page setup and line charts follow in both modes. Formats come
 * from format() or explicitFormat(), and every libxlsxwriter failure passes through check(). Rows
 * and columns are 1-based here and 0-based in libxlsxwriter, hence the "- 1" on every coordinate.
 */
#include "value/Conversions.h"
#include "value/Error.h"
#include "xl/CellErrors.h"
#include "xl/Chart.h"
#include "xl/ChartObjects.h"
#include "xl/HPageBreaks.h"
#include "xl/Hyperlinks.h"
#include "xl/PageSetup.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"
#include "xl/xlsx/XlsxCodes.h"
#include "xl/xlsx/XlsxWriterSession.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace xl {

namespace {

// Margins and header offsets are kept in points, and libxlsxwriter takes inches.
constexpr double PointsPerInch = 72;
// A 96-dpi screen, so 72 points become 96 pixels.
constexpr double PixelsPerPoint = 96.0 / 72.0;
// libxlsxwriter's default chart size in pixels, which the chart options scale.
constexpr double ChartWidthPixels = 480;
constexpr double ChartHeightPixels = 288;

// The level here counts from 1, meaning no outline, and libxlsxwriter counts from 0 up to 7. So
// level 3 becomes 2, level 1 or below becomes 0, and level 12 becomes 7.
lxw_row_col_options outlineOptions(bool hidden, int level, bool collapsed)
{
    lxw_row_col_options options {};
    options.hidden = hidden ? LXW_TRUE : LXW_FALSE;
    options.level = uint8_t(std::clamp(level - 1, 0, 7));
    options.collapsed = collapsed ? LXW_TRUE : LXW_FALSE;
    return options;
}

// Backslashes are made slashes first, so "C:\a\b.xlsx" and "C:/a/b.xlsx" compare equal; relative
// paths are resolved against the current folder, and the comparison is case-sensitive.
bool sameFile(const QString& a, const QString& b)
{
    QString left = a, right = b;
    left.replace(u'\\', u'/');
    right.replace(u'\\', u'/');
    return QFileInfo(left).absoluteFilePath() == QFileInfo(right).absoluteFilePath();
}

// Such an address goes to libxlsxwriter unchanged; any other address is taken as a file path and
// gets the "external:" prefix.
bool isWebAddress(const QString& address)
{
    return address.contains(QLatin1String("://")) || address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
}

} // namespace

void XlsxWriter::Session::writeSheet(const Worksheet& sheet, lxw_worksheet* target)
{
    // The columns follow the cells: a formatted column range up to the last column would make
    // libxlsxwriter visit every column of the sheet for each row it writes.
    if (m_cells == Cells::Streamed) {
        writeLinks(sheet, target);
        writeOutlineLevels(sheet, target);
    } else {
        writeRows(sheet, target);
    }
    writeColumns(sheet, target);
    writeMergedAreas(sheet, target);
    writePageSetup(sheet, target);
    writeCharts(sheet, target);
}

// Runs of neighbouring columns with the same look become one libxlsxwriter column range, and the
// last run reaches MaxColumns.
void XlsxWriter::Session::writeColumns(const Worksheet& sheet, lxw_worksheet* target)
{
    struct Look {
        double width;
        bool hidden;
        int level;
        int format;
        bool collapsed = false;
        bool operator==(const Look&) const = default;
    };
    const CellStore& store = sheet.store();
    // Starts from the sheet's standard width, visible, outline level 1 and the sheet's default
    // format; stored properties override these, and a negative width keeps the standard width.
    const auto lookOf = [&](int column) {
        Look look {sheet.StandardWidth(), false, 1, sheet.defaultFormatIndex()};
        if (const ColumnProperties* properties = store.column(column)) {
            if (properties->width >= 0)
                look.width = properties->width;
            look.hidden = properties->hidden;
            look.level = properties->outlineLevel;
            if (properties->hasFormat)
                look.format = int(properties->format);
        }
        return look;
    };
    const auto writeColumnRange = [&](int first, int last, const Look& look) {
        lxw_row_col_options options = outlineOptions(look.hidden, look.level, look.collapsed);
        check(worksheet_set_column_opt(
            target, lxw_col_t(first - 1), lxw_col_t(last - 1), look.width, format(look.format), &options));
    };

    // Every column is written, those without properties at the sheet's standard width, which
    // differs from the file format's default.
    int first = 1;
    // Example: with three stored columns, 1 and 2 at width 20 and 3 at width 10, the loop runs to
    // column 4. Column 2 matches and is skipped, column 3 writes range 1-2, column 4 writes range
    // 3, and the final call writes 4 to MaxColumns at the standard width.
    Look current = lookOf(1);
    // Up to the first column without properties, but never past the last column of a sheet.
    for (int column = 2; column <= std::min(store.columnCount() + 1, MaxColumns); ++column) {
        Look look = lookOf(column);
        // Judged against the current run, which looks like the previous column, so each column
        // learns whether collapsedAfter marks it.
        look.collapsed = xlsx::SheetDataWriter::collapsedAfter(current.hidden, current.level, look.hidden, look.level);
        // collapsed takes part in the comparison, so a column marked collapsed always starts a
        // range of its own.
        if (look == current)
            continue;
        writeColumnRange(first, column - 1, current);
        first = column;
        current = look;
    }
    writeColumnRange(first, MaxColumns, current);
}

// The result points into the sheet's link list, ordered by row and then column, so writeRows can
// consume it in one pass beside the rows. Links at the same cell keep no defined order.
std::vector<const Hyperlink*> XlsxWriter::Session::sortedLinks(const Worksheet& sheet) const
{
    std::vector<const Hyperlink*> links;
    for (const Hyperlink& link : sheet.Hyperlinks().links())
        links.push_back(&link);
    std::sort(links.begin(), links.end(), [](const Hyperlink* a, const Hyperlink* b) {
        return std::pair(a->row, a->column) < std::pair(b->row, b->column);
    });
    return links;
}

// The links through libxlsxwriter, which writes their relationships; the texts they show are kept
// for the streamed cells (libxlsxwriter's own cells are dropped when the file is packaged).
void XlsxWriter::Session::writeLinks(const Worksheet& sheet, lxw_worksheet* target)
{
    // Each sheet gets an entry even when it has no links, so m_streamed holds one entry per sheet
    // written this way.
    StreamedSheet streamed {&sheet, {}};
    for (const Hyperlink* link : sortedLinks(sheet)) {
        // find gives nullptr for a link on an empty cell; that link still keeps its shown text for
        // the streamed cells.
        if (auto text = writeLink(sheet, target, *link, sheet.store().find(link->row, link->column)))
            streamed.links.push_back(std::move(*text));
    }
    m_streamed.push_back(std::move(streamed));
}

// The deepest row outline level, which the sheet's format properties carry.
void XlsxWriter::Session::writeOutlineLevels(const Worksheet& sheet, lxw_worksheet* target)
{
    // The level only ever rises above what libxlsxwriter already holds. For example, a deepest
    // level of 3 stores 2, and anything above 8 is capped at 7.
    const CellStore& store = sheet.store();
    int deepest = 1;
    for (int r = 1; r <= store.rowCount(); ++r)
        deepest = std::max(deepest, int(store.row(r)->properties.outlineLevel));
    target->outline_row_level = std::max<std::uint8_t>(target->outline_row_level, std::uint8_t(std::min(deepest - 1, 7)));
}

// For each row, its properties are written first, then its cells, then its links. A link therefore
// replaces whatever libxlsxwriter holds at its cell.
void XlsxWriter::Session::writeRows(const Worksheet& sheet, lxw_worksheet* target)
{
    const std::vector<const Hyperlink*> links = sortedLinks(sheet);
    auto nextLink = links.begin();

    const CellStore& store = sheet.store();
    // Links may lie below the last stored row. For example, with 10 rows and a link at row 15, the
    // loop runs to 15, and rows 11 to 14 get default properties.
    const int lastRow = std::max(store.rowCount(), links.empty() ? 0 : links.back()->row);
    bool previousHidden = false;
    int previousLevel = 1;
    for (int r = 1; r <= lastRow; ++r) {
        const Row* row = store.row(r);
        const RowProperties properties = row ? row->properties : RowProperties {};
        const bool collapsed
            = xlsx::SheetDataWriter::collapsedAfter(previousHidden, previousLevel, properties.hidden, properties.outlineLevel);
        // A row that differs in nothing from the default gets no row call at all; the collapsed
        // flag alone is enough to need one.
        if (properties.height >= 0 || properties.hidden || properties.outlineLevel > 1 || properties.hasFormat
            || collapsed) {
            lxw_row_col_options options = outlineOptions(properties.hidden, properties.outlineLevel, collapsed);
            // A negative height means none was set, so the row keeps libxlsxwriter's default
            // height.
            check(worksheet_set_row_opt(target, lxw_row_t(r - 1),
                properties.height >= 0 ? properties.height : LXW_DEF_ROW_HEIGHT,
                properties.hasFormat ? format(int(properties.format)) : nullptr, &options));
        }
        // Kept for collapsedAfter on the next row, including rows that were not written.
        previousHidden = properties.hidden;
        previousLevel = properties.outlineLevel;

        if (row) {
            for (const Cell& cell : row->cells)
                writeCell(sheet, target, r, cell);
        }
        // Because the links are sorted and lastRow reaches the last link's row, every link is
        // consumed. writeLink returns nullopt only for a non-null cell, so *cell is valid below.
        for (; nextLink != links.end() && (*nextLink)->row == r; ++nextLink) {
            const Cell* cell = store.find(r, (*nextLink)->column);
            // The link wrote a text into its cell; a cell of another kind gets its own value back.
            if (!writeLink(sheet, target, **nextLink, cell))
                writeCell(sheet, target, r, *cell);
        }
    }
}

// The cell's format is looked up first. Blank, number and text cells are written directly. Other
// kinds are written from the value the sheet reports for them, either as a plain value or as a
// formula with its cached result.
void XlsxWriter::Session::writeCell(const Worksheet& sheet, lxw_worksheet* target, int row, const Cell& cell)
{
    const auto r = lxw_row_t(row - 1);
    const auto c = lxw_col_t(cell.column - 1);
    lxw_format* look = format(int(cell.format));
    // A null format means the cell looks like the file's default. If its row or column has a
    // format, or the sheet's default differs from record 0, it needs an explicit one to keep that
    // look.
    if (!look) {
        // libxlsxwriter gives a cell without a format the format of its row or column.
        const Row* inRow = sheet.store().row(row);
        const ColumnProperties* inColumn = sheet.store().column(cell.column);
        if ((inRow && inRow->properties.hasFormat) || (inColumn && inColumn->hasFormat)
            || sheet.defaultFormatIndex() != 0)
            look = explicitFormat(int(cell.format));
    }
    switch (cell.kind) {
    case CellKind::Blank: check(worksheet_write_blank(target, r, c, look)); return;
    case CellKind::Number: check(worksheet_write_number(target, r, c, cell.data.number, look)); return;
    case CellKind::Text:
        check(worksheet_write_string(target, r, c, sheet.strings().view(cell.data.index).toUtf8().constData(), look));
        return;
    default: break;
    }

    const value::Variant v = sheet.valueOf(row, cell);
    if (cell.kind != CellKind::Formula) {
        if (v.isError()) {
            const QByteArray text = errorLiteral(v.errorCode()).toUtf8();
            // An error value is written as a formula whose text and cached result are both the
            // error's literal.
            check(worksheet_write_formula_str(target, r, c, text.constData(), look, text.constData()));
        } else if (v.kind() == value::Variant::Kind::Boolean) {
            check(worksheet_write_boolean(target, r, c, v.boolValue(), look));
        } else if (v.kind() == value::Variant::Kind::Date) {
            check(worksheet_write_number(target, r, c, v.dateValue().serial(), look));
        } else if (v.hasValue()) {
            check(worksheet_write_number(target, r, c, value::CDbl(v), look));
        } else {
            check(worksheet_write_blank(target, r, c, look));
        }
        return;
    }

    const QByteArray formula = sheet.cellFormula(row, cell.column).toUtf8();
    if (v.isString() || v.isError()) {
        const QByteArray result = (v.isError() ? errorLiteral(v.errorCode()) : v.stringValue()).toUtf8();
        check(worksheet_write_formula_str(target, r, c, formula.constData(), look, result.constData()));
        return;
    }
    // An empty result, or one of any other kind, is cached as 0.
    double result = 0;
    if (v.kind() == value::Variant::Kind::Date)
        result = v.dateValue().serial();
    else if (v.kind() == value::Variant::Kind::Boolean)
        result = v.boolValue() ? 1 : 0;
    else if (v.isNumber())
        result = value::CDbl(v);
    check(worksheet_write_formula_num(target, r, c, formula.constData(), look, result));
}

// The target chooses the URL. An empty address, or one naming this file by its shown name or its
// saved full name, becomes "internal:" plus the sub-address. A web address stays as it is, any
// other path gets "external:", and a sub-address is added after '#'. For example, Address "" and
// SubAddress "Sheet2!A1" give "internal:Sheet2!A1", shown as "Sheet2!A1".
std::optional<xlsx::SheetDataWriter::LinkText> XlsxWriter::Session::writeLink(
    const Worksheet& sheet, lxw_worksheet* target, const Hyperlink& link, const Cell* cell)
{
    QString url;
    if (link.Address.isEmpty() || sameFile(link.Address, m_shownName)
        || (!m_workbook.Path().isEmpty() && sameFile(link.Address, m_workbook.FullName()))) {
        url = QStringLiteral("internal:") + link.SubAddress;
    } else {
        url = isWebAddress(link.Address) ? link.Address : QStringLiteral("external:") + link.Address;
        if (!link.SubAddress.isEmpty())
            url += u'#' + link.SubAddress;
    }
    // The shown text is the text cell's own string, then TextToDisplay, and finally the address
    // itself.
    QString shown;
    if (cell && cell->kind == CellKind::Text)
        shown = sheet.strings().at(cell->data.index);
    else if (!link.TextToDisplay.isEmpty())
        shown = link.TextToDisplay;
    else
        shown = link.Address.isEmpty() ? link.SubAddress : link.Address;
    const QByteArray tip = link.ScreenTip.toUtf8();
    // Always explicit, so the link keeps the cell's record rather than libxlsxwriter's own link
    // look.
    lxw_format* look = explicitFormat(sheet.cellFormatIndex(link.row, link.column));
    check(worksheet_write_url_opt(target, lxw_row_t(link.row - 1), lxw_col_t(link.column - 1),
        url.toUtf8().constData(), look, shown.toUtf8().constData(), tip.isEmpty() ? nullptr : tip.constData()));
    if (cell && cell->kind != CellKind::Text)
        return std::nullopt;
    // The xf index recorded here is the style the streamed cell will carry.
    return xlsx::SheetDataWriter::LinkText {link.row, link.column, shown, lxw_format_get_xf_index(look)};
}

void XlsxWriter::Session::writeMergedAreas(const Worksheet& sheet, lxw_worksheet* target)
{
    // worksheet_merge_range writes the cells of the area, which constant-memory mode refuses for rows
    // already written; the area is entered in the sheet's list directly, as merge_range would.
    for (const Area& area : sheet.mergedAreas()) {
        // When the counter is at the largest value its type holds, the save stops with an error
        // rather than letting the counter wrap.
        if (target->merged_range_count == std::numeric_limits<decltype(target->merged_range_count)>::max())
            throw value::Error(value::err::ApplicationDefined,
                QStringLiteral("Die Datei \"%1\" kann nicht gespeichert werden: zu viele verbundene "
                               "Bereiche auf Blatt \"%2\"")
                    .arg(m_shownName, sheet.Name()));
        // Zeroed, as an entry added by merge_range would be; once inserted, it belongs to the
        // sheet's list.
        auto* range = static_cast<lxw_merged_range*>(std::calloc(1, sizeof(lxw_merged_range)));
        // check raises on this error, so a null range is never filled in.
        if (!range)
            check(LXW_ERROR_MEMORY_MALLOC_FAILED);
        range->first_row = lxw_row_t(area.top - 1);
        range->last_row = lxw_row_t(area.bottom - 1);
        range->first_col = lxw_col_t(area.left - 1);
        range->last_col = lxw_col_t(area.right - 1);
        STAILQ_INSERT_TAIL(target->merged_ranges, range, list_pointers);
        ++target->merged_range_count;
    }
}

namespace {

using HeaderSetter = lxw_error (*)(lxw_worksheet*, const char*, lxw_header_footer_options*);
// 0.3 inch, that is 21.6 points.
constexpr double DefaultHeaderMargin = 0.3 * PointsPerInch;

} // namespace

// One header or footer: its three sections joined with their codes, and the pictures of the sections
// whose text asks for one ("&G"); a picture without a readable file leaves its code out. An empty
// header or footer is written only to keep a margin other than the file's default.
void XlsxWriter::Session::writeHeader(lxw_worksheet* target, bool footer, const QString (&sections)[3],
    const PageSetup::Graphic* const (&pictures)[3], double margin)
{
    // Example: left "Page &P", an empty centre and right "&G" with a readable picture give "&LPage
    // &P&R&G" with image_right set. If that picture were unreadable, "&G" is removed, the right
    // section becomes empty, and the text is just "&LPage &P".
    static const char* const Codes[3] = {"&L", "&C", "&R"};
    QByteArray text;
    QByteArray files[3];
    for (int i = 0; i < 3; ++i) {
        QString section = sections[i];
        if (section.contains(QLatin1String("&G"), Qt::CaseInsensitive)) {
            const QString file = pictures[i]->Filename();
            if (!file.isEmpty() && QFileInfo(file).isReadable())
                files[i] = QFile::encodeName(file);
            else
                section.remove(QLatin1String("&G"), Qt::CaseInsensitive);
        }
        if (!section.isEmpty())
            text += Codes[i] + section.toUtf8();
    }
    // Compared with a tolerance, so a margin stored as 21.6 points still counts as the default.
    if (text.isEmpty() && std::abs(margin - DefaultHeaderMargin) < 1e-9)
        return;
    lxw_header_footer_options options {};
    // Points to inches: a 36-point margin becomes 0.5.
    options.margin = margin / PointsPerInch;
    options.image_left = files[0].isEmpty() ? nullptr : files[0].data();
    options.image_center = files[1].isEmpty() ? nullptr : files[1].data();
    options.image_right = files[2].isEmpty() ? nullptr : files[2].data();
    const HeaderSetter set = footer ? worksheet_set_footer_opt : worksheet_set_header_opt;
    check(set(target, text.constData(), &options));
}

void XlsxWriter::Session::writePageSetup(const Worksheet& sheet, lxw_worksheet* target)
{
    const PageSetup& setup = sheet.PageSetup();
    // A first row or column of 0 means no print titles.
    if (setup.printTitleFirstRow() > 0)
        check(worksheet_repeat_rows(
            target, lxw_row_t(setup.printTitleFirstRow() - 1), lxw_row_t(setup.printTitleLastRow() - 1)));
    if (setup.printTitleFirstColumn() > 0)
        check(worksheet_repeat_columns(
            target, lxw_col_t(setup.printTitleFirstColumn() - 1), lxw_col_t(setup.printTitleLastColumn() - 1)));
    if (const auto area = setup.printArea())
        check(worksheet_print_area(target, lxw_row_t(area->top - 1), lxw_col_t(area->left - 1),
            lxw_row_t(area->bottom - 1), lxw_col_t(area->right - 1)));
    if (setup.Orientation() == xlLandscape)
        worksheet_set_landscape(target);
    worksheet_set_paper(target, uint8_t(setup.PaperSize()));
    // A zoom of 0 means fit to fitWide × fitTall pages. A zoom of 100 is the default and is not
    // written; any other value, such as 75, becomes the print scale.
    if (setup.zoomPercent() == 0)
        worksheet_fit_to_pages(target, uint16_t(setup.fitWide()), uint16_t(setup.fitTall()));
    else if (setup.zoomPercent() != 100)
        worksheet_set_print_scale(target, uint16_t(setup.zoomPercent()));
    worksheet_set_margins(target, setup.LeftMargin() / PointsPerInch, setup.RightMargin() / PointsPerInch,
        setup.TopMargin() / PointsPerInch, setup.BottomMargin() / PointsPerInch);

    writeHeader(target, false, {setup.LeftHeader(), setup.CenterHeader(), setup.RightHeader()},
        {&setup.LeftHeaderPicture(), &setup.CenterHeaderPicture(), &setup.RightHeaderPicture()}, setup.HeaderMargin());
    writeHeader(target, true, {setup.LeftFooter(), setup.CenterFooter(), setup.RightFooter()},
        {&setup.LeftFooterPicture(), &setup.CenterFooterPicture(), &setup.RightFooterPicture()}, setup.FooterMargin());

    const std::vector<int>& breaks = sheet.HPageBreaks().rows();
    if (!breaks.empty()) {
        // The file names the row above a break; the list ends with 0.
        std::vector<lxw_row_t> rows;
        for (int row : breaks)
            rows.push_back(lxw_row_t(row - 1));
        // Rows are converted from 1-based here; for example, a break stored at row 10 is written
        // as 9.
        rows.push_back(0);
        check(worksheet_set_h_pagebreaks(target, rows.data()));
    }
}

// Only line charts, with or without markers, that have at least one series are written. Their
// series ranges are read from this same sheet, named by its UTF-8 name.
void XlsxWriter::Session::writeCharts(const Worksheet& sheet, lxw_worksheet* target)
{
    const QByteArray sheetName = sheet.Name().toUtf8();
    for (const auto& frame : sheet.ChartObjects().items()) {
        const Chart& chart = frame->Chart();
        if (chart.ChartType() != xlLine && chart.ChartType() != xlLineMarkers)
            continue;
        const std::vector<Chart::Series> series = chart.series();
        if (series.empty())
            continue;
        lxw_chart* made = workbook_add_chart(m_book, LXW_CHART_LINE);
        if (!made)
            check(LXW_ERROR_MEMORY_MALLOC_FAILED);
        for (const Chart::Series& one : series) {
            lxw_chart_series* line = chart_add_series(made, nullptr, nullptr);
            if (!line)
                check(LXW_ERROR_MEMORY_MALLOC_FAILED);
            chart_series_set_values(line, sheetName.constData(), lxw_row_t(one.values.top - 1),
                lxw_col_t(one.values.left - 1), lxw_row_t(one.values.bottom - 1), lxw_col_t(one.values.right - 1));
            if (one.categories)
                chart_series_set_categories(line, sheetName.constData(), lxw_row_t(one.categories->top - 1),
                    lxw_col_t(one.categories->left - 1), lxw_row_t(one.categories->bottom - 1),
                    lxw_col_t(one.categories->right - 1));
            if (one.name)
                chart_series_set_name_range(
                    line, sheetName.constData(), lxw_row_t(one.name->top - 1), lxw_col_t(one.name->left - 1));
            chart_series_set_marker_type(
                line, chart.ChartType() == xlLineMarkers ? LXW_CHART_MARKER_AUTOMATIC : LXW_CHART_MARKER_NONE);
        }
        // A chart that has a title but empty title text gets neither call, so it keeps
        // libxlsxwriter's own title.
        if (chart.HasTitle() && !chart.chartTitle().Text().isEmpty())
            chart_title_set_name(made, chart.chartTitle().Text().toUtf8().constData());
        else if (!chart.HasTitle())
            chart_title_off(made);
        // The chart is anchored at cell A1 and placed by pixel offsets taken from the frame's
        // position in points.
        lxw_chart_options place {};
        place.x_offset = int32_t(frame->Left() * PixelsPerPoint);
        place.y_offset = int32_t(frame->Top() * PixelsPerPoint);
        // Scaled against libxlsxwriter's default size. For example, a 360-point width is 480
        // pixels, giving an x_scale of 1.0.
        place.x_scale = frame->Width() * PixelsPerPoint / ChartWidthPixels;
        place.y_scale = frame->Height() * PixelsPerPoint / ChartHeightPixels;
        check(worksheet_insert_chart_opt(target, 0, 0, made, &place));
    }
}

} // namespace xl
