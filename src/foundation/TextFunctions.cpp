/*
 * Text and path helpers using 1-based positions counted in 16 bits. Texts longer than 32,767
 * characters and position, length or width arguments outside -32,768..32,767 raise Error 6.
 * Padding repeats only the first character of the fill, and an empty fill raises Error 5. The
 * trimming functions remove spaces only. Paths accept both "\" and "/" as separators.
 */
#include "foundation/TextFunctions.h"

#include "value/Error.h"
#include "value/Format.h"
#include "value/Variant.h"

#include <algorithm>

namespace foundation {

namespace {

constexpr int MaxPosition = 32767;
constexpr int MinPosition = -32768;

// The length of a text whose positions are counted in 16 bits.
int checkedLength(const QString& text)
{
    if (text.size() > MaxPosition)
        throw value::Error(value::err::Overflow);
    return int(text.size());
}

// A position, length or width argument in 16 bits.
int checked16(int v)
{
    if (v < MinPosition || v > MaxPosition)
        throw value::Error(value::err::Overflow);
    return v;
}

// `count` (>= 1) copies of the first character of the fill; Error 5 for an empty fill.
QString fillOf(const QString& fill, int count)
{
    if (fill.isEmpty())
        throw value::Error(value::err::InvalidProcedureCall);
    return QString(count, fill.front());
}

bool isSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

qsizetype lastSeparator(const QString& path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (isSeparator(path[i]))
            return i;
    return -1;
}

}  // namespace

QString Trim(const QString& text)
{
    return LTrim(RTrim(text));
}

QString LTrim(const QString& text)
{
    qsizetype first = 0;
    while (first < text.size() && text[first] == u' ')
        ++first;
    return text.mid(first);
}

QString RTrim(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

QString StrMidPad(const QString& text, int start, std::optional<int> length, const QString& fill)
{
    const int len = checkedLength(text);
    checked16(start);
    // Without a length, the part runs to the end of the text: "abc" from position 2 gives 2
    // characters, "bc".
    const int n = length ? checked16(*length) : len - start + 1;
    if (n < 1)
        return {};
    // A window wholly outside the text is all fill: "abc" from position 5 with length 2 gives two
    // fill characters.
    if (start > len || start + n - 1 < 1)
        return fillOf(fill, n);
    // Positions before 1 become leading fill. "abc" from position 0 with length 4 gives one fill
    // character followed by "abc".
    const QString segment = start >= 1 ? text.mid(start - 1) : fillOf(fill, 1 - start) + text;
    return StrPadRight(segment, n, fill);
}

QString StrPadRight(const QString& text, int length, const QString& fill)
{
    const int len = checkedLength(text);
    checked16(length);
    if (length <= 0)
        return {};
    if (length <= len)
        return text.left(length);
    return text + fillOf(fill, length - len);
}

QString StrPadLeft(const QString& text, std::optional<int> length, const QString& fill)
{
    const int len = checkedLength(text);
    const int n = length ? checked16(*length) : len;
    if (n <= 0)
        return {};
    // The text is trimmed before it is aligned. "  42 " at width 5 with fill "0" gives "00042",
    // and a longer trimmed text keeps its rightmost n characters.
    const QString trimmed = Trim(text);
    const int trimmedLength = int(trimmed.size());
    if (trimmedLength == n)
        return trimmed;
    if (trimmedLength > n)
        return trimmed.right(n);
    return fillOf(fill, n - trimmedLength) + trimmed;
}

QString StrCutRight(const QString& text, int n)
{
    // The target length is len minus n, so cutting 2 from "abcde" keeps "abc". When n is at least
    // len, StrPadRight gets 0 or less and returns "".
    return StrPadRight(text, checkedLength(text) - checked16(n));
}

QString StrCutLeft(const QString& text, int n)
{
    return StrDelete(text, 1, n);
}

QString StrDelete(const QString& text, int position, std::optional<int> length)
{
    if (text.isEmpty())
        return {};
    const int len = checkedLength(text);
    checked16(position);
    // Without a length, everything from the position to the end is deleted.
    const int n = length ? checked16(*length) : len - position + 1;
    if (n <= 0 || position > len)
        return text;
    int last = position + n - 1;
    // Positions before 1 use up part of the length. "abcdef" from position 0 with length 2 deletes
    // only "a", and from position 2 with length 3 it gives "aef".
    if (last <= 0)
        return text;
    const int first = std::max(position, 1);
    last = std::min(last, len);
    return text.left(first - 1) + text.mid(last);
}

QString StrInsert(const QString& text, const QString& insertion, int position)
{
    const int len = checkedLength(text);
    checked16(position);
    // Position len+1 is accepted and appends the insertion.
    if (position <= 0 || position - 1 > len || insertion.isEmpty())
        return text;
    return text.left(position - 1) + insertion + text.mid(position - 1);
}

QString StrNumPad2(std::int16_t value, int width, const QString& fill)
{
    return StrNumPad(value, width, fill);
}

QString StrNumPad(std::int32_t value, int width, const QString& fill)
{
    // An empty fill means zero padding, so 7 at width 2 gives "07".
    return StrPadLeft(QString::number(value), width, fill.isEmpty() ? QStringLiteral("0") : fill);
}

int StrFindSet(const QString& text, const QString& set, bool notIn, bool backward)
{
    const int len = checkedLength(text);
    if (len == 0)
        return 0;
    // With an empty set, every character is outside it. notIn then finds the first position, or
    // the last when searching backward.
    if (set.isEmpty())
        return notIn ? (backward ? len : 1) : 0;
    for (int i = 0; i < len; ++i) {
        const int index = backward ? len - 1 - i : i;
        if (set.contains(text[index]) != notIn)
            return index + 1;
    }
    return 0;
}

int StrFindAny(const QString& text, const QString& set)
{
    return StrFindSet(text, set, false, false);
}

int StrFindNotAny(const QString& text, const QString& set)
{
    return StrFindSet(text, set, true, false);
}

QString StrTranslate(const QString& text, const QString& from, const QString& to)
{
    checkedLength(text);
    if (text.isEmpty() || from.isEmpty() || to.isEmpty())
        return text;
    // Extra characters of from are ignored: from "ab" with to "x" maps only "a". For a repeated
    // from character, the first occurrence picks the replacement.
    const QString fromSet = from.left(std::min(from.size(), to.size()));
    QString result = text;
    for (QChar& c : result) {
        const qsizetype i = fromSet.indexOf(c);
        if (i >= 0)
            c = to[i];
    }
    return result;
}

QString StrReplace(const QString& text, const QString& find, const QString& replacement)
{
    checkedLength(text);
    if (text.isEmpty() || find.isEmpty())
        return text;
    // Non-overlapping, left to right, never searching inside an inserted replacement.
    return QString(text).replace(find, replacement, Qt::CaseSensitive);
}

int StrLenZ(const QString& text)
{
    const int len = checkedLength(text);
    const qsizetype nul = text.indexOf(QChar(0));
    // Counts the characters before the first NUL, or the whole length when there is none.
    return nul < 0 ? len : int(nul);
}

QString StrUnquote(const QString& text, const QString& quote)
{
    QString t = Trim(text);
    if (quote.isEmpty())
        return t;
    // At most one quote is removed at each end, and then doubled quotes are undoubled: "a""b" in
    // quotes gives a"b.
    if (t.left(1) == quote)
        t.remove(0, 1);
    if (t.right(1) == quote)
        t.chop(1);
    return StrReplace(t, quote + quote, quote);
}

QString StrAmount(value::Currency amount)
{
    return value::Format(value::Variant(amount), QStringLiteral("#,##0.00"));
}

QString StrShorten(const QString& text, int maximum, int tail)
{
    const QString t = Trim(text);
    if (t.size() <= maximum)
        return t;
    // The result is exactly maximum long: maximum 10 with tail 3 keeps 4 leading characters, then
    // "...", then 3 trailing characters. Bad arguments raise Error 5 only when the text actually
    // needs shortening.
    const int head = maximum - tail - 3;
    if (head < 0 || tail < 0)
        throw value::Error(value::err::InvalidProcedureCall);
    return t.left(head) + QStringLiteral("...") + t.right(tail);
}

QString PathParent(const QString& path)
{
    QString p = path;
    // A bare drive such as "C:" becomes "C:\", which is its own parent. The parent keeps its
    // trailing separator and is "" when the path has no separator.
    if (p.endsWith(u':'))
        p += u'\\';
    const qsizetype i = lastSeparator(p);
    return i < 0 ? QString() : p.left(i + 1);
}

QString PathFileName(const QString& path)
{
    return path.mid(lastSeparator(path) + 1);
}

QString PathBaseName(const QString& path)
{
    const QString name = PathFileName(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString PathExtension(const QString& path)
{
    const QString name = PathFileName(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    // The result always starts with ".": "a.txt" gives ".txt", and "readme" gives ".".
    return QStringLiteral(".") + (dot < 0 ? QString() : name.mid(dot + 1));
}

QString PathCombine(const QString& folder, const QString& name)
{
    QString result = Trim(folder);
    if (result.isEmpty() || !isSeparator(result.back())) {
        const qsizetype i = lastSeparator(result);
        // The folder is completed with the kind of separator it already uses, or "\" when it has
        // none. One leading separator of the name is dropped, so "C:/data" with "\x.csv" gives
        // "C:/data/x.csv".
        result += i < 0 ? QChar(u'\\') : result[i];
    }
    QString file = Trim(name);
    if (!file.isEmpty() && isSeparator(file.front()))
        file.remove(0, 1);
    return result + file;
}

}  // namespace foundation
