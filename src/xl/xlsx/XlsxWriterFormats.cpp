/*
 * Turns the workbook's cell-format records into libxlsxwriter formats. format() makes each index's
 * lxw_format on first use and caches it, leaving null for records equal to a default CellFormat.
 * explicitFormat() puts one shared plain format in place of such a null, and assignStyles()
 * gathers every format's xf index for the streamed writer. describe() sets only the attributes
 * that differ from the library's defaults.
 */
#include "xl/Workbook.h"
#include "xl/xlsx/XlsxCodes.h"
#include "xl/xlsx/XlsxWriterSession.h"

namespace xl {

namespace {

// libxlsxwriter reads 0 as "no colour": black has a code of its own.
lxw_color_t lxwColor(int color)
{
    // An RGB of 0 becomes LXW_COLOR_BLACK; any other value passes through unchanged.
    const std::uint32_t rgb = xlsx::rgbFromColor(color);
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : rgb;
}

// A default-constructed FontFormat is the reference for which font name and size need writing.
const FontFormat DefaultFont;

} // namespace

lxw_format* XlsxWriter::Session::format(int index)
{
    // An index out of range, e.g. -1 or count(), falls back to record 0.
    if (index < 0 || index >= m_workbook.formats().count())
        index = 0;
    // A separate flag is needed because null is a valid cached result; without it a
    // default-looking record would be compared again on every call.
    if (!m_formatMade[std::size_t(index)]) {
        m_formatMade[std::size_t(index)] = true;
        // A record that looks like the file's default is written without a format: libxlsxwriter
        // looks such a format up again for every cell.
        const CellFormat& record = m_workbook.formats().at(index);
        if (!(record == CellFormat()))
            m_formats[std::size_t(index)] = newFormat(record);
    }
    return m_formats[std::size_t(index)];
}

lxw_format* XlsxWriter::Session::explicitFormat(int index)
{
    lxw_format* made = format(index);
    if (!made) {
        // Made once, on first demand, and shared by every index whose format() is null.
        if (!m_plainFormat)
            m_plainFormat = newFormat(CellFormat());
        made = m_plainFormat;
    }
    return made;
}

void XlsxWriter::Session::assignStyles()
{
    // Indices whose format() is null keep xf index 0.
    m_styles.assign(m_formats.size(), 0);
    for (std::size_t i = 0; i < m_formats.size(); ++i) {
        // format() makes any format not yet made, so every index gets its xf index here.
        if (lxw_format* made = format(int(i)))
            m_styles[i] = lxw_format_get_xf_index(made);
    }
}

lxw_format* XlsxWriter::Session::newFormat(const CellFormat& record)
{
    lxw_format* made = workbook_add_format(m_book);
    // check() throws for this error, so describe never receives a null format.
    if (!made)
        check(LXW_ERROR_MEMORY_MALLOC_FAILED);
    describe(made, record);
    return made;
}

void XlsxWriter::Session::describe(lxw_format* target, const CellFormat& format) const
{
    // General is the default number format and is compared without regard to case.
    if (format.numberFormat.compare(QLatin1String("General"), Qt::CaseInsensitive) != 0)
        format_set_num_format(target, format.numberFormat.toUtf8().constData());

    const FontFormat& font = format.font;
    if (font.name != DefaultFont.name)
        format_set_font_name(target, font.name.toUtf8().constData());
    if (font.size != DefaultFont.size)
        format_set_font_size(target, font.size);
    if (font.bold)
        format_set_bold(target);
    if (font.italic)
        format_set_italic(target);
    // Only single and double underline are written; other underline styles are left out.
    if (font.underline == xlUnderlineStyleSingle)
        format_set_underline(target, LXW_UNDERLINE_SINGLE);
    else if (font.underline == xlUnderlineStyleDouble)
        format_set_underline(target, LXW_UNDERLINE_DOUBLE);
    if (font.strikethrough)
        format_set_font_strikeout(target);
    // If both are set, superscript takes precedence over subscript.
    if (font.superscript)
        format_set_font_script(target, LXW_FONT_SUPERSCRIPT);
    else if (font.subscript)
        format_set_font_script(target, LXW_FONT_SUBSCRIPT);
    if (font.outlineFont)
        format_set_font_outline(target);
    if (font.shadow)
        format_set_font_shadow(target);
    if (!font.colorAutomatic)
        format_set_font_color(target, lxwColor(font.color));

    // Only the xlSolid pattern produces a fill; any other pattern writes none.
    if (format.interiorPattern == xlSolid) {
        format_set_pattern(target, LXW_PATTERN_SOLID);
        format_set_bg_color(target, lxwColor(format.interiorColor));
    }

    // A border code of 0 means no line, and then no colour is written either.
    const auto side
        = [&](BorderSide which, void (*setStyle)(lxw_format*, uint8_t), void (*setColor)(lxw_format*, lxw_color_t)) {
              const BorderFormat& border = format.border(which);
              const int code = xlsx::borderCode(border);
              if (code == 0)
                  return;
              setStyle(target, uint8_t(code));
              if (!border.colorAutomatic)
                  setColor(target, lxwColor(border.color));
          };
    side(BorderSide::Left, format_set_left, format_set_left_color);
    side(BorderSide::Right, format_set_right, format_set_right_color);
    side(BorderSide::Top, format_set_top, format_set_top_color);
    side(BorderSide::Bottom, format_set_bottom, format_set_bottom_color);
    // The file has one line style for both diagonals.
    const BorderFormat& down = format.border(BorderSide::DiagonalDown);
    const BorderFormat& up = format.border(BorderSide::DiagonalUp);
    const bool hasDown = xlsx::borderCode(down) != 0;
    const bool hasUp = xlsx::borderCode(up) != 0;
    if (hasDown || hasUp) {
        format_set_diag_type(target,
            hasDown && hasUp ? LXW_DIAGONAL_BORDER_UP_DOWN
                : hasDown    ? LXW_DIAGONAL_BORDER_DOWN
                             : LXW_DIAGONAL_BORDER_UP);
        const BorderFormat& line = hasDown ? down : up;
        format_set_diag_border(target, uint8_t(xlsx::borderCode(line)));
        if (!line.colorAutomatic)
            format_set_diag_color(target, lxwColor(line.color));
    }

    if (const int code = xlsx::horizontalCode(format.horizontalAlignment); code != LXW_ALIGN_NONE)
        format_set_align(target, uint8_t(code));
    // Bottom is the default vertical alignment and is not written.
    if (format.verticalAlignment != xlBottom)
        format_set_align(target, uint8_t(xlsx::verticalCode(format.verticalAlignment)));
    // The indent is capped at 250, so 300 is written as 250.
    if (format.indentLevel > 0)
        format_set_indent(target, uint8_t(std::min(format.indentLevel, 250)));
    if (format.wrapText)
        format_set_text_wrap(target);
    if (format.shrinkToFit)
        format_set_shrink(target);
    // Values up to 90 pass through; above 90 they become 90 minus the value, so 135 gives -45; 255
    // is written as 270.
    if (const int rotation = xlsx::rotationOfOrientation(format.orientation); rotation != 0)
        format_set_rotation(target, int16_t(rotation == 255 ? 270 : rotation > 90 ? 90 - rotation : rotation));
}

} // namespace xl
