#pragma once
// Cell addresses: the sheet's limits, rectangular areas, column letters, and the A1 and R1C1 texts
// of areas as the object model reads and writes them ("$A$1:$C$9", "$4:$14", "R5C1:R9C18", "R6", "C3").

#include <QString>
#include <optional>
#include <vector>

namespace xl {

inline constexpr int MaxRows = 1048576;
inline constexpr int MaxColumns = 16384;
// The longest text a cell holds.
inline constexpr int MaxCellTextLength = 32767;

// A rectangle of cells, 1-based and inclusive. Whole rows span all columns, whole columns all rows.
struct Area {
    int top = 1;
    int left = 1;
    int bottom = 1;
    int right = 1;

    static Area cell(int row, int column) { return {row, column, row, column}; }
    static Area rows(int first, int last) { return {first, 1, last, MaxColumns}; }
    static Area columns(int first, int last) { return {1, first, MaxRows, last}; }

    int rowCount() const { return bottom - top + 1; }
    int columnCount() const { return right - left + 1; }
    bool isEntireRows() const { return left == 1 && right == MaxColumns; }
    bool isEntireColumns() const { return top == 1 && bottom == MaxRows; }
    bool isSingleCell() const { return top == bottom && left == right; }
    bool contains(int row, int column) const
    {
        return row >= top && row <= bottom && column >= left && column <= right;
    }
    bool contains(const Area& other) const
    {
        return other.top >= top && other.bottom <= bottom && other.left >= left && other.right <= right;
    }
    bool intersects(const Area& other) const
    {
        return other.top <= bottom && other.bottom >= top && other.left <= right && other.right >= left;
    }
    // The corners in order (top <= bottom, left <= right).
    Area normalized() const;
    bool isValid() const;
    friend bool operator==(const Area&, const Area&) = default;
};

// Column letters, bijective base 26: 1 A, 26 Z, 27 AA, 16384 XFD; "" for 0 or less.
QString ColumnLetters(int column);
// The column number of letters (case ignored); 0 when the text is not 1 to 3 letters up to XFD.
int ColumnNumber(const QString& letters);

// xlA1 or xlR1C1 (XlConstants.h).
enum class Notation { A1, R1C1 };

// One corner of a reference as written: a row, a column or both. In A1 "$" makes a part absolute;
// in R1C1 a number without brackets is absolute and a part in brackets (or a lone R or C) holds
// the offset from the cell it is written for ("R[-1]" -1, "R" 0).
struct AddressPart {
    bool hasRow = false;
    bool hasColumn = false;
    int row = 0;
    int column = 0;
    bool rowAbsolute = false;
    bool columnAbsolute = false;
};
// "$A$1", "B4", "A", "$4"; nullopt for another text or an absolute part outside the sheet.
std::optional<AddressPart> parseA1Part(const QString& text);
// "R5C1", "R[-1]C", "RC[2]", "R", "R5", "C3"; nullopt likewise.
std::optional<AddressPart> parseR1C1Part(const QString& text);
// Whether a text reads as a cell in either notation ("A1", "R1C1", "R", "C3"): such texts cannot
// be names, and sheets so named are quoted in formulas.
bool looksLikeReference(const QString& text);
// Whether a text has the form of a defined name: a letter, "_" or a backslash first, then letters,
// digits, "_", ".", backslashes or "?".
bool hasNameForm(const QString& text);

// Whole rows "5", "5:14", "$1:$4" (first, last in order); nullopt for another text.
std::optional<std::pair<int, int>> parseRowSpan(const QString& text);
// Whole columns "C", "D:K", "$A:$C"; nullopt likewise.
std::optional<std::pair<int, int>> parseColumnSpan(const QString& text);

// Reads an address as Range("...") accepts it: one or more areas separated by ",", each a cell or a
// "first:last" pair of cells, whole rows ("4:14", "$6:$6") or whole columns ("A:C"). In R1C1 a
// reference may be relative ("R[-1]C", "RC[2]") to the cell (baseRow, baseColumn). Blanks around
// parts are ignored. nullopt when the text is no address or leaves the sheet.
std::optional<std::vector<Area>> parseAddress(
    const QString& text, Notation notation = Notation::A1, int baseRow = 1, int baseColumn = 1);

// The address of one area as Range.Address writes it. A1: "$B$4", "$B$4:$C$6", "$4:$14", "$C:$E";
// R1C1 with absolute parts: "R4C2", "R4C2:R6C3", "R4:R14", "R6", "C3:C5", "C3"; relative parts are
// written as offsets from (baseRow, baseColumn): "R[-1]C", "RC[2]".
QString formatArea(const Area& area, Notation notation = Notation::A1, bool rowAbsolute = true,
    bool columnAbsolute = true, int baseRow = 1, int baseColumn = 1);

}  // namespace xl
