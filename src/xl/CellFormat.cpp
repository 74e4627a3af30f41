/*
 * Edits and deduplicates cell format records. FormatChange::applyTo writes one property into a
 * record. FormatTable::intern finds an equal record through a hash map or appends a new one.
 * FormatTable::apply copies a record, applies a change and interns the result, caching the index
 * per record index and change. The palette functions convert between colour indexes and colour
 * values.
 */
#include "xl/CellFormat.h"

#include "value/Error.h"

#include <cmath>
#include <limits>

namespace xl {

namespace {

constexpr int White = 16777215;

// Folds value into seed. The result depends on the order of the calls, so both hashes fold their
// fields in a fixed order.
std::size_t combine(std::size_t seed, std::size_t value)
{
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

std::size_t hashOf(double d)
{
    return std::hash<double>()(d);
}

// The standard palette as RGB, index 1 to 56.
constexpr unsigned Palette[56] = {
    0x000000,
    0xFFFFFF,
    0xFF0000,
    0x00FF00,
    0x0000FF,
    0xFFFF00,
    0xFF00FF,
    0x00FFFF,
    0x800000,
    0x008000,
    0x000080,
    0x808000,
    0x800080,
    0x008080,
    0xC0C0C0,
    0x808080,
    0x9999FF,
    0x993366,
    0xFFFFCC,
    0xCCFFFF,
    0x660066,
    0xFF8080,
    0x0066CC,
    0xCCCCFF,
    0x000080,
    0xFF00FF,
    0xFFFF00,
    0x00FFFF,
    0x800080,
    0x800000,
    0x008080,
    0x0000FF,
    0x00CCFF,
    0xCCFFFF,
    0xCCFFCC,
    0xFFFF99,
    0x99CCFF,
    0xFF99CC,
    0xCC99FF,
    0xFFCC99,
    0x3366FF,
    0x33CCCC,
    0x99CC00,
    0xFFCC00,
    0xFF9900,
    0xFF6600,
    0x666699,
    0x969696,
    0x003366,
    0x339966,
    0x003300,
    0x333300,
    0x993300,
    0x993366,
    0x333399,
    0x333333,
};

// Palette entries are written as 0xRRGGBB, and this reorders them into red + 256 * green + 65536 *
// blue: 0x102030 gives 16 + 8192 + 3145728 = 3153936.
int colorOfRgb(unsigned rgb)
{
    const int r = int((rgb >> 16) & 0xFF);
    const int g = int((rgb >> 8) & 0xFF);
    const int b = int(rgb & 0xFF);
    return r + 256 * g + 65536 * b;
}

}  // namespace

void FormatChange::applyTo(CellFormat& f) const
{
    // Integer properties take the number truncated toward zero, and flags are on for any nonzero
    // number, 0.5 included.
    const int n = int(number);
    const bool on = number != 0;
    switch (property) {
    case FormatProperty::NumberFormat: f.numberFormat = text; break;
    case FormatProperty::FontName: f.font.name = text; break;
    case FormatProperty::FontSize: f.font.size = number; break;
    case FormatProperty::FontBold: f.font.bold = on; break;
    case FormatProperty::FontItalic: f.font.italic = on; break;
    case FormatProperty::FontUnderline: f.font.underline = n; break;
    case FormatProperty::FontColor:
        // A negative colour means automatic and stores colour 0.
        f.font.colorAutomatic = n < 0;
        f.font.color = n < 0 ? 0 : n;
        break;
    case FormatProperty::FontStrikethrough: f.font.strikethrough = on; break;
    case FormatProperty::FontSuperscript:
        f.font.superscript = on;
        // Superscript and subscript exclude each other only when one is turned on; turning one off
        // leaves the other as it was.
        if (on)
            f.font.subscript = false;
        break;
    case FormatProperty::FontSubscript:
        f.font.subscript = on;
        if (on)
            f.font.superscript = false;
        break;
    case FormatProperty::FontOutline: f.font.outlineFont = on; break;
    case FormatProperty::FontShadow: f.font.shadow = on; break;
    case FormatProperty::InteriorColor:
        f.interiorColor = n;
        // A colour given to an unfilled record also makes its pattern solid.
        if (f.interiorPattern == xlPatternNone)
            f.interiorPattern = xlSolid;
        break;
    case FormatProperty::InteriorPattern:
        f.interiorPattern = n;
        // Removing the pattern also resets the colour to White.
        if (n == xlPatternNone)
            f.interiorColor = White;
        break;
    case FormatProperty::BorderLineStyle: f.border(side).lineStyle = n == 0 ? xlLineStyleNone : n; break;
    case FormatProperty::BorderWeight: f.border(side).weight = n; break;
    case FormatProperty::BorderColor:
        f.border(side).colorAutomatic = n < 0;
        f.border(side).color = n < 0 ? 0 : n;
        break;
    case FormatProperty::HorizontalAlignment: f.horizontalAlignment = n; break;
    case FormatProperty::VerticalAlignment: f.verticalAlignment = n; break;
    case FormatProperty::IndentLevel: f.indentLevel = n; break;
    case FormatProperty::Orientation: f.orientation = n; break;
    case FormatProperty::WrapText: f.wrapText = on; break;
    case FormatProperty::ShrinkToFit: f.shrinkToFit = on; break;
    }
}

// Equal records must hash equal, so this reads only fields that operator== compares. A field left
// out here still compares correctly but adds collisions.
std::size_t FormatTable::FormatHash::operator()(const CellFormat& f) const
{
    std::size_t h = qHash(f.numberFormat);
    h = combine(h, qHash(f.font.name));
    h = combine(h, hashOf(f.font.size));
    // Ten flags packed into one word, each on its own bit.
    h = combine(h,
        std::size_t(f.font.bold) | std::size_t(f.font.italic) << 1 | std::size_t(f.font.strikethrough) << 2
            | std::size_t(f.font.superscript) << 3 | std::size_t(f.font.subscript) << 4
            | std::size_t(f.font.outlineFont) << 5 | std::size_t(f.font.shadow) << 6
            | std::size_t(f.font.colorAutomatic) << 7 | std::size_t(f.wrapText) << 8 | std::size_t(f.shrinkToFit) << 9);
    h = combine(h, std::size_t(f.font.underline));
    h = combine(h, std::size_t(f.font.color));
    h = combine(h, std::size_t(f.interiorColor));
    h = combine(h, std::size_t(f.interiorPattern));
    for (const BorderFormat& b : f.borders) {
        h = combine(h, std::size_t(b.lineStyle));
        h = combine(h, std::size_t(b.weight));
        h = combine(h, std::size_t(b.color) << 1 | std::size_t(b.colorAutomatic));
    }
    h = combine(h, std::size_t(f.horizontalAlignment));
    h = combine(h, std::size_t(f.verticalAlignment));
    h = combine(h, std::size_t(f.indentLevel));
    h = combine(h, std::size_t(f.orientation));
    return h;
}

std::size_t FormatTable::ChangeKeyHash::operator()(const ChangeKey& key) const
{
    std::size_t h = std::size_t(key.index);
    h = combine(h, std::size_t(key.change.property));
    h = combine(h, hashOf(key.change.number));
    h = combine(h, qHash(key.change.text));
    return combine(h, std::size_t(key.change.side));
}

FormatTable::FormatTable()
{
    // Fills index 0 with the default record before anything else is interned.
    intern(CellFormat());
}

// Records are only appended, never removed, so an index once returned stays valid; only setDefault
// rewrites one, index 0.
int FormatTable::intern(const CellFormat& format)
{
    const auto it = m_index.find(format);
    if (it != m_index.end())
        return it->second;
    const int index = int(m_formats.size());
    m_formats.push_back(format);
    m_index.emplace(format, index);
    return index;
}

// Memoised on (index, change): the first apply(0, FontBold 1) copies record 0, sets bold and
// interns the copy, say at 1. Later calls with the same pair return 1 without copying.
int FormatTable::apply(int index, const FormatChange& change)
{
    const ChangeKey key {index, change};
    const auto it = m_changes.find(key);
    if (it != m_changes.end())
        return it->second;
    // index must be below count(); it is not checked.
    CellFormat changed = m_formats[std::size_t(index)];
    change.applyTo(changed);
    const int result = intern(changed);
    m_changes.emplace(key, result);
    return result;
}

void FormatTable::setDefault(const CellFormat& format)
{
    // The map is keyed by record value, so the old default's entry goes before the record changes.
    // Cached changes go after it, since they were computed from the old record.
    m_index.erase(m_formats[0]);
    m_formats[0] = format;
    m_index[format] = 0;
    m_changes.clear();
}

int paletteColor(int colorIndex)
{
    if (colorIndex < 1 || colorIndex > 56)
        throw value::Error(value::err::SubscriptOutOfRange);
    return colorOfRgb(Palette[colorIndex - 1]);
}

int paletteIndex(int color)
{
    const int r = color & 0xFF;
    const int g = (color >> 8) & 0xFF;
    const int b = (color >> 16) & 0xFF;
    int best = 1;
    long bestDistance = std::numeric_limits<long>::max();
    for (int i = 1; i <= 56; ++i) {
        const int c = paletteColor(i);
        const long dr = (c & 0xFF) - r;
        const long dg = ((c >> 8) & 0xFF) - g;
        const long db = ((c >> 16) & 0xFF) - b;
        const long distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

}  // namespace xl
