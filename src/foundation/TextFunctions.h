#pragma once
// Stateless text functions: filling and cutting, character-set search and translation, replacing,
// unquoting, path parts, numbers with leading fill and shortened captions.
//
// Positions count UTF-16 units from 1. Positions, lengths and widths are 16-bit: a text longer than
// 32,767 characters, or a position or length outside -32,768..32,767, raises Error 6 (overflow) in
// every function that counts positions (all but the trims, StrAmount, StrShorten and the path functions).
// Comparisons are exact (case-sensitive). A fill argument uses only its first character; an empty
// fill where fill characters must be written raises Error 5.
// Path functions accept both "\" and "/" as separators and never touch the file system.

#include "value/Currency.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace foundation {

// The text without leading and trailing blanks (only the blank, as the language's Trim), without
// leading blanks (LTrim) or without trailing blanks (RTrim).
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

// Exactly `length` characters of `text` from `start`, filled with the fill where the text does not
// reach; `length` left out is Len - start + 1; "" when length < 1.
QString StrMidPad(const QString& text, int start, std::optional<int> length = std::nullopt,
    const QString& fill = QStringLiteral(" "));
// "" when length <= 0; the first `length` characters when shorter than the text; the text followed
// by fill characters when longer.
QString StrPadRight(const QString& text, int length, const QString& fill = QStringLiteral(" "));
// The trimmed text cut to its last `length` characters, or preceded by fill characters up to
// `length`; `length` left out is the length of the untrimmed text; "" when length <= 0.
QString StrPadLeft(
    const QString& text, std::optional<int> length = std::nullopt, const QString& fill = QStringLiteral(" "));
// The text without its last n characters; a negative n appends -n blanks.
QString StrCutRight(const QString& text, int n);
// The text without its first n characters; unchanged when n <= 0.
QString StrCutLeft(const QString& text, int n);
// The text without the characters from `position` to position + length - 1; `length` left out runs
// to the end. Positions below 1 count against the length; unchanged when length <= 0 or position > Len.
QString StrDelete(const QString& text, int position, std::optional<int> length = std::nullopt);
// `insertion` put before `position` (Len + 1 appends); unchanged when position <= 0, position > Len + 1
// or the insertion is empty.
QString StrInsert(const QString& text, const QString& insertion, int position);
// The decimal text of the value through StrPadLeft(text, width, fill); an empty fill means "0".
// A wider value keeps its last digits, a negative one is filled before its sign ("00-5").
QString StrNumPad2(std::int16_t value, int width, const QString& fill);
QString StrNumPad(std::int32_t value, int width, const QString& fill);

// The first position, scanning forward from 1 or backward from Len, whose character is in `set`
// (notIn false) or not in `set` (notIn true); 0 when none or the text is empty. An empty set gives 0
// when notIn is false, else Len (backward) or 1 (forward).
int StrFindSet(const QString& text, const QString& set, bool notIn, bool backward);
int StrFindAny(const QString& text, const QString& set);
int StrFindNotAny(const QString& text, const QString& set);
// Each character found in `from` replaced by the character at the same position of `to`; both sets
// are cut to the shorter length, the first occurrence in `from` wins; unchanged when any text is empty.
QString StrTranslate(const QString& text, const QString& from, const QString& to);
// Every occurrence of `find` replaced left to right; the search goes on behind each inserted
// replacement. Unchanged when the text or `find` is empty.
QString StrReplace(const QString& text, const QString& find, const QString& replacement);
// The number of characters before the first NUL character.
int StrLenZ(const QString& text);

// The trimmed text with one leading and one trailing quote character removed and every doubled
// quote text made single; only trimmed when the quote text is empty.
QString StrUnquote(const QString& text, const QString& quote = QStringLiteral("\""));
// The amount with the pattern "#,##0.00": grouping and two decimals, in the current locale's marks.
QString StrAmount(value::Currency amount);
// The trimmed text, or when longer than `maximum` its first maximum - tail - 3 characters, "..." and
// its last `tail` characters. 32-bit lengths; Error 5 when maximum < tail + 3 or tail < 0.
QString StrShorten(const QString& text, int maximum = 30, int tail = 4);

// The folder part with its trailing separator ("C:\Daten\Buch.xls" gives "C:\Daten\"); a path
// ending in ":" first gets a "\"; "" when the path has no separator.
QString PathParent(const QString& path);
// The part after the last separator; "" when the path ends with one or is empty.
QString PathFileName(const QString& path);
// The file name without its last "." and what follows.
QString PathBaseName(const QString& path);
// "." and the part of the file name after its last "."; "." alone when the name has none.
QString PathExtension(const QString& path);
// The trimmed folder, a separator unless it ends with one ("/" when the folder uses "/", else "\"),
// and the trimmed name without one leading separator.
QString PathCombine(const QString& folder, const QString& name);

}  // namespace foundation
