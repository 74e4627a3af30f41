/*
 * Parses and writes cell addresses in A1 and R1C1 notation. parseAddress splits the text on
 * commas. parseArea splits each piece on colons, reads each corner with parseA1Part or
 * parseR1C1Part, adds the base cell to R1C1 offsets and checks the sheet limits. countWhile,
 * wholeNumber and readR1C1Number do the character scanning, and parseSpan serves the whole-row and
 * whole-column readers. formatArea goes the other way, from an Area to text, with ColumnLetters
 * and ColumnNumber converting between column numbers and letters.
 */
#include "xl/CellAddress.h"

#include <QStringList>
#include <algorithm>
#include <limits>

namespace xl {

namespace {

// Whether the parts that are there lie in the sheet.
bool inSheet(const AddressPart& p)
{
    // A part the corner lacks, such as the row of "C3", is not checked, so whole rows and columns
    // pass.
    return (!p.hasRow || (p.row >= 1 && p.row <= MaxRows))
        && (!p.hasColumn || (p.column >= 1 && p.column <= MaxColumns));
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Whitespace as the address syntax allows it around spans.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

qsizetype countWhile(QStringView text, qsizetype from, bool (*test)(QChar))
{
    // Stops at the end of the view; gives 0 when the first character already fails the test.
    qsizetype n = 0;
    while (from + n < text.size() && test(text[from + n]))
        ++n;
    return n;
}

// The value of a run of digits; -1 past the range of int.
int wholeNumber(QStringView digits)
{
    // long long holds value * 10 plus a digit, since value is at most the int maximum before each
    // step: "2147483647" is returned and "2147483648" gives -1.
    long long value = 0;
    for (const QChar c : digits) {
        value = value * 10 + (c.unicode() - u'0');
        if (value > std::numeric_limits<int>::max())
            return -1;
    }
    return int(value);
}

// "5", "[-1]", "[+2]" or nothing after R or C, read from `at` on (which moves past it); False when
// the number is out of range or an absolute one is below 1.
bool readR1C1Number(QStringView text, qsizetype& at, int& value, bool& absolute)
{
    value = 0;
    absolute = false;
    // Bracketed form: a signed relative offset, which may be zero or negative. "[-3]" gives -3 and
    // moves at past the "]". Missing digits or a missing "]" fail.
    if (at < text.size() && text[at] == u'[') {
        qsizetype i = at + 1;
        const bool negative = i < text.size() && text[i] == u'-';
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
            ++i;
        const qsizetype digits = countWhile(text, i, isAsciiDigit);
        // Testing i + digits >= size first also catches text that ends right after the digits,
        // before text[i + digits] is read.
        if (digits == 0 || i + digits >= text.size() || text[i + digits] != u']')
            return false;
        const int magnitude = wholeNumber(text.sliced(i, digits));
        if (magnitude < 0)
            return false;
        value = negative ? -magnitude : magnitude;
        at = i + digits + 1;
        return true;
    }
    // No digits and no bracket is a bare R or C: offset 0, relative, and success.
    const qsizetype digits = countWhile(text, at, isAsciiDigit);
    if (digits == 0)
        return true;
    absolute = true;
    value = wholeNumber(text.sliced(at, digits));
    at += digits;
    // An absolute 0, or a number past int (which wholeNumber turns into -1), fails.
    return value >= 1;
}

// "$first" or "$first:$last" of runs that pass `test`, with blanks around them and "$" optional;
// each run's value by `valueOf`.
template <typename ValueOf>
std::optional<std::pair<int, int>> parseSpan(QStringView text, bool (*test)(QChar), ValueOf valueOf)
{
    qsizetype i = 0;
    const auto skipBlanks = [&] { i += countWhile(text, i, isBlank); };
    const auto part = [&]() -> std::optional<int> {
        // The bool adds 1 when a "$" is there and 0 otherwise.
        i += i < text.size() && text[i] == u'$';
        const qsizetype n = countWhile(text, i, test);
        if (n == 0)
            return std::nullopt;
        const int v = valueOf(text.sliced(i, n));
        i += n;
        return v;
    };
    skipBlanks();
    const auto first = part();
    if (!first)
        return std::nullopt;
    skipBlanks();
    int last = *first;
    // Without ":" both ends are the same run. " $4 : 6 " gives (4, 6); "4:" fails because the
    // second run is empty.
    if (i < text.size() && text[i] == u':') {
        ++i;
        skipBlanks();
        const auto second = part();
        if (!second)
            return std::nullopt;
        last = *second;
        skipBlanks();
    }
    // Anything left over, such as a third part, rejects the whole text.
    if (i != text.size())
        return std::nullopt;
    return std::make_pair(*first, last);
}

std::optional<Area> parseArea(const QString& text, Notation notation, int baseRow, int baseColumn)
{
    const QStringList corners = text.split(':');
    if (corners.size() > 2)
        return std::nullopt;
    std::vector<AddressPart> parts;
    for (const QString& corner : corners) {
        auto p = notation == Notation::A1 ? parseA1Part(corner.trimmed()) : parseR1C1Part(corner.trimmed());
        if (!p)
            return std::nullopt;
        // Relative R1C1 parts are offsets, so "R[-1]" with baseRow 5 gives row 4. The sheet check
        // comes after this step, so an offset that leads off the sheet fails.
        if (!p->rowAbsolute && notation == Notation::R1C1)
            p->row += baseRow;
        if (!p->columnAbsolute && notation == Notation::R1C1)
            p->column += baseColumn;
        if (!inSheet(*p))
            return std::nullopt;
        parts.push_back(*p);
    }
    const AddressPart& a = parts.front();
    const AddressPart& b = parts.back();
    // Both corners must have the same parts, so "A1:4" and "R1:C1" fail.
    if (a.hasRow != b.hasRow || a.hasColumn != b.hasColumn)
        return std::nullopt;
    Area area;
    if (a.hasRow && a.hasColumn) {
        area = {a.row, a.column, b.row, b.column};
    } else if (a.hasRow) {
        // A1 needs "4:4" for a whole row; R1C1 writes it "R4".
        if (notation == Notation::A1 && parts.size() == 1)
            return std::nullopt;
        area = Area::rows(a.row, b.row);
    } else {
        if (notation == Notation::A1 && parts.size() == 1)
            return std::nullopt;
        area = Area::columns(a.column, b.column);
    }
    // The corners are put in order: "C9:A1" gives top 1, left 1, bottom 9, right 3.
    return area.normalized();
}

QString a1Row(int row, bool absolute)
{
    return (absolute ? QStringLiteral("$") : QString()) + QString::number(row);
}
QString a1Column(int column, bool absolute)
{
    return (absolute ? QStringLiteral("$") : QString()) + ColumnLetters(column);
}

QString r1c1Part(QChar letter, int value, bool absolute, int base)
{
    if (absolute)
        return letter + QString::number(value);
    // A relative part is written as its offset from the base; offset 0 is the bare letter. With
    // base 5, row 4 gives "R[-1]" and row 5 gives "R".
    const int offset = value - base;
    return offset == 0 ? QString(letter) : QStringLiteral("%1[%2]").arg(letter).arg(offset);
}

}  // namespace

Area Area::normalized() const
{
    return {std::min(top, bottom), std::min(left, right), std::max(top, bottom), std::max(left, right)};
}

bool Area::isValid() const
{
    return top >= 1 && left >= 1 && bottom <= MaxRows && right <= MaxColumns && top <= bottom && left <= right;
}

std::optional<AddressPart> parseA1Part(const QString& text)
{
    // [$]letters[$]digits, either part may be missing but not both; "$" only before a part.
    const QStringView t(text);
    qsizetype i = 0;
    // A "$" before the letters marks the column; with no letters it marks the row instead ("$4").
    const bool firstDollar = i < t.size() && t[i] == u'$';
    i += firstDollar;
    const qsizetype letters = countWhile(t, i, isAsciiLetter);
    if (letters > 3)
        return std::nullopt;
    const QStringView columnText = t.sliced(i, letters);
    i += letters;
    const bool secondDollar = i < t.size() && t[i] == u'$';
    i += secondDollar;
    const QStringView rowText = t.sliced(i, countWhile(t, i, isAsciiDigit));
    i += rowText.size();
    // Trailing characters, or neither letters nor digits, reject the text.
    if (i != t.size() || (columnText.isEmpty() && rowText.isEmpty()))
        return std::nullopt;
    // A second "$" must sit between letters and digits, so "A$" and "$$4" fail.
    if (secondDollar && (columnText.isEmpty() || rowText.isEmpty()))
        return std::nullopt;
    AddressPart p;
    if (!columnText.isEmpty()) {
        p.hasColumn = true;
        p.column = ColumnNumber(columnText.toString());
        p.columnAbsolute = firstDollar;
        if (p.column == 0)
            return std::nullopt;
    }
    if (!rowText.isEmpty()) {
        p.hasRow = true;
        p.row = wholeNumber(rowText);
        p.rowAbsolute = columnText.isEmpty() ? firstDollar : secondDollar;
        // wholeNumber's -1 for an overlong number is caught by row < 1.
        if (p.row < 1 || p.row > MaxRows)
            return std::nullopt;
    }
    return p;
}

std::optional<AddressPart> parseR1C1Part(const QString& text)
{
    // [R[n|[±n]]][C[n|[±n]]], at least one of R and C.
    const QStringView t(text);
    qsizetype i = 0;
    AddressPart p;
    // R and C may be either case. The row is read before the column, so "C1R1" fails on the
    // leftover "R1".
    if (i < t.size() && (t[i] == u'R' || t[i] == u'r')) {
        p.hasRow = true;
        // Only absolute parts are range-checked here; parseArea checks relative ones once the base
        // is added.
        if (!readR1C1Number(t, ++i, p.row, p.rowAbsolute) || (p.rowAbsolute && p.row > MaxRows))
            return std::nullopt;
    }
    if (i < t.size() && (t[i] == u'C' || t[i] == u'c')) {
        p.hasColumn = true;
        if (!readR1C1Number(t, ++i, p.column, p.columnAbsolute) || (p.columnAbsolute && p.column > MaxColumns))
            return std::nullopt;
    }
    if (i != t.size() || (!p.hasRow && !p.hasColumn))
        return std::nullopt;
    return p;
}

std::optional<std::pair<int, int>> parseRowSpan(const QString& text)
{
    const auto span = parseSpan(text, isAsciiDigit, [](QStringView digits) { return wholeNumber(digits); });
    // parseSpan leaves its values unchecked, so 0, rows past MaxRows and wholeNumber's -1 are
    // rejected here.
    if (!span || span->first < 1 || span->second < 1 || span->first > MaxRows || span->second > MaxRows)
        return std::nullopt;
    return std::make_pair(std::min(span->first, span->second), std::max(span->first, span->second));
}

std::optional<std::pair<int, int>> parseColumnSpan(const QString& text)
{
    const auto span = parseSpan(text, isAsciiLetter,
        [](QStringView letters) { return letters.size() > 3 ? 0 : ColumnNumber(letters.toString()); });
    if (!span || span->first == 0 || span->second == 0)
        return std::nullopt;
    return std::make_pair(std::min(span->first, span->second), std::max(span->first, span->second));
}

bool looksLikeReference(const QString& text)
{
    const auto a1 = parseA1Part(text);
    // A lone A1 row or column such as "A" or "4" does not count, but any R1C1 part does, so "R"
    // and "C3" count.
    return (a1 && a1->hasRow && a1->hasColumn) || parseR1C1Part(text);
}

bool hasNameForm(const QString& text)
{
    // A letter, "_" or a backslash first; then letters, numbers, "_", ".", backslashes and "?".
    if (text.isEmpty())
        return false;
    bool first = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A surrogate pair becomes one code point, so letters outside the basic plane pass as
        // letters; an unpaired surrogate is tested as it stands.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        const bool allowed = QChar::isLetter(c) || c == u'_' || c == u'\\'
            || (!first && (QChar::isNumber(c) || c == u'.' || c == u'?'));
        if (!allowed)
            return false;
        first = false;
    }
    return true;
}

QString ColumnLetters(int column)
{
    QString letters;
    while (column > 0) {
        // Subtracting 1 before each step leaves no zero digit. For 28, 27 % 26 gives "B", then (28
        // - 1) / 26 = 1 gives "A", so the result is "AB".
        letters.prepend(QChar('A' + (column - 1) % 26));
        column = (column - 1) / 26;
    }
    return letters;
}

int ColumnNumber(const QString& letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int n = 0;
    for (QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < 'A' || u > 'Z')
            return 0;
        // For "XFD": X gives 24, then 24 * 26 + 6 = 630, then 630 * 26 + 4 = 16384.
        n = n * 26 + (u - 'A' + 1);
    }
    // Three letters can go past MaxColumns ("ZZZ" is 18278), and such columns give 0.
    return n <= MaxColumns ? n : 0;
}

std::optional<std::vector<Area>> parseAddress(const QString& text, Notation notation, int baseRow, int baseColumn)
{
    std::vector<Area> areas;
    // Each piece must parse, and one bad area rejects the whole address. An empty text yields one
    // empty piece, which fails.
    for (const QString& piece : text.split(',')) {
        const auto area = parseArea(piece.trimmed(), notation, baseRow, baseColumn);
        if (!area)
            return std::nullopt;
        areas.push_back(*area);
    }
    return areas;
}

QString formatArea(
    const Area& area, Notation notation, bool rowAbsolute, bool columnAbsolute, int baseRow, int baseColumn)
{
    if (notation == Notation::A1) {
        // Whole rows are tested before whole columns, so the entire sheet is written as
        // "$1:$1048576".
        if (area.isEntireRows())
            return a1Row(area.top, rowAbsolute) + ':' + a1Row(area.bottom, rowAbsolute);
        if (area.isEntireColumns())
            return a1Column(area.left, columnAbsolute) + ':' + a1Column(area.right, columnAbsolute);
        const QString first = a1Column(area.left, columnAbsolute) + a1Row(area.top, rowAbsolute);
        if (area.isSingleCell())
            return first;
        return first + ':' + a1Column(area.right, columnAbsolute) + a1Row(area.bottom, rowAbsolute);
    }
    // In R1C1 a single whole row or column is written without ":" ("R6"), while A1 always writes
    // both ends ("$6:$6").
    if (area.isEntireRows()) {
        const QString first = r1c1Part('R', area.top, rowAbsolute, baseRow);
        return area.top == area.bottom ? first : first + ':' + r1c1Part('R', area.bottom, rowAbsolute, baseRow);
    }
    if (area.isEntireColumns()) {
        const QString first = r1c1Part('C', area.left, columnAbsolute, baseColumn);
        return area.left == area.right ? first : first + ':' + r1c1Part('C', area.right, columnAbsolute, baseColumn);
    }
    const QString first
        = r1c1Part('R', area.top, rowAbsolute, baseRow) + r1c1Part('C', area.left, columnAbsolute, baseColumn);
    if (area.isSingleCell())
        return first;
    return first + ':' + r1c1Part('R', area.bottom, rowAbsolute, baseRow)
        + r1c1Part('C', area.right, columnAbsolute, baseColumn);
}

}  // namespace xl
