#pragma once
// How a worksheet falls into printed pages, as the spreadsheet breaks it: the used range cut into
// bands of whole rows and columns that fit the paper's room inside the margins, at the sheet's zoom
// or at the largest zoom (at most 100 %) that fits it to its pages wide and tall; manual page breaks
// start a new band (not when fitting). A band that starts after the print-title rows (columns)
// repeats them, whatever their width, and has that much less room; where that leaves no room for
// one line, the zoom is lowered until it does. Pages run down, then over. Sizes are in the pixels of
// the grid metrics the axes were made with. The printed area is the page setup's print area, else the
// used range widened to the charts of the sheet.

#include "host/GridAxis.h"
#include "xl/CellAddress.h"

#include <QSize>
#include <vector>

namespace xl {
class Worksheet;
}

namespace host {

struct PrintBand {
    int first = 0;
    int last = 0;
    bool titles = false;  // the band repeats the print titles before it
};

struct PrintPage {
    PrintBand rows;
    PrintBand columns;
    int number = 0;  // from 1
};

class PrintPagination {
public:
    // room: the paper inside the margins, in the axes' pixels at 100 %; pixelsPerPoint: of the axes.
    PrintPagination(
        const xl::Worksheet& sheet, const GridAxis& rows, const GridAxis& columns, QSize room, double pixelsPerPoint);

    // The zoom in percent the pages are laid out at.
    int zoom() const { return m_zoom; }
    const std::vector<PrintPage>& pages() const { return m_pages; }
    // The printed area; a single empty cell for an empty sheet.
    xl::Area area() const { return m_area; }
    // The print-title rows (columns); 0 and 0 when none.
    std::pair<int, int> titleRows() const { return m_titleRows; }
    std::pair<int, int> titleColumns() const { return m_titleColumns; }
    // Pixels at 100 % of the lines first .. last (hidden ones count 0).
    static int extent(const GridAxis& axis, int first, int last);
    // The line that holds the pixel (from the sheet's top or left edge); at least 1.
    static int lineAt(const GridAxis& axis, double pixel);

private:
    struct Bands {
        std::vector<PrintBand> rows;
        std::vector<PrintBand> columns;
        bool overflow = false;  // a line does not fit on its page
    };
    std::vector<PrintBand> bands(const GridAxis& axis, int first, int last, std::pair<int, int> titles, int room,
        const std::vector<int>& breaks, bool& overflow) const;
    // The row and column bands at a zoom.
    Bands layOut(int zoom, bool withBreaks) const;

    const GridAxis& m_rows;
    const GridAxis& m_columns;
    QSize m_room;
    xl::Area m_area;
    std::pair<int, int> m_titleRows;
    std::pair<int, int> m_titleColumns;
    std::vector<int> m_breaks;
    int m_zoom = 100;
    std::vector<PrintPage> m_pages;
};

}  // namespace host
