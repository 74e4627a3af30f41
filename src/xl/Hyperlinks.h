#pragma once
// Hyperlinks of a worksheet, each anchored on a cell: an address (a file or URL, "" for this
// workbook) and a sub-address inside it ("'Sheet name'!A1").

#include "xl/Range.h"

#include <vector>

namespace xl {

struct Hyperlink {
    int row = 1;
    int column = 1;
    QString Address;
    QString SubAddress;
    QString ScreenTip;
    QString TextToDisplay;
};

class Hyperlinks {
public:
    explicit Hyperlinks(Worksheet& sheet)
        : m_sheet(sheet)
    {
    }

    // Links the top-left cell of `anchor` (a range of this sheet, else Error 1004), replacing a link
    // it had. An empty cell gets textToDisplay, else the address (or sub-address) as its value.
    Hyperlink& Add(const Range& anchor, const QString& address, const QString& subAddress = {},
        const QString& screenTip = {}, const QString& textToDisplay = {});
    int Count() const { return int(m_links.size()); }
    // 1-based; Error 9 outside.
    const Hyperlink& Item(int index) const;
    const std::vector<Hyperlink>& links() const { return m_links; }

    // For Worksheet: links move with their cells; a link whose cell is deleted goes.
    void shift(bool rows, int at, int count, int first, int last);

private:
    Worksheet& m_sheet;
    std::vector<Hyperlink> m_links;
};

}  // namespace xl
