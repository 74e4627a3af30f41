/*
 * Turns a value and a pattern into display text in two dialects. Format serves the platform's
 * Format function and FormatCell serves spreadsheet cells. Each first settles Null, Empty and the
 * general pattern itself. Format then reads texts as numbers or dates and tries the named formats.
 * Everything else is parsed into a FormatPattern and passed to formatWith, which sends texts to
 * the text section and numbers and dates to the section numberSection chooses. That section is
 * drawn by formatSerial for dates or formatNumber for numbers, with decimalOf supplying the exact
 * digits.
 */
#include "value/Format.h"

#include "value/Conversions.h"
#include "value/DateFormatter.h"
#include "value/DecimalNumber.h"
#include "value/Error.h"
#include "value/FormatPattern.h"
#include "value/NumberFormatter.h"

#include <cmath>

namespace value {

namespace {

// What the spreadsheet shows for a date it cannot display.
const QLatin1String HashMarks("########");

// Compares case-insensitively, so "GENERAL" or "general" match the name "General".
bool sameName(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Only the spreadsheet counts "Standard" as general text; in Basic it is the named format
// "#,##0.00" handled by namedFormat.
bool isGeneralPattern(const QString& pattern, FormatDialect dialect)
{
    return pattern.isEmpty() || sameName(pattern, "General")
        || (dialect == FormatDialect::Spreadsheet && sameName(pattern, "Standard"));
}

// Kinds shown through number and date sections.
bool showsAsNumber(const Variant& v)
{
    // Dates count as numbers so their serials go through number and date sections; texts, Null,
    // Empty and error values never do.
    return v.isNumber() || v.kind() == Variant::Kind::Date;
}

// The exact digits the number renderer writes. A true Boolean becomes -1 and a false one 0.
// Integral kinds and Currency convert without a double in between. A Single passes 7 to
// fromDouble. All other kinds go through CDbl.
DecimalNumber decimalOf(const Variant& v)
{
    switch (v.kind()) {
    case Variant::Kind::Boolean: return DecimalNumber::fromInteger(v.boolValue() ? -1 : 0);
    case Variant::Kind::Byte:
    case Variant::Kind::Integer:
    case Variant::Kind::Long: return DecimalNumber::fromInteger(v.integralValue());
    case Variant::Kind::Single: return DecimalNumber::fromDouble(v.floatValue(), 7);
    case Variant::Kind::Currency: return DecimalNumber::fromCurrency(v.currencyValue());
    default: return DecimalNumber::fromDouble(CDbl(v));
    }
}

// A serial through a date section; a serial the dialect cannot show as a date raises 6 (Basic)
// or shows hash marks (spreadsheet, which knows no dates before 1900).
QString formatSerial(const FormatSection& section, double serial, FormatDialect dialect, const Locale& locale)
{
    // Basic accepts any valid serial, including negative ones; the spreadsheet also requires
    // serial >= 0, so -1 formats as a date in Basic but shows "########" in a cell.
    const bool valid = Date::isValidSerial(serial) && (dialect == FormatDialect::Basic || serial >= 0);
    if (valid)
        return formatDate(section, Date(serial), locale);
    if (dialect == FormatDialect::Basic)
        throw Error(err::Overflow);
    return HashMarks;
}

QString formatDateWith(const QString& pattern, Date date, FormatDialect dialect, const Locale& locale)
{
    // Only the first section is used; callers pass single-section date patterns.
    const FormatPattern parsed(pattern, dialect);
    return formatSerial(parsed.sections().front(), date.serial(), dialect, locale);
}

// The spreadsheet's general text of a date: short date, " hh:mm" with a time, a time alone as the
// long time.
QString generalCellDate(Date date, const Locale& locale)
{
    const double serial = date.serial();
    // Negative or invalid serials show hash marks before any pattern is parsed.
    if (!Date::isValidSerial(serial) || serial < 0)
        return HashMarks;
    // A serial whose whole part is 0, such as 0.5, is a time alone and takes dateText's text
    // rather than the short date.
    if (std::trunc(serial) == 0)
        return dateText(date, locale);
    QString text = formatDateWith(locale.shortDateFormat, date, FormatDialect::Spreadsheet, locale);
    if (date.hasTime())
        text += ' ' + formatDateWith(QStringLiteral("hh:mm"), date, FormatDialect::Spreadsheet, locale);
    return text;
}

QString generalText(const Variant& v, FormatDialect dialect, const Locale& locale)
{
    // Basic's general text is always CStr, whatever the kind.
    if (dialect == FormatDialect::Basic)
        return CStr(v, locale);
    switch (v.kind()) {
    case Variant::Kind::Empty:
    case Variant::Kind::Null: return {};
    case Variant::Kind::String: return v.stringValue();
    case Variant::Kind::Boolean: return v.boolValue() ? QStringLiteral("WAHR") : QStringLiteral("FALSCH");
    case Variant::Kind::ErrorValue: return cellErrorText(v.errorCode());
    case Variant::Kind::Date: return generalCellDate(v.dateValue(), locale);
    // The remaining numeric kinds (integers, Single, Double, Currency) take the spreadsheet's
    // general number text; any other kind falls back to CStr.
    default: return showsAsNumber(v) ? generalCellNumber(decimalOf(v), locale) : CStr(v, locale);
    }
}

QString formatTextSection(const FormatSection& section, const QString& text)
{
    QString out;
    // Only Text, Literal and Digit tokens write anything, and a digit placeholder writes its own
    // character, so "\"Name: \"@" with "Bob" gives "Name: Bob"; date and number tokens are
    // dropped.
    for (const FormatToken& t : section.tokens) {
        if (t.kind == FormatToken::Kind::Text)
            out += text;
        else if (t.kind == FormatToken::Kind::Literal || t.kind == FormatToken::Kind::Digit)
            out += t.text;
    }
    return out;
}

QString formatWith(const FormatPattern& pattern, const Variant& v, FormatDialect dialect, const Locale& locale)
{
    // Texts never reach a number section: with no text section they show unchanged.
    if (v.isString()) {
        const FormatSection* section = pattern.textSection();
        return section ? formatTextSection(*section, v.stringValue()) : v.stringValue();
    }
    if (!showsAsNumber(v))
        return generalText(v, dialect, locale);
    // The double only chooses the section and feeds date sections; a number section is drawn from
    // decimalOf, so Currency and integer digits stay exact.
    const double x = CDbl(v);
    const FormatPattern::Choice choice = pattern.numberSection(x);
    // A null section means the pattern has no number sections, as with "@" alone.
    if (!choice.section)
        return generalText(v, dialect, locale);
    switch (choice.section->kind) {
    // In Basic numberSection has already swapped an empty section for the first one, so only the
    // spreadsheet normally arrives here with nothing to show.
    case FormatSection::Kind::Empty: return {};
    case FormatSection::Kind::Date: return formatSerial(*choice.section, x, dialect, locale);
    case FormatSection::Kind::Number: break;
    }
    return formatNumber(*choice.section, decimalOf(v), choice.showSign, locale);
}

// The platform's Format reads texts as numbers, or else as dates, before applying a pattern.
Variant readText(const QString& text, const Locale& locale)
{
    // Number reading comes first, so a text such as "12" becomes the number 12 and never a date.
    if (const auto number = parseNumber(text, locale))
        return *number;
    if (const auto date = parseDate(text, locale))
        return *date;
    return text;
}

std::optional<QString> namedFormat(const QString& name, const Variant& v, const Locale& locale)
{
    // Named formats with a fixed pattern; each is formatted in the Basic dialect like a written
    // pattern.
    static const struct {
        const char* name;
        const char* pattern;
    } patterns[] = {
        {"Fixed", "0.00"},
        {"Standard", "#,##0.00"},
        {"Percent", "0.00%"},
        {"Scientific", "0.00E+00"},
        {"Medium Date", "dd-mmm-yy"},
        {"Long Date", "dddd, d. mmmm yyyy"},
        {"Short Time", "hh:mm"},
        {"Medium Time", "hh:mm AM/PM"},
        {"Yes/No", "\\Y\\e\\s;\\Y\\e\\s;\\N\\o"},
        {"True/False", "\\T\\r\\u\\e;\\T\\r\\u\\e;\\F\\a\\l\\s\\e"},
        {"On/Off", "\\O\\n;\\O\\n;\\O\\f\\f"},
    };
    const auto with = [&](const QString& pattern) {
        return formatWith(FormatPattern(pattern, FormatDialect::Basic), v, FormatDialect::Basic, locale);
    };
    for (const auto& p : patterns)
        if (sameName(name, p.name))
            return with(QLatin1String(p.pattern));
    // These two names take their patterns from the locale, so they apply to any value, including
    // texts.
    if (sameName(name, "Currency"))
        return with(locale.currencyFormat);
    if (sameName(name, "Short Date"))
        return with(locale.shortDateFormat);
    // Past this point a value that is not a number or date yields no named format, and Format
    // parses the name as an ordinary pattern.
    if (!showsAsNumber(v))
        return std::nullopt;
    if (sameName(name, "General Number")) {
        // Booleans and dates show their numeric value with 15 digits (true gives -1); other
        // numbers keep CStr's text.
        const bool asSerial = v.kind() == Variant::Kind::Boolean || v.kind() == Variant::Kind::Date;
        return asSerial ? numberText(CDbl(v), 15, locale) : CStr(v, locale);
    }
    const bool generalDate = sameName(name, "General Date");
    if (generalDate || sameName(name, "Long Time")) {
        const double serial = CDbl(v);
        if (!Date::isValidSerial(serial))
            throw Error(err::Overflow);
        // The time part is taken unsigned: -1.25 has trunc -1, difference -0.25, fabs 0.25, so
        // "Long Time" shows the quarter-day time while "General Date" passes the whole serial.
        const double time = std::fabs(serial - std::trunc(serial));
        return dateText(Date(generalDate ? serial : time), locale);
    }
    return std::nullopt;
}

}  // namespace

QString GroupedNumber(qint64 number)
{
    // Goes through Format in the Basic dialect with the current locale, so the grouping mark
    // written is the locale's.
    return Format(Variant(double(number)), QStringLiteral("#,##0"));
}

QString Format(const Variant& v, const QString& pattern, const Locale& locale)
{
    // Null and Empty give "" before the pattern is looked at, so even "General" yields nothing for
    // them.
    if (v.isNull() || v.isEmpty())
        return {};
    // The general check comes before texts are read, so "General" shows a text such as "12" as the
    // text itself.
    if (isGeneralPattern(pattern, FormatDialect::Basic))
        return CStr(v, locale);
    const Variant value = v.isString() ? readText(v.stringValue(), locale) : v;
    // Named formats take precedence over parsing, so "Fixed" is never read as the letters F, i, x,
    // e, d.
    if (const auto named = namedFormat(pattern, value, locale))
        return *named;
    return formatWith(FormatPattern(pattern, FormatDialect::Basic), value, FormatDialect::Basic, locale);
}

QString FormatCell(const Variant& v, const QString& numberFormat, const Locale& locale)
{
    // Booleans and error values show their fixed texts whatever the number format.
    switch (v.kind()) {
    case Variant::Kind::Empty:
    case Variant::Kind::Null: return {};
    case Variant::Kind::Boolean:
    case Variant::Kind::ErrorValue: return generalText(v, FormatDialect::Spreadsheet, locale);
    default: break;
    }
    if (isGeneralPattern(numberFormat, FormatDialect::Spreadsheet))
        return generalText(v, FormatDialect::Spreadsheet, locale);
    return formatWith(FormatPattern(numberFormat, FormatDialect::Spreadsheet), v, FormatDialect::Spreadsheet, locale);
}

// Any code not listed here, including 0, gives "#N/A".
QString cellErrorText(int code)
{
    switch (code) {
    case 2000: return QStringLiteral("#NULL!");
    case 2007: return QStringLiteral("#DIV/0!");
    case 2015: return QStringLiteral("#VALUE!");
    case 2023: return QStringLiteral("#REF!");
    case 2029: return QStringLiteral("#NAME?");
    case 2036: return QStringLiteral("#NUM!");
    default: return QStringLiteral("#N/A");
    }
}

}  // namespace value
