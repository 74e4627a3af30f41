/*
 * Converts between object-model values and .xlsx codes through small fixed tables and arithmetic:
 * colours swap byte order, border and alignment codes are positions in name tables, orientations
 * and rotations map ranges onto each other, and the number-format helpers give built-in codes and
 * spot date formats. Lookups by name fall back to a default instead of failing.
 */
#include "xl/xlsx/XlsxCodes.h"

#include <array>
#include <cmath>
#include <utility>

namespace xl::xlsx {

std::uint32_t rgbFromColor(int color)
{
    // Masks to 24 bits and swaps the low and high bytes: object-model red 0x0000FF becomes the
    // file's 0xFF0000.
    const auto c = std::uint32_t(color) & 0xFFFFFFu;
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

int colorFromRgb(std::uint32_t rgb)
{
    // The same swap in reverse; bits above the 24th are dropped.
    return int(((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16));
}

int colorFromArgbText(QStringView text)
{
    // Of eight characters, the first two (alpha) are ignored by taking the last six. Example:
    // "FF00FF00" gives 0x00FF00, which is 0xFF00, green, in the object model; non-hex text fails
    // toUInt and gives -1.
    if (text.size() != 8 && text.size() != 6)
        return -1;
    bool ok = false;
    const auto value = text.right(6).toUInt(&ok, 16);
    return ok ? colorFromRgb(value) : -1;
}

namespace {

constexpr std::array<const char*, 14> BorderNames = {"none", "thin", "medium", "dashed", "dotted", "thick", "double",
    "hair", "mediumDashed", "dashDot", "mediumDashDot", "dashDotDot", "mediumDashDotDot", "slantDashDot"};

// Line style and weight of each code; dash-dot kinds, which the object model lacks, read as dashes.
constexpr std::array<std::pair<int, int>, 14> BorderLines = {{
    {xlLineStyleNone, xlThin},
    {xlContinuous, xlThin},
    {xlContinuous, xlMedium},
    {xlDash, xlThin},
    {xlDot, xlThin},
    {xlContinuous, xlThick},
    {xlDouble, xlThick},
    {xlContinuous, xlHairline},
    {xlDash, xlMedium},
    {xlDash, xlThin},
    {xlDash, xlMedium},
    {xlDot, xlThin},
    {xlDot, xlMedium},
    {xlDash, xlMedium},
}};

bool heavy(int weight)
{
    return weight == xlMedium || weight == xlThick;
}

} // namespace

int borderCode(const BorderFormat& border)
{
    // Double and none ignore the weight, dashes and dots take their medium code when medium or
    // thick, and any other line style counts as continuous, coded by weight alone with thin as the
    // fallback. Example: xlDash with xlThick gives 8 (mediumDashed).
    switch (border.lineStyle) {
    case xlLineStyleNone: return 0;
    case xlDouble: return 6;
    case xlDash: return heavy(border.weight) ? 8 : 3;
    case xlDot: return heavy(border.weight) ? 12 : 4;
    default:
        switch (border.weight) {
        case xlHairline: return 7;
        case xlMedium: return 2;
        case xlThick: return 5;
        default: return 1;
        }
    }
}

int borderCodeOfName(QStringView name)
{
    for (std::size_t i = 0; i < BorderNames.size(); ++i) {
        if (name == QLatin1String(BorderNames[i]))
            return int(i);
    }
    return 0;
}

BorderFormat borderOfCode(int code)
{
    BorderFormat border;
    // Code 0 and codes outside the table leave the default BorderFormat; the range check keeps the
    // table read in bounds.
    if (code > 0 && code < int(BorderLines.size())) {
        border.lineStyle = BorderLines[std::size_t(code)].first;
        border.weight = BorderLines[std::size_t(code)].second;
    }
    return border;
}

namespace {

// Object-model alignment, file name; the position in each table is libxlsxwriter's code.
constexpr std::array<std::pair<int, const char*>, 8> Horizontal = {{
    {xlGeneral, "general"},
    {xlLeft, "left"},
    {xlCenter, "center"},
    {xlRight, "right"},
    {xlFill, "fill"},
    {xlJustify, "justify"},
    {xlCenterAcrossSelection, "centerContinuous"},
    {xlDistributed, "distributed"},
}};
// Vertical codes follow the eight horizontal ones, so top, Vertical[0], is code 8.
constexpr int FirstVerticalCode = 8;
constexpr std::array<std::pair<int, const char*>, 5> Vertical = {{
    {xlTop, "top"},
    {xlBottom, "bottom"},
    {xlCenter, "center"},
    {xlJustify, "justify"},
    {xlDistributed, "distributed"},
}};

} // namespace

int horizontalCode(int alignment)
{
    for (std::size_t i = 0; i < Horizontal.size(); ++i) {
        if (Horizontal[i].first == alignment)
            return int(i);
    }
    return 0;
}

int verticalCode(int alignment)
{
    for (std::size_t i = 0; i < Vertical.size(); ++i) {
        if (Vertical[i].first == alignment)
            return FirstVerticalCode + int(i);
    }
    // An unknown vertical alignment is coded as bottom (9), the same fallback verticalOfName uses.
    return FirstVerticalCode + 1;
}

int horizontalOfName(QStringView name)
{
    for (const auto& [alignment, text] : Horizontal) {
        if (name == QLatin1String(text))
            return alignment;
    }
    return xlGeneral;
}

int verticalOfName(QStringView name)
{
    for (const auto& [alignment, text] : Vertical) {
        if (name == QLatin1String(text))
            return alignment;
    }
    return xlBottom;
}

int rotationOfOrientation(int orientation)
{
    if (orientation == xlVertical)
        return 255;
    if (orientation == xlUpward)
        return 90;
    if (orientation == xlDownward)
        return 180;
    if (orientation < -90 || orientation > 90)
        return 0;
    // Negative degrees go to the downward range: -45 gives 90 - (-45) = 135; degrees outside -90
    // to 90 give 0.
    return orientation >= 0 ? orientation : 90 - orientation;
}

int orientationOfRotation(int rotation)
{
    if (rotation == 255)
        return xlVertical;
    // The inverse of the downward mapping: 135 gives 90 - 135 = -45; anything else outside 0 to
    // 180 except 255 gives 0.
    if (rotation > 90 && rotation <= 180)
        return 90 - rotation;
    if (rotation >= 0 && rotation <= 90)
        return rotation;
    return 0;
}

double charactersOfFileWidth(double fileWidth)
{
    constexpr double DigitPixels = 7;
    constexpr double PaddingPixels = 5;
    // Rounds to whole pixels at 7 a digit; up to 12 pixels (a digit plus padding) the width scales
    // linearly, wider ones lose the 5 padding pixels first. Example: 8.43 gives 59 pixels, (59 -
    // 5) / 7 = 7.714, rounded to 7.71.
    const double pixels = std::floor(fileWidth * DigitPixels + 0.5);
    const double characters = pixels <= DigitPixels + PaddingPixels ? pixels / (DigitPixels + PaddingPixels)
                                                                    : (pixels - PaddingPixels) / DigitPixels;
    return std::round(characters * 100) / 100;
}

QString builtinNumberFormat(int id)
{
    switch (id) {
    case 0: return QStringLiteral("General");
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 12: return QStringLiteral("# ?/?");
    case 13:
        return QStringLiteral("# ?"
                              "?/?"
                              "?");
    case 14: return QStringLiteral("dd.mm.yyyy");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 18: return QStringLiteral("h:mm AM/PM");
    case 19: return QStringLiteral("h:mm:ss AM/PM");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("dd.mm.yyyy h:mm");
    case 37: return QStringLiteral("#,##0 ;(#,##0)");
    case 38: return QStringLiteral("#,##0 ;[Red](#,##0)");
    case 39: return QStringLiteral("#,##0.00;(#,##0.00)");
    case 40: return QStringLiteral("#,##0.00;[Red](#,##0.00)");
    case 45: return QStringLiteral("mm:ss");
    case 46: return QStringLiteral("[h]:mm:ss");
    case 47: return QStringLiteral("mm:ss.0");
    case 48: return QStringLiteral("##0.0E+0");
    case 49: return QStringLiteral("@");
    default: return {};
    }
}

bool isDateFormat(const QString& numberFormat)
{
    const QString lower = numberFormat.toLower();
    if (lower == QLatin1String("general"))
        return false;
    for (qsizetype i = 0; i < lower.size(); ++i) {
        const QChar c = lower[i];
        // Quoted literal text is skipped whole; an unclosed quote ends the scan as no date.
        if (c == u'"') {
            i = lower.indexOf(u'"', i + 1);
            if (i < 0)
                return false;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            // Brackets starting with h, m or s are elapsed times such as [h] or [mm], which make a
            // time format; others, like colours or conditions, are skipped whole, and an unclosed
            // bracket gives false.
            const auto end = lower.indexOf(u']', i);
            if (end < 0)
                return false;
            const QStringView inside = QStringView(lower).mid(i + 1, end - i - 1);
            if (!inside.isEmpty() && (inside[0] == u'h' || inside[0] == u'm' || inside[0] == u's'))
                return true;
            i = end;
        } else if (c == u'd' || c == u'm' || c == u'y' || c == u'h' || c == u's') {
            return true;
        }
    }
    return false;
}

} // namespace xl::xlsx
