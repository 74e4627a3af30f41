/*
 * Reads the styles part into a table of cell formats, one per xf of the cell format list, so a
 * cell's s attribute indexes the table directly. Number formats, fonts, fills and borders are
 * first collected into lists in file order. Each later xf looks these up by its ids, so the lists
 * must come before the xf elements that use them. The xf elements inside cellStyleXfs are skipped
 * whole so they do not enter the table. Each entry also records the quote prefix and whether its
 * number format shows dates.
 */
#include "xl/xlsx/XlsxStyles.h"

#include "xl/xlsx/XlsxCodes.h"

#include "xl/xlsx/XmlScanner.h"

#include <QHash>
#include <array>

namespace xl {

namespace {

using xlsx::XmlScanner;

struct Color {
    // automatic stays true when no colour attribute can be read.
    bool automatic = true;
    int value = 0;
};

// The colours of the standard theme by theme index (light 1, dark 1, light 2, dark 2, accents 1 to 6,
// hyperlink, followed hyperlink) as 0xRRGGBB.
constexpr std::array<std::uint32_t, 12> ThemeColors = {0xFFFFFF, 0x000000, 0xEEECE1, 0x1F497D, 0x4F81BD, 0xC0504D,
    0x9BBB59, 0x8064A2, 0x4BACC6, 0xF79646, 0x0000FF, 0x800080};
// Indexed colours 0 to 7 repeat the first eight of the palette.
constexpr int FirstPaletteIndex = 8;
constexpr int SystemForeground = 64;

// The attribute's value, entities replaced, as text for the code tables.
QString text(XmlScanner& xml, QByteArrayView name)
{
    return xml.decoded(xml.attribute(name));
}

// A missing or non-numeric attribute gives the fallback; blanks around the number are allowed.
int number(const XmlScanner& xml, QByteArrayView name, int otherwise = 0)
{
    bool ok = false;
    const int v = xml.attribute(name).trimmed().toInt(&ok);
    return ok ? v : otherwise;
}

Color readColor(XmlScanner& xml)
{
    Color color;
    if (xml.hasAttribute("rgb")) {
        // colorFromArgbText gives a negative value for a text it cannot read, which leaves the
        // colour automatic.
        const int value = xlsx::colorFromArgbText(text(xml, "rgb"));
        if (value >= 0)
            color = {false, value};
    } else if (xml.hasAttribute("indexed")) {
        int index = number(xml, "indexed");
        // Indexes 0 to 7 are moved to 8 to 15, and indexes of 64 and above stay automatic.
        // Example: indexed 10 gives paletteColor(3).
        if (index < FirstPaletteIndex)
            index += FirstPaletteIndex;
        if (index < SystemForeground)
            color = {false, paletteColor(index - FirstPaletteIndex + 1)};
    } else if (xml.hasAttribute("theme")) {
        const int index = number(xml, "theme");
        // A theme index outside the table stays automatic.
        if (index >= 0 && index < int(ThemeColors.size()))
            color = {false, xlsx::colorFromRgb(ThemeColors[std::size_t(index)])};
    }
    return color;
}

// The next child of the current element; false at the element's end (or an error).
bool nextChild(XmlScanner& xml)
{
    // Text between elements is passed over. An end element, the end of the document or an error
    // ends the children.
    for (;;) {
        switch (xml.next()) {
        case XmlScanner::Token::StartElement: return true;
        case XmlScanner::Token::Text: break;
        default: return false;
        }
    }
}

// <b/>, <b val="1"/>, <b val="true"/> are on; val="0" or "false" off.
bool flag(const XmlScanner& xml)
{
    const auto v = xml.attribute("val");
    // A missing val counts as on.
    return v.isEmpty() || (v != "0" && v != "false");
}

FontFormat readFont(XmlScanner& xml)
{
    FontFormat font;
    // Each child is skipped after its attributes are read, so the next nextChild call sees a
    // sibling.
    while (nextChild(xml)) {
        const auto name = xml.name();
        if (name == "b")
            font.bold = flag(xml);
        else if (name == "i")
            font.italic = flag(xml);
        else if (name == "strike")
            font.strikethrough = flag(xml);
        else if (name == "outline")
            font.outlineFont = flag(xml);
        else if (name == "shadow")
            font.shadow = flag(xml);
        else if (name == "u") {
            const auto v = xml.attribute("val");
            // A val of "single", a missing val and any other value all give a single underline.
            font.underline = v == "none"                   ? xlUnderlineStyleNone
                : v == "double" || v == "doubleAccounting" ? xlUnderlineStyleDouble
                                                           : xlUnderlineStyleSingle;
        } else if (name == "vertAlign") {
            const auto v = xml.attribute("val");
            font.superscript = v == "superscript";
            font.subscript = v == "subscript";
        } else if (name == "sz") {
            // An unreadable size gives 0.
            font.size = xml.attribute("val").trimmed().toDouble();
        } else if (name == "name") {
            font.name = text(xml, "val");
        } else if (name == "color") {
            // The standard theme's dark text (index 1) is the automatic colour.
            if (xml.attribute("theme") != "1") {
                const Color color = readColor(xml);
                font.colorAutomatic = color.automatic;
                font.color = color.value;
            }
        }
        xml.skipCurrentElement();
    }
    return font;
}

// The fill as the object model keeps it: colour and whether it is solid.
std::pair<int, int> readFill(XmlScanner& xml)
{
    // A fill without a patternFill, or with none as its pattern, keeps this default pair.
    std::pair<int, int> fill {16777215, xlPatternNone};
    while (nextChild(xml)) {
        if (xml.name() != "patternFill") {
            xml.skipCurrentElement();
            continue;
        }
        const QByteArray pattern = xml.attribute("patternType").toByteArray();
        Color foreground, background;
        while (nextChild(xml)) {
            if (xml.name() == "fgColor")
                foreground = readColor(xml);
            else if (xml.name() == "bgColor")
                background = readColor(xml);
            xml.skipCurrentElement();
        }
        // Any pattern other than none is kept as solid. Its colour is the foreground's, else the
        // background's, else 0.
        if (!pattern.isEmpty() && pattern != "none") {
            fill.second = xlSolid;
            fill.first = !foreground.automatic ? foreground.value : !background.automatic ? background.value : 0;
        }
    }
    return fill;
}

BorderFormat readLine(XmlScanner& xml)
{
    // The style name is mapped to a code and the code to a border format; of the children, only
    // color is read.
    BorderFormat line = xlsx::borderOfCode(xlsx::borderCodeOfName(text(xml, "style")));
    while (nextChild(xml)) {
        if (xml.name() == "color") {
            const Color color = readColor(xml);
            line.colorAutomatic = color.automatic;
            line.color = color.value;
        }
        xml.skipCurrentElement();
    }
    return line;
}

std::array<BorderFormat, 6> readBorder(XmlScanner& xml)
{
    std::array<BorderFormat, 6> lines;
    const auto on = [&](QByteArrayView name) {
        const auto v = xml.attribute(name);
        return v == "1" || v == "true";
    };
    // diagonalUp and diagonalDown sit on the border element and decide which diagonals the
    // diagonal child sets; with neither, the diagonal child sets nothing.
    const bool up = on("diagonalUp");
    const bool down = on("diagonalDown");
    while (nextChild(xml)) {
        const auto name = xml.name();
        std::vector<BorderSide> sides;
        // start and end are read as left and right.
        if (name == "left" || name == "start")
            sides = {BorderSide::Left};
        else if (name == "right" || name == "end")
            sides = {BorderSide::Right};
        else if (name == "top")
            sides = {BorderSide::Top};
        else if (name == "bottom")
            sides = {BorderSide::Bottom};
        else if (name == "diagonal") {
            if (down)
                sides.push_back(BorderSide::DiagonalDown);
            if (up)
                sides.push_back(BorderSide::DiagonalUp);
        }
        // readLine consumes every child, including those that set no side.
        const BorderFormat line = readLine(xml);
        for (BorderSide side : sides)
            lines[std::size_t(side)] = line;
    }
    return lines;
}

template <typename T> const T& itemOr(const std::vector<T>& items, int index, const T& otherwise)
{
    // An id outside the list gives the default item.
    return index >= 0 && index < int(items.size()) ? items[std::size_t(index)] : otherwise;
}

} // namespace

bool XlsxStyles::read(QIODevice* device)
{
    // A missing styles part leaves an empty table and counts as read.
    m_formats.clear();
    if (!device)
        return true;
    QHash<int, QString> numberFormats;
    std::vector<FontFormat> fonts;
    std::vector<std::pair<int, int>> fills;
    std::vector<std::array<BorderFormat, 6>> borders;

    XmlScanner xml(device);
    for (auto token = xml.next(); token != XmlScanner::Token::End; token = xml.next()) {
        if (token == XmlScanner::Token::Error)
            return false;
        if (token != XmlScanner::Token::StartElement)
            continue;
        const auto name = xml.name();
        if (name == "numFmt") {
            numberFormats.insert(number(xml, "numFmtId"), text(xml, "formatCode"));
        } else if (name == "font") {
            fonts.push_back(readFont(xml));
        } else if (name == "fill") {
            fills.push_back(readFill(xml));
        } else if (name == "border") {
            borders.push_back(readBorder(xml));
        } else if (name == "cellStyleXfs" || name == "dxfs") {
            xml.skipCurrentElement();
        } else if (name == "xf") {
            Entry entry;
            CellFormat& format = entry.format;
            const int numberFormat = number(xml, "numFmtId");
            // A custom numFmt with this id takes precedence over the built-in code; an id with
            // neither gives General.
            format.numberFormat = numberFormats.value(numberFormat, xlsx::builtinNumberFormat(numberFormat));
            if (format.numberFormat.isEmpty())
                format.numberFormat = QStringLiteral("General");
            format.font = itemOr(fonts, number(xml, "fontId"), FontFormat());
            const auto fill = itemOr(fills, number(xml, "fillId"), std::pair<int, int>(16777215, xlPatternNone));
            format.interiorColor = fill.first;
            format.interiorPattern = fill.second;
            format.borders = itemOr(borders, number(xml, "borderId"), std::array<BorderFormat, 6>());
            // Only "1" counts for quotePrefix, wrapText and shrinkToFit.
            entry.quotePrefix = xml.attribute("quotePrefix") == "1";
            // Only alignment children are read; the others are skipped.
            while (nextChild(xml)) {
                if (xml.name() == "alignment") {
                    format.horizontalAlignment = xlsx::horizontalOfName(text(xml, "horizontal"));
                    format.verticalAlignment = xlsx::verticalOfName(text(xml, "vertical"));
                    format.indentLevel = number(xml, "indent");
                    format.wrapText = xml.attribute("wrapText") == "1";
                    format.shrinkToFit = xml.attribute("shrinkToFit") == "1";
                    format.orientation = xlsx::orientationOfRotation(number(xml, "textRotation"));
                }
                xml.skipCurrentElement();
            }
            // Decided from the final format code, after the fallback to General.
            entry.showsDates = xlsx::isDateFormat(format.numberFormat);
            m_formats.push_back(std::move(entry));
        }
    }
    // An error the scanner notes after its last token still makes the read fail.
    return !xml.hasError();
}

const CellFormat& XlsxStyles::format(int index) const
{
    // An index outside the table gives the default format; quotePrefix and showsDates give false
    // for it.
    return index >= 0 && index < count() ? m_formats[std::size_t(index)].format : m_default;
}

bool XlsxStyles::quotePrefix(int index) const
{
    return index >= 0 && index < count() && m_formats[std::size_t(index)].quotePrefix;
}

bool XlsxStyles::showsDates(int index) const
{
    return index >= 0 && index < count() && m_formats[std::size_t(index)].showsDates;
}

} // namespace xl
