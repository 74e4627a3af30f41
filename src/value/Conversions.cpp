/*
 * Implements the C-prefixed conversions, IsNumeric, IsDate, Int, Fix, Round and Val over Variant
 * values. Text input flows through normalizeNumber, which turns locale-formatted or &H/&O text
 * into an invariant number string, and through parseDate, which splits off a time tail and reads
 * the date part in the locale's day-month-year order. Integral conversions share integralOf, which
 * rounds half to even and range-checks for each target type. Failures raise Error with
 * TypeMismatch, Overflow or InvalidUseOfNull; Null is rejected by the C-conversions but passes
 * through Int, Fix and Round.
 */
#include "value/Conversions.h"

#include "value/Error.h"
#include "value/Today.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace value {

namespace {

// Each helper throws, so switch cases that call one never fall through to the next case.
[[noreturn]] void mismatch() { throw Error(err::TypeMismatch); }
[[noreturn]] void overflow() { throw Error(err::Overflow); }
[[noreturn]] void nullUse() { throw Error(err::InvalidUseOfNull); }

// A number text in invariant form ("-1234.5e3"), or empty when the text is no number.
QString normalizeNumber(const QString& text, const Locale& locale)
{
    QString t = text.trimmed();
    // Whitespace-only text yields empty, which every caller treats as not a number.
    if (t.isEmpty())
        return {};

    // For &H and &O literals the text needs at least one character after the prefix, and all of it
    // must parse in base 16 or 8, so '&H1G' is no number.
    if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
        const bool hex = t[1] == 'H' || t[1] == 'h';
        bool ok = false;
        const qulonglong raw = t.mid(2).toULongLong(&ok, hex ? 16 : 8);
        // digits counts every character after the prefix, leading zeros included, so '&H0000FFFF'
        // has 8 digits and is read as a 32-bit 65535, while '&HFFFF' is a 16-bit -1.
        const int digits = int(t.size()) - 2;
        if (!ok || raw > 0xFFFFFFFFULL)
            return {};
        // Four hex digits or fewer are a 16-bit Integer, more a 32-bit Long, as the literals were.
        qlonglong value;
        // Octal stays 16-bit only when the value fits 16 bits and has at most six digits:
        // '&O177777' gives -1, '&O200000' gives 65536. Values above the signed maximum wrap, e.g.
        // '&H8000' gives -32768 and '&HFFFFFFFF' gives -1.
        if ((hex && digits <= 4) || (!hex && raw <= 0xFFFF && digits <= 6))
            value = raw > 0x7FFF ? qlonglong(raw) - 0x10000 : qlonglong(raw);
        else
            value = raw > 0x7FFFFFFF ? qlonglong(raw) - 0x100000000LL : qlonglong(raw);
        return QString::number(value);
    }

    bool negative = false;
    // Removes the locale's currency symbol once, from the front or else the back; it runs again
    // after each paren or sign removal so a symbol inside or outside them is dropped.
    auto stripCurrency = [&]() {
        const QString& sym = locale.currencySymbol;
        if (!sym.isEmpty()) {
            if (t.startsWith(sym))
                t = t.mid(sym.size()).trimmed();
            else if (t.endsWith(sym))
                t = t.left(t.size() - sym.size()).trimmed();
        }
    };
    stripCurrency();
    // Parentheses mark a negative amount and a sign inside them toggles it, so '(-5)' comes out as
    // '5'.
    if (t.startsWith('(') && t.endsWith(')')) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
        stripCurrency();
    }
    bool signSeen = false;
    // One leading or else one trailing sign is accepted, so '5-' reads as -5; a second sign stays
    // in the text and later makes it no number, as for '+-5'.
    if (!t.isEmpty() && (t[0] == '-' || t[0] == '+')) {
        negative = negative != (t[0] == '-');
        signSeen = true;
        t = t.mid(1).trimmed();
        stripCurrency();
    } else if (!t.isEmpty() && (t.back() == '-' || t.back() == '+')) {
        negative = negative != (t.back() == '-');
        signSeen = true;
        t.chop(1);
        t = t.trimmed();
        stripCurrency();
    }
    Q_UNUSED(signSeen);

    const QString& dec = locale.decimalSeparator;
    const QString& grp = locale.thousandSeparator;
    // out is the invariant text: optional '-', ASCII digits, '.' and an exponent written with 'e'.
    QString out;
    out.reserve(t.size() + 1);
    if (negative)
        out += '-';
    int i = 0;
    int digits = 0;
    const int n = int(t.size());
    // Integer part with grouping marks between digits.
    while (i < n) {
        // Only ASCII digits count; other Unicode digits end the number and then fail the final
        // leftover check.
        if (t[i].isDigit() && t[i].unicode() < 128) {
            out += t[i];
            ++digits;
            ++i;
        } else if (!grp.isEmpty() && digits > 0 && QStringView(t).mid(i).startsWith(grp) && i + grp.size() < n
                   && t[i + grp.size()].isDigit()) {
            // With ',' as grouping, a mark is skipped only after at least one digit and when a
            // digit follows, so '1,234' gives 1234 while ',5' and '1,' are no number; spacing is
            // not checked, so '1,2,3' gives 123.
            i += int(grp.size());
        } else {
            break;
        }
    }
    // The fraction may be empty ('5.' gives '5.') or stand alone ('.5' gives '.5'); digits counts
    // both parts, so '.' alone still fails.
    if (i < n && !dec.isEmpty() && QStringView(t).mid(i).startsWith(dec)) {
        i += int(dec.size());
        out += '.';
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            out += t[i];
            ++digits;
            ++i;
        }
    }
    if (digits == 0)
        return {};
    // An exponent may be written with E or D and becomes 'e': '1.5D3' gives '1.5e3', while '1e' or
    // '1e+' with no exponent digits is no number.
    if (i < n && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        int j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < n && (t[j] == '+' || t[j] == '-'))
            exp += t[j++];
        int expDigits = 0;
        while (j < n && t[j].isDigit() && t[j].unicode() < 128) {
            exp += t[j++];
            ++expDigits;
        }
        if (expDigits == 0)
            return {};
        out += exp;
        i = j;
    }
    // Any text left over, such as a second decimal separator or letters, makes the whole text no
    // number.
    if (i != n)
        return {};
    return out;
}

// Called only with normalizeNumber's output, so both a parse failure and an infinite result such
// as from '1e400' are reported as Overflow rather than a type mismatch.
double doubleOf(const QString& invariant)
{
    bool ok = false;
    const double d = invariant.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        overflow();
    return d;
}

double roundHalfEven(double x)
{
    const double r = std::nearbyint(x);  // default rounding mode: to nearest, ties to even
    return r;
}

template <typename Int> Int integralFromDouble(double d)
{
    // NaN fails every comparison, so it is rejected here before the range test.
    if (std::isnan(d))
        overflow();
    // Rounding happens before the range check, so for a 16-bit target 32767.4 becomes 32767 but
    // 32767.5 rounds to 32768 and overflows; 2.5 gives 2 and 3.5 gives 4.
    const double r = roundHalfEven(d);
    if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
        overflow();
    return Int(r);
}

template <typename Int> Int integralOf(const Variant& v)
{
    switch (v.kind()) {
    // Empty converts to 0 for every target; Null throws InvalidUseOfNull.
    case Variant::Kind::Empty: return 0;
    case Variant::Kind::Null: nullUse();
    case Variant::Kind::Boolean: {
        // True is -1, which an unsigned target cannot hold, so CByte(True) overflows while
        // CByte(False) is 0.
        if constexpr (std::is_unsigned_v<Int>) {
            if (v.boolValue())
                overflow();
            return 0;
        } else {
            return v.boolValue() ? Int(-1) : Int(0);
        }
    }
    case Variant::Kind::Byte:
    case Variant::Kind::Integer:
    case Variant::Kind::Long: {
        // Kinds that are already integral are only range-checked, e.g. a Long 40000 overflows CInt
        // and 256 overflows CByte.
        const std::int64_t x = v.integralValue();
        if (x < std::int64_t(std::numeric_limits<Int>::min()) || x > std::int64_t(std::numeric_limits<Int>::max()))
            overflow();
        return Int(x);
    }
    case Variant::Kind::Single:
    case Variant::Kind::Double: return integralFromDouble<Int>(v.floatValue());
    case Variant::Kind::Currency: {
        // Currency is first rounded to zero decimals by Currency::rounded, then its units are
        // divided by Scale to get whole units.
        const Currency c = v.currencyValue().rounded(0);
        const std::int64_t x = c.units() / Currency::Scale;
        if (x < std::int64_t(std::numeric_limits<Int>::min()) || x > std::int64_t(std::numeric_limits<Int>::max()))
            overflow();
        return Int(x);
    }
    // A Date converts through its serial, time fraction included, so serial 2.5 rounds half to
    // even and gives 2.
    case Variant::Kind::Date: return integralFromDouble<Int>(v.dateValue().serial());
    case Variant::Kind::String: {
        // Strings use the current locale's separators and currency symbol; text that is no number
        // is a TypeMismatch, while a number too large for the target is an Overflow.
        const QString n = normalizeNumber(v.stringValue(), Locale::current());
        if (n.isEmpty())
            mismatch();
        return integralFromDouble<Int>(doubleOf(n));
    }
    // Any other kind, such as an error value, is a TypeMismatch.
    default: mismatch();
    }
}

// Half-to-even rounding of a decimal digit string at the given number of decimals.
QString roundDecimalText(const QString& text, int decimals)
{
    // text: optional '-', digits, optional '.' digits (no exponent)
    const bool negative = text.startsWith('-');
    // Works on the unsigned digits and puts the sign back at the end; the text must have no
    // exponent.
    QString t = negative ? text.mid(1) : text;
    int dot = int(t.indexOf('.'));
    QString intPart = dot < 0 ? t : t.left(dot);
    QString frac = dot < 0 ? QString() : t.mid(dot + 1);
    // Text with no more fractional digits than requested is returned as is, without padding: '1.5'
    // at 3 decimals stays '1.5'.
    if (frac.size() <= decimals)
        return text;
    // first is the first dropped digit and more tells whether any later dropped digit is nonzero;
    // together they tell below, exactly at and above the half apart.
    const QChar first = frac[decimals];
    bool more = false;
    for (int i = decimals + 1; i < frac.size(); ++i)
        if (frac[i] != '0')
            more = true;
    // digits joins the kept integer and fraction digits with the point removed, so the carry below
    // can run across the point.
    QString digits = intPart + frac.left(decimals);
    bool up = first > '5' || (first == '5' && more);
    // An exact half rounds so the last kept digit becomes even: '2.675' at 2 keeps '267', 7 is
    // odd, so it becomes '268' and '2.68'; '2.665' stays '2.66'. With no kept digits, as for '.5'
    // at 0 decimals, the last digit counts as 0.
    if (first == '5' && !more) {
        const QChar last = digits.isEmpty() ? QChar('0') : digits.back();
        up = (last.unicode() - '0') % 2 == 1;
    }
    // The carry turns trailing 9s to 0 and a prefixed 1 lengthens the number when all digits were
    // 9: '9.995' at 2 keeps '999', rounds up to '1000' and yields '10.00'.
    if (up) {
        int i = int(digits.size()) - 1;
        while (i >= 0) {
            if (digits[i] == '9') {
                digits[i] = '0';
                --i;
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            digits.prepend('1');
    }
    // intLen counts integer digits after any carry; an empty integer part is written as '0'.
    const int intLen = int(digits.size()) - decimals;
    QString result = digits.left(intLen);
    if (result.isEmpty())
        result = QStringLiteral("0");
    if (decimals > 0)
        result += '.' + digits.mid(intLen);
    return negative ? '-' + result : result;
}

QString timeText(Date d, const Locale& locale)
{
    QString fmt = locale.longTimeFormat;
    // Each ':' in the long time format becomes the locale's time separator quoted as a literal, so
    // Qt prints it verbatim: 'hh:mm:ss' with '.' becomes hh'.'mm'.'ss.
    fmt.replace(':', QStringLiteral("'%1'").arg(locale.timeSeparator));
    // With an empty separator the quoting leaves '' pairs, which Qt prints as a quote character;
    // removing them joins the fields directly, and also removes any '' already in the format.
    fmt.replace(QStringLiteral("''"), QString());
    return d.toQTime().toString(fmt);
}

// German names come first and English ones after, so the index modulo 12 gives the month, and a
// name in both lists, such as 'april', resolves to the German entry with the same month.
const QStringList& monthNames()
{
    static const QStringList names = {
        "januar", "februar", "märz", "april", "mai", "juni", "juli", "august", "september", "oktober",
        "november", "dezember", "january", "february", "march", "april", "may", "june", "july", "august",
        "september", "october", "november", "december"};
    return names;
}

int monthOfName(const QString& word)
{
    // Case and dots are ignored and at least three letters are needed, so 'Jan.' and 'JUN' match
    // but 'ma' does not; the first name the word begins is used, so 'mai' gives 5, 'mar' skips
    // 'märz' and finds 'march', 3, and 'mrz' is taken as 3 as well.
    const QString w = word.toLower().remove('.');
    if (w.size() < 3)
        return 0;
    const QStringList& names = monthNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].startsWith(w) || (w == QStringLiteral("mrz") && i == 2))
            return i % 12 + 1;
    return 0;
}

int mapTwoDigitYear(int year, int digits)
{
    // Years written with one or two digits map into 1930 to 2029: 29 gives 2029, 30 gives 1930;
    // longer years, three-digit ones such as 123 included, stay as written.
    if (digits <= 2)
        return year < 30 ? 2000 + year : 1900 + year;
    return year;
}

// Order of day, month and year in the locale's short date: "DMY", "MDY" or "YMD".
QString dateOrder(const Locale& locale)
{
    // Takes the first D, M and Y in the short date format, ignoring case, so 'MM/dd/yyyy' gives
    // 'MDY'; a format lacking any of the three falls back to 'DMY'.
    QString order;
    for (QChar c : locale.shortDateFormat) {
        const QChar u = c.toUpper();
        if ((u == 'D' || u == 'M' || u == 'Y') && !order.contains(u))
            order += u;
    }
    return order.size() == 3 ? order : QStringLiteral("DMY");
}

std::optional<int> parseTime(const QString& text)
{
    // Accepts h:m or h:m:s with ':' or '.' between fields and an optional AM/PM, or an hour with
    // AM/PM alone such as '7 pm'; the whole text must match.
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2})[:.](\\d{1,2})(?:[:.](\\d{1,2}))?\\s*([AaPp][Mm])?$"));
    static const QRegularExpression hourOnly(QStringLiteral("^(\\d{1,2})\\s*([AaPp][Mm])$"));
    QRegularExpressionMatch m = re.match(text);
    int h, mi = 0, s = 0;
    QString ampm;
    if (m.hasMatch()) {
        h = m.captured(1).toInt();
        mi = m.captured(2).toInt();
        s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
        ampm = m.captured(4).toUpper();
    } else {
        m = hourOnly.match(text);
        if (!m.hasMatch())
            return std::nullopt;
        h = m.captured(1).toInt();
        ampm = m.captured(2).toUpper();
    }
    // With AM or PM the hour must be 1 to 12: 12 AM becomes 0, 12 PM stays 12 and 7 PM becomes 19,
    // while '0 AM' and '13 PM' fail.
    if (!ampm.isEmpty()) {
        if (h < 1 || h > 12)
            return std::nullopt;
        if (ampm == QStringLiteral("AM") && h == 12)
            h = 0;
        else if (ampm == QStringLiteral("PM") && h != 12)
            h += 12;
    }
    // Without a marker hours run 0 to 23, and minutes and seconds must stay below 60.
    if (h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    // The result is seconds since midnight: '7.30pm' gives 19*3600 + 30*60 = 70200.
    return h * 3600 + mi * 60 + s;
}

std::optional<QDate> parseDatePart(const QString& text, const Locale& locale)
{
    // A four-digit year in year-month-day form is tried first, before '-' counts as a plain
    // separator, and ignores the locale order; an impossible day such as 2023-02-30 fails.
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    if (const auto m = iso.match(text); m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    // Split into numbers and words at ".", "/", "-", ",", blanks and the locale's separator.
    QStringList parts;
    QString cur;
    for (QChar c : text) {
        // Consecutive separators yield no empty parts, so '3. 4. 2024' gives three parts.
        if (c == '.' || c == '/' || c == '-' || c == ',' || c.isSpace() || locale.dateSeparator.contains(c)) {
            if (!cur.isEmpty())
                parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.isEmpty())
        parts << cur;
    // A date needs two or three parts; a lone number or a four-part text is no date.
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;

    int day = -1, month = -1, year = -1, yearDigits = 4;
    QList<int> numbers;
    QList<int> numberDigits;
    for (const QString& p : parts) {
        bool ok = false;
        const int n = p.toInt(&ok);
        // A part of up to four characters that parses as an integer is a number; anything else
        // must be a month name, so an unknown word, a second name or a longer number such as 12345
        // rejects the date.
        if (ok && p.size() <= 4) {
            numbers << n;
            numberDigits << int(p.size());
        } else {
            const int mo = monthOfName(p);
            if (mo == 0 || month != -1)
                return std::nullopt;
            month = mo;
        }
    }
    const QString order = dateOrder(locale);
    if (month != -1) {
        // A month name: the other numbers are day and year, the day first unless it has 3+ digits.
        if (numbers.size() == 1) {
            day = numbers[0];
            year = Today::date().year();
        } else if (numbers.size() == 2) {
            // With two numbers, a first number of three or more digits is the year, as in '2024
            // Mai 5'; otherwise the first is the day, as in '5 May 24'.
            if (numberDigits[0] >= 3) {
                year = numbers[0];
                yearDigits = numberDigits[0];
                day = numbers[1];
            } else {
                day = numbers[0];
                year = numbers[1];
                yearDigits = numberDigits[1];
            }
        } else {
            return std::nullopt;
        }
    } else if (numbers.size() == 3) {
        // Three numbers follow the locale's order, except that a first number of three or more
        // digits forces year-month-day: with 'DMY', '3.4.24' is 3 April 2024 and '2024/4/3' is
        // still 3 April.
        QString o = order;
        if (numberDigits[0] >= 3)
            o = QStringLiteral("YMD");
        for (int i = 0; i < 3; ++i) {
            if (o[i] == 'D')
                day = numbers[i];
            else if (o[i] == 'M')
                month = numbers[i];
            else {
                year = numbers[i];
                yearDigits = numberDigits[i];
            }
        }
    } else {
        // Two numbers: day and month of the current year, in the locale's order.
        const bool monthFirst = order.indexOf('M') < order.indexOf('D');
        // Two numbers with no name are day and month in the locale's order: '4/3' with 'MDY' is 3
        // April of the current year.
        day = monthFirst ? numbers[1] : numbers[0];
        month = monthFirst ? numbers[0] : numbers[1];
        year = Today::date().year();
    }
    // yearDigits stays 4 for the current year, so only a written year of one or two digits is
    // remapped.
    year = mapTwoDigitYear(year, yearDigits);
    // A year must end up between 100 and 9999, so '099', which has three digits and is not
    // remapped, fails as 99.
    if (year < 100 || year > 9999)
        return std::nullopt;
    // QDate rejects day and month values out of range, such as 31.4.2024 or a month of 13.
    const QDate d(year, month, day);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

}  // namespace

// Unlike the C-conversions, a failed or infinite parse returns no value instead of throwing.
std::optional<double> parseNumber(const QString& text, const Locale& locale)
{
    const QString n = normalizeNumber(text, locale);
    if (n.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double d = n.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<Date> parseDate(const QString& text, const Locale& locale)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The time is the last blank-separated group(s) that contain ":" (or an AM/PM marker).
    static const QRegularExpression timeTail(
        QStringLiteral("^(.*?)\\s*(\\d{1,2}:\\d{1,2}(?::\\d{1,2})?(?:\\s*[AaPp][Mm])?|\\d{1,2}\\s*[AaPp][Mm])$"));
    QString datePart = t;
    std::optional<int> seconds;
    // The lazy first group and the anchored tail split '3.4.2024 14:30' into '3.4.2024' and
    // '14:30'; the tail needs ':' or an AM/PM marker, so '3.4.2024' alone is all date.
    if (const auto m = timeTail.match(t); m.hasMatch()) {
        seconds = parseTime(m.captured(2));
        // A tail that looks like a time but is invalid, such as '25:00', fails the whole text
        // instead of being read as part of the date.
        if (!seconds)
            return std::nullopt;
        datePart = m.captured(1).trimmed();
    }
    // A time with no date gives a serial that is only the day fraction: '12:00' gives 0.5.
    if (datePart.isEmpty())
        return seconds ? std::optional<Date>(Date(*seconds / 86400.0)) : std::nullopt;
    const auto d = parseDatePart(datePart, locale);
    if (!d)
        return std::nullopt;
    const Date day = Date::fromQDate(*d);
    if (!seconds)
        return day;
    const double time = *seconds / 86400.0;
    // The time fraction moves away from zero, so for a negative day serial it is subtracted: day
    // -1 at 06:00 gives -1.25.
    return Date(day.serial() < 0 ? day.serial() - time : day.serial() + time);
}

QString numberText(double x, int significantDigits, const Locale& locale)
{
    // Zero, negative zero included, prints as '0'; NaN and infinities get fixed texts.
    if (x == 0)
        return QStringLiteral("0");
    if (std::isnan(x))
        return QStringLiteral("NaN");
    if (std::isinf(x))
        return x < 0 ? QStringLiteral("-1.#INF") : QStringLiteral("1.#INF");
    // Qt's 'g' format keeps at most significantDigits digits, drops trailing zeros and, like
    // printf's %g, switches to an exponent for very large or small magnitudes.
    QString s = QString::number(x, 'g', significantDigits);
    const int e = int(s.indexOf('e'));
    if (e >= 0) {
        // Qt writes "1.5e-07"; the platform writes "1.5E-07".
        s[e] = 'E';
    }
    const int dot = int(s.indexOf('.'));
    // Only the decimal point is localized and no grouping marks are added, so 1234.5 with ','
    // gives '1234,5'.
    if (dot >= 0 && locale.decimalSeparator != QStringLiteral("."))
        s.replace(dot, 1, locale.decimalSeparator);
    return s;
}

QString dateText(Date d, const Locale& locale)
{
    // A serial whose whole part is zero, strictly between -1 and 1, prints only the time; serial 0
    // thus prints midnight.
    const bool hasDay = std::trunc(d.serial()) != 0;
    const bool hasTime = d.hasTime();
    if (!hasDay)
        return timeText(d, locale);
    QString fmt = locale.shortDateFormat;
    QString text = d.toQDate().toString(fmt);
    // Other serials print the short date, with the time appended after a blank when hasTime()
    // reports one.
    if (hasTime)
        text += ' ' + timeText(d, locale);
    return text;
}

QString TextOf(const Variant& v)
{
    // Values for which hasValue() is false give an empty text without reaching CStr; all others
    // use the current locale.
    return v.hasValue() ? CStr(v) : QString();
}

QString CStr(const Variant& v) { return CStr(v, Locale::current()); }

QString CStr(const Variant& v, const Locale& locale)
{
    switch (v.kind()) {
    // Empty gives an empty text and Null throws InvalidUseOfNull.
    case Variant::Kind::Empty: return QString();
    case Variant::Kind::Null: nullUse();
    case Variant::Kind::Missing: return QStringLiteral("Error 448");
    // Boolean texts are English whatever the locale; integral kinds print in plain decimal without
    // grouping.
    case Variant::Kind::Boolean: return v.boolValue() ? QStringLiteral("True") : QStringLiteral("False");
    case Variant::Kind::Byte:
    case Variant::Kind::Integer:
    case Variant::Kind::Long: return QString::number(v.integralValue());
    // Single prints with 7 significant digits and Double with 15, both through numberText.
    case Variant::Kind::Single: return numberText(v.floatValue(), 7, locale);
    case Variant::Kind::Double: return numberText(v.floatValue(), 15, locale);
    case Variant::Kind::Currency: {
        // Currency keeps its invariant text and only swaps the point for the locale's decimal
        // separator.
        QString s = v.currencyValue().toInvariantString();
        if (locale.decimalSeparator != QStringLiteral("."))
            s.replace('.', locale.decimalSeparator);
        return s;
    }
    case Variant::Kind::Date: return dateText(v.dateValue(), locale);
    case Variant::Kind::String: return v.stringValue();
    case Variant::Kind::ErrorValue: return QStringLiteral("Error ") + QString::number(v.errorCode());
    // Any kind not listed is a TypeMismatch.
    default: mismatch();
    }
}

// All three go through integralOf, so each rounds half to even and checks its own type's range:
// CInt(32767.5) and CByte(-1) overflow, CLng(2.5) is 2.
std::int32_t CLng(const Variant& v) { return integralOf<std::int32_t>(v); }
std::int16_t CInt(const Variant& v) { return integralOf<std::int16_t>(v); }
std::uint8_t CByte(const Variant& v) { return integralOf<std::uint8_t>(v); }

Currency CCur(const Variant& v)
{
    switch (v.kind()) {
    case Variant::Kind::Empty: return Currency();
    case Variant::Kind::Null: nullUse();
    // True converts to -1, as in the integral conversions.
    case Variant::Kind::Boolean: return Currency(v.boolValue() ? -1 : 0);
    case Variant::Kind::Byte:
    case Variant::Kind::Integer:
    case Variant::Kind::Long: return Currency(v.integralValue());
    case Variant::Kind::Single:
    case Variant::Kind::Double: return Currency::fromDouble(v.floatValue());
    case Variant::Kind::Currency: return v.currencyValue();
    case Variant::Kind::Date: return Currency::fromDouble(v.dateValue().serial());
    case Variant::Kind::String: {
        const QString n = normalizeNumber(v.stringValue(), Locale::current());
        if (n.isEmpty())
            mismatch();
        // Text with an exponent goes through double; plain decimal text goes straight to
        // Currency::fromInvariantString, so its digits are not first turned into a binary double.
        if (n.contains('e'))
            return Currency::fromDouble(doubleOf(n));
        return Currency::fromInvariantString(n);
    }
    default: mismatch();
    }
}

double CDbl(const Variant& v)
{
    switch (v.kind()) {
    case Variant::Kind::Empty: return 0.0;
    case Variant::Kind::Null: nullUse();
    // Boolean maps to -1.0 and 0.0, matching the integral conversions.
    case Variant::Kind::Boolean: return v.boolValue() ? -1.0 : 0.0;
    case Variant::Kind::Byte:
    case Variant::Kind::Integer:
    case Variant::Kind::Long: return v.integralValue();
    case Variant::Kind::Single:
    case Variant::Kind::Double: return v.floatValue();
    case Variant::Kind::Currency: return v.currencyValue().toDouble();
    case Variant::Kind::Date: return v.dateValue().serial();
    case Variant::Kind::String: {
        // Text uses the current locale; text that is no number is a TypeMismatch and an infinite
        // result such as '1e400' an Overflow.
        const QString n = normalizeNumber(v.stringValue(), Locale::current());
        if (n.isEmpty())
            mismatch();
        return doubleOf(n);
    }
    default: mismatch();
    }
}

float CSng(const Variant& v)
{
    const double d = CDbl(v);
    // Values beyond the float range overflow; values within it are narrowed, keeping about 7
    // significant digits.
    if (std::fabs(d) > double(std::numeric_limits<float>::max()))
        overflow();
    return float(d);
}

Date CDate(const Variant& v)
{
    switch (v.kind()) {
    case Variant::Kind::Date: return v.dateValue();
    case Variant::Kind::Null: nullUse();
    case Variant::Kind::String: {
        // Text is tried as a date first and only then as a number, so text that parses as a day
        // and month, like '3.4', becomes a date rather than the serial 3.4.
        if (const auto d = parseDate(v.stringValue()))
            return *d;
        if (const auto n = parseNumber(v.stringValue())) {
            // A numeric text must form a serial that Date::isValidSerial accepts, otherwise it is
            // an Overflow.
            if (!Date::isValidSerial(*n))
                overflow();
            return Date(*n);
        }
        mismatch();
    }
    case Variant::Kind::Empty:
    case Variant::Kind::Boolean:
    case Variant::Kind::Byte:
    case Variant::Kind::Integer:
    case Variant::Kind::Long:
    case Variant::Kind::Single:
    case Variant::Kind::Double:
    case Variant::Kind::Currency: {
        // Numeric kinds pass through CDbl, so Empty becomes serial 0 and True serial -1, each
        // checked by isValidSerial.
        const double d = CDbl(v);
        if (!Date::isValidSerial(d))
            overflow();
        return Date(d);
    }
    // Any other kind is a TypeMismatch.
    default: mismatch();
    }
}

bool CBool(const Variant& v)
{
    switch (v.kind()) {
    case Variant::Kind::Empty: return false;
    case Variant::Kind::Null: nullUse();
    case Variant::Kind::Boolean: return v.boolValue();
    case Variant::Kind::Byte:
    case Variant::Kind::Integer:
    case Variant::Kind::Long: return v.integralValue() != 0;
    case Variant::Kind::Single:
    case Variant::Kind::Double: return v.floatValue() != 0.0;
    case Variant::Kind::Currency: return !v.currencyValue().isZero();
    case Variant::Kind::Date: return v.dateValue().serial() != 0.0;
    case Variant::Kind::String: {
        // Surrounding blanks are ignored and English or German truth words match ignoring case;
        // otherwise any number text is true when nonzero, so '0' is false and '-1' true.
        const QString t = v.stringValue().trimmed();
        if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0
            || t.compare(QStringLiteral("Wahr"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0
            || t.compare(QStringLiteral("Falsch"), Qt::CaseInsensitive) == 0)
            return false;
        if (const auto n = parseNumber(t))
            return *n != 0.0;
        // Text that is neither a truth word nor a number is a TypeMismatch.
        mismatch();
    }
    default: mismatch();
    }
}

bool IsNumeric(const Variant& v)
{
    // Empty and Boolean count as numeric but Date does not, and Null or any other kind gives
    // false; text is numeric when parseNumber accepts it.
    switch (v.kind()) {
    case Variant::Kind::Empty:
    case Variant::Kind::Boolean:
    case Variant::Kind::Byte:
    case Variant::Kind::Integer:
    case Variant::Kind::Long:
    case Variant::Kind::Single:
    case Variant::Kind::Double:
    case Variant::Kind::Currency: return true;
    case Variant::Kind::String: return parseNumber(v.stringValue()).has_value();
    default: return false;
    }
}

bool IsDate(const Variant& v)
{
    // Only a Date or text that parseDate accepts counts; numeric kinds are not dates even when
    // they hold valid serials.
    if (v.kind() == Variant::Kind::Date)
        return true;
    if (v.kind() == Variant::Kind::String)
        return parseDate(v.stringValue()).has_value();
    return false;
}

namespace {
// Int (down) and Fix (towards zero) over every numeric kind.
Variant integerPart(const Variant& v, bool down)
{
    // Int floors and Fix truncates, which differ only for negative fractions: -1.5 gives -2 for
    // Int and -1 for Fix.
    const auto op = [down](double x) { return down ? std::floor(x) : std::trunc(x); };
    switch (v.kind()) {
    // Null passes through instead of throwing, and the result keeps the input's kind except that
    // Empty and Boolean become Integer and String becomes Double.
    case Variant::Kind::Null: return Variant::null();
    case Variant::Kind::Empty: return Variant::integer(0);
    case Variant::Kind::Boolean: return Variant::integer(v.boolValue() ? -1 : 0);
    case Variant::Kind::Byte:
    case Variant::Kind::Integer:
    case Variant::Kind::Long: return v;
    case Variant::Kind::Single: return Variant(float(op(v.floatValue())));
    case Variant::Kind::Double: return Variant(op(v.floatValue()));
    case Variant::Kind::Currency: {
        const std::int64_t u = v.currencyValue().units();
        // Integer division truncates toward zero, so Int takes off one more whole unit for a
        // negative value with a remainder: -1.5 gives a quotient of -1, then -2.
        std::int64_t q = u / Currency::Scale;
        if (down && u < 0 && u % Currency::Scale != 0)
            q -= 1;
        return Variant(Currency::fromUnits(q * Currency::Scale));
    }
    case Variant::Kind::Date: return Variant(Date(op(v.dateValue().serial())));
    // Text converts through CDbl, with its TypeMismatch and Overflow rules.
    case Variant::Kind::String: return Variant(op(CDbl(v)));
    default: mismatch();
    }
}
}  // namespace

Variant Int(const Variant& v) { return integerPart(v, true); }

Variant Fix(const Variant& v) { return integerPart(v, false); }

double RoundDouble(double x, int decimals)
{
    // A negative decimal count is an invalid procedure call; NaN and infinities return unchanged.
    if (decimals < 0)
        throw Error(err::InvalidProcedureCall);
    if (!std::isfinite(x))
        return x;
    // Round the 15-digit decimal text, so values round as they are written (2.675 -> 2.68).
    const QString g = QString::number(x, 'g', 15);
    // The 15-digit 'g' text switches to an exponent for magnitudes of about 1e15 and more or below
    // 1e-4, which roundDecimalText cannot read.
    if (g.contains('e')) {
        // Very large values have no decimals to round; very small ones round to zero or the step.
        if (std::fabs(x) >= 1e15)
            return x;
        // Small values are written in fixed form with 20 digits beyond the requested decimals,
        // capped at 300, so the digits that decide the rounding are present; here the rounding
        // works on the binary value's digits, not on a 15-digit text.
        const QString fixed = QString::number(x, 'f', std::min(decimals + 20, 300));
        return roundDecimalText(fixed, decimals).toDouble();
    }
    // Otherwise the 15-significant-digit text, which has no exponent, is rounded directly and
    // parsed back.
    return roundDecimalText(g, decimals).toDouble();
}

Variant Round(const Variant& v, int decimals)
{
    // The decimals check comes before the kind switch, so even Null with negative decimals throws.
    if (decimals < 0)
        throw Error(err::InvalidProcedureCall);
    switch (v.kind()) {
    case Variant::Kind::Null: return Variant::null();
    case Variant::Kind::Empty: return Variant::integer(0);
    case Variant::Kind::Byte:
    case Variant::Kind::Integer:
    // Integral kinds are already whole and return unchanged; Currency keeps its kind with at most
    // 4 decimals and Single stays Single, while Double, Date, String and other kinds become Double
    // through CDbl, with its errors.
    case Variant::Kind::Long: return v;
    case Variant::Kind::Boolean: return Variant::integer(v.boolValue() ? -1 : 0);
    case Variant::Kind::Currency: return Variant(v.currencyValue().rounded(std::min(decimals, 4)));
    case Variant::Kind::Single: return Variant(float(RoundDouble(v.floatValue(), decimals)));
    default: return Variant(RoundDouble(CDbl(v), decimals));
    }
}

double Val(const QString& text)
{
    // Every space, tab, CR and LF is dropped wherever it occurs, so '1 2 3' reads as 123.
    QString t;
    t.reserve(text.size());
    for (QChar c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            t += c;
    if (t.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive)
        || t.startsWith(QStringLiteral("&O"), Qt::CaseInsensitive)) {
        // Only the leading run of hex or octal digits is kept, and the prefix plus those digits go
        // through parseNumber, so normalizeNumber's 16- and 32-bit wrap applies: '&HFFFFxyz' gives
        // -1, and a prefix with no digits gives 0.
        const bool hex = t[1].toUpper() == 'H';
        int i = 2;
        while (i < t.size() && (hex ? isxdigit(t[i].unicode()) && t[i].unicode() < 128 : (t[i] >= '0' && t[i] <= '7')))
            ++i;
        if (const auto n = parseNumber(t.left(i), Locale::deCH()))
            return *n;
        return 0.0;
    }
    // Reads the longest leading number with '.' as the only decimal point and no grouping,
    // ignoring what follows: '12abc' gives 12 and '1,5' gives 1.
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d*\\.?\\d*)([EeDd][+-]?\\d+)?"));
    const auto m = re.match(t);
    QString s = m.captured(0);
    // The match holds a letter only in the exponent, so this turns a D exponent into e: '1.5d2'
    // gives 150.
    s.replace('d', 'e').replace('D', 'e');
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (ok)
        return d;
    // A mantissa without digits, or an exponent without a mantissa.
    static const QRegularExpression mant(QStringLiteral("^[+-]?\\d*\\.?\\d*"));
    // If the whole match does not parse, for example an exponent with no mantissa, the mantissa
    // alone is tried, and an empty or sign-only match gives 0.
    const double m2 = mant.match(t).captured(0).toDouble(&ok);
    return ok ? m2 : 0.0;
}

}  // namespace value
