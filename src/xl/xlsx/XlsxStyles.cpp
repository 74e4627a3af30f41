#include "xl/xlsx/XlsxStyles.h"

#include "xl/xlsx/XlsxCodes.h"

#include <QHash>
#include <QXmlStreamReader>
#include <array>

namespace xl {

namespace {

struct Color {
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

Color readColor(const QXmlStreamAttributes& attributes)
{
    Color color;
    if (attributes.hasAttribute(QLatin1String("rgb"))) {
        const int value = xlsx::colorFromArgbText(attributes.value(QLatin1String("rgb")));
        if (value >= 0)
            color = {false, value};
    } else if (attributes.hasAttribute(QLatin1String("indexed"))) {
        int index = attributes.value(QLatin1String("indexed")).toInt();
        if (index < FirstPaletteIndex)
            index += FirstPaletteIndex;
        if (index < SystemForeground)
            color = {false, paletteColor(index - FirstPaletteIndex + 1)};
    } else if (attributes.hasAttribute(QLatin1String("theme"))) {
        const int index = attributes.value(QLatin1String("theme")).toInt();
        if (index >= 0 && index < int(ThemeColors.size()))
            color = {false, xlsx::colorFromRgb(ThemeColors[std::size_t(index)])};
    }
    return color;
}

// <b/>, <b val="1"/>, <b val="true"/> are on; val="0" or "false" off.
bool flag(const QXmlStreamAttributes& attributes)
{
    const auto v = attributes.value(QLatin1String("val"));
    return v.isEmpty() || (v != QLatin1String("0") && v != QLatin1String("false"));
}

int number(const QXmlStreamAttributes& attributes, const char* name, int otherwise = 0)
{
    bool ok = false;
    const int v = attributes.value(QLatin1String(name)).toInt(&ok);
    return ok ? v : otherwise;
}

FontFormat readFont(QXmlStreamReader& xml)
{
    FontFormat font;
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        const auto attributes = xml.attributes();
        if (name == QLatin1String("b"))
            font.bold = flag(attributes);
        else if (name == QLatin1String("i"))
            font.italic = flag(attributes);
        else if (name == QLatin1String("strike"))
            font.strikethrough = flag(attributes);
        else if (name == QLatin1String("outline"))
            font.outlineFont = flag(attributes);
        else if (name == QLatin1String("shadow"))
            font.shadow = flag(attributes);
        else if (name == QLatin1String("u")) {
            const auto v = attributes.value(QLatin1String("val"));
            font.underline = v == QLatin1String("none")                                  ? xlUnderlineStyleNone
                : v == QLatin1String("double") || v == QLatin1String("doubleAccounting") ? xlUnderlineStyleDouble
                                                                                         : xlUnderlineStyleSingle;
        } else if (name == QLatin1String("vertAlign")) {
            const auto v = attributes.value(QLatin1String("val"));
            font.superscript = v == QLatin1String("superscript");
            font.subscript = v == QLatin1String("subscript");
        } else if (name == QLatin1String("sz")) {
            font.size = attributes.value(QLatin1String("val")).toDouble();
        } else if (name == QLatin1String("name")) {
            font.name = attributes.value(QLatin1String("val")).toString();
        } else if (name == QLatin1String("color")) {
            // The standard theme's dark text (index 1) is the automatic colour.
            if (attributes.value(QLatin1String("theme")) != QLatin1String("1")) {
                const Color color = readColor(attributes);
                font.colorAutomatic = color.automatic;
                font.color = color.value;
            }
        }
        xml.skipCurrentElement();
    }
    return font;
}

// The fill as the object model keeps it: colour and whether it is solid.
std::pair<int, int> readFill(QXmlStreamReader& xml)
{
    std::pair<int, int> fill {16777215, xlPatternNone};
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("patternFill")) {
            xml.skipCurrentElement();
            continue;
        }
        const auto pattern = xml.attributes().value(QLatin1String("patternType"));
        Color foreground, background;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("fgColor"))
                foreground = readColor(xml.attributes());
            else if (xml.name() == QLatin1String("bgColor"))
                background = readColor(xml.attributes());
            xml.skipCurrentElement();
        }
        if (!pattern.isEmpty() && pattern != QLatin1String("none")) {
            fill.second = xlSolid;
            fill.first = !foreground.automatic ? foreground.value : !background.automatic ? background.value : 0;
        }
    }
    return fill;
}

BorderFormat readLine(QXmlStreamReader& xml)
{
    BorderFormat line = xlsx::borderOfCode(xlsx::borderCodeOfName(xml.attributes().value(QLatin1String("style"))));
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("color")) {
            const Color color = readColor(xml.attributes());
            line.colorAutomatic = color.automatic;
            line.color = color.value;
        }
        xml.skipCurrentElement();
    }
    return line;
}

std::array<BorderFormat, 6> readBorder(QXmlStreamReader& xml)
{
    std::array<BorderFormat, 6> lines;
    const auto on = [&](const char* name) {
        const auto v = xml.attributes().value(QLatin1String(name));
        return v == QLatin1String("1") || v == QLatin1String("true");
    };
    const bool up = on("diagonalUp");
    const bool down = on("diagonalDown");
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        std::vector<BorderSide> sides;
        if (name == QLatin1String("left") || name == QLatin1String("start"))
            sides = {BorderSide::Left};
        else if (name == QLatin1String("right") || name == QLatin1String("end"))
            sides = {BorderSide::Right};
        else if (name == QLatin1String("top"))
            sides = {BorderSide::Top};
        else if (name == QLatin1String("bottom"))
            sides = {BorderSide::Bottom};
        else if (name == QLatin1String("diagonal")) {
            if (down)
                sides.push_back(BorderSide::DiagonalDown);
            if (up)
                sides.push_back(BorderSide::DiagonalUp);
        }
        const BorderFormat line = readLine(xml);
        for (BorderSide side : sides)
            lines[std::size_t(side)] = line;
    }
    return lines;
}

template <typename T> const T& itemOr(const std::vector<T>& items, int index, const T& otherwise)
{
    return index >= 0 && index < int(items.size()) ? items[std::size_t(index)] : otherwise;
}

} // namespace

bool XlsxStyles::read(QIODevice* device)
{
    m_formats.clear();
    if (!device)
        return true;
    QHash<int, QString> numberFormats;
    std::vector<FontFormat> fonts;
    std::vector<std::pair<int, int>> fills;
    std::vector<std::array<BorderFormat, 6>> borders;

    QXmlStreamReader xml(device);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("numFmt")) {
            numberFormats.insert(
                number(xml.attributes(), "numFmtId"), xml.attributes().value(QLatin1String("formatCode")).toString());
        } else if (name == QLatin1String("font")) {
            fonts.push_back(readFont(xml));
        } else if (name == QLatin1String("fill")) {
            fills.push_back(readFill(xml));
        } else if (name == QLatin1String("border")) {
            borders.push_back(readBorder(xml));
        } else if (name == QLatin1String("cellStyleXfs") || name == QLatin1String("dxfs")) {
            xml.skipCurrentElement();
        } else if (name == QLatin1String("xf")) {
            const auto attributes = xml.attributes();
            Entry entry;
            CellFormat& format = entry.format;
            const int numberFormat = number(attributes, "numFmtId");
            format.numberFormat = numberFormats.value(numberFormat, xlsx::builtinNumberFormat(numberFormat));
            if (format.numberFormat.isEmpty())
                format.numberFormat = QStringLiteral("General");
            format.font = itemOr(fonts, number(attributes, "fontId"), FontFormat());
            const auto fill = itemOr(fills, number(attributes, "fillId"), std::pair<int, int>(16777215, xlPatternNone));
            format.interiorColor = fill.first;
            format.interiorPattern = fill.second;
            format.borders = itemOr(borders, number(attributes, "borderId"), std::array<BorderFormat, 6>());
            entry.quotePrefix = attributes.value(QLatin1String("quotePrefix")) == QLatin1String("1");
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("alignment")) {
                    const auto alignment = xml.attributes();
                    format.horizontalAlignment = xlsx::horizontalOfName(alignment.value(QLatin1String("horizontal")));
                    format.verticalAlignment = xlsx::verticalOfName(alignment.value(QLatin1String("vertical")));
                    format.indentLevel = number(alignment, "indent");
                    format.wrapText = alignment.value(QLatin1String("wrapText")) == QLatin1String("1");
                    format.shrinkToFit = alignment.value(QLatin1String("shrinkToFit")) == QLatin1String("1");
                    format.orientation = xlsx::orientationOfRotation(number(alignment, "textRotation"));
                }
                xml.skipCurrentElement();
            }
            entry.showsDates = xlsx::isDateFormat(format.numberFormat);
            m_formats.push_back(std::move(entry));
        }
    }
    return !xml.hasError();
}

const CellFormat& XlsxStyles::format(int index) const
{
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
