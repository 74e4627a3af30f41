#pragma once
// The cells of one worksheet as the <sheetData> element of its part, written in rows straight to a
// sink: rows with their height, hidden state, outline level and format; cells with their file style,
// values (the texts of text cells in the shared-string table, other texts inline), formulas in A1
// notation with their current results, and the texts of the sheet's hyperlinks. Nothing a reader
// can do without: a row right below the one written before and a cell right beside the one before
// it in its row have no reference (r), a cell of the file's default style no style (s). Characters
// XML cannot carry are written as _xHHHH_ (a "_x" that would read as such an escape as well), so
// every text comes back as it was.

#include "xl/CellAddress.h"

#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace xl {

class Worksheet;
struct Cell;
class CellRow;
struct RowProperties;

namespace xlsx {

class SharedStringTable;

class SheetDataWriter {
public:
    using Sink = std::function<void(const char* data, std::size_t size)>;

    // The text a hyperlink shows in a cell that holds no value of another kind.
    struct LinkText {
        int row = 0;
        int column = 0;
        QString text;
        int style = 0;
    };

    // styles: per index of the workbook's format table, the file's style index (0 for the default).
    // links: sorted by row and column; strings: the workbook's table the text cells go to.
    SheetDataWriter(const Worksheet& sheet, const std::vector<int>& styles, std::vector<LinkText> links,
        SharedStringTable& strings);

    // The area from the first to the last written cell; nullopt for a sheet without cells.
    std::optional<Area> usedArea() const;
    void write(const Sink& sink);

    // A folded outline group shows its "+" on the row (column) after it.
    static bool collapsedAfter(bool previousHidden, int previousLevel, bool hidden, int level)
    {
        return previousHidden && !hidden && previousLevel > level;
    }
    // XML text with the escapes above, as UTF-8, appended to `out`.
    static void appendText(std::string& out, QStringView text);
    // The text as a <t> element, its spaces at either end kept.
    static void appendTextElement(std::string& out, QStringView text);

private:
    void writeRow(int row, const RowProperties& properties, bool collapsed, const CellRow* cells,
        std::vector<LinkText>::const_iterator& link);
    void writeCell(int row, const Cell& cell);
    void writeLinkText(const LinkText& link);
    void openCell(int column, int style, const char* type);
    void appendNumber(double number);
    void appendInteger(long long number);
    int styleOf(const Cell& cell) const;

    const Worksheet& m_sheet;
    const std::vector<int>& m_styles;
    std::vector<LinkText> m_links;
    SharedStringTable& m_strings;
    std::vector<std::string> m_columnNames;
    int m_nextRow = 1; // the row and column that need no reference
    int m_nextColumn = 1;
    std::string m_rowName;
    std::string m_out;
};

} // namespace xlsx
} // namespace xl
