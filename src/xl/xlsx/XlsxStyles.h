#pragma once
// The cell formats of an .xlsx file (its styles part) as the object model's format records, one per
// cell format index of the file. Colours given by theme are taken from the standard theme, without
// tints; fill patterns other than none read as solid fills.

#include "xl/CellFormat.h"

#include <vector>

class QIODevice;

namespace xl {

class XlsxStyles {
public:
    // Reads the styles part; a null device gives no records (every index reads as the default).
    // False when the part is no readable XML.
    bool read(QIODevice* device);

    int count() const { return int(m_formats.size()); }
    // The record of a cell format index; the default record for an index the file does not have.
    const CellFormat& format(int index) const;
    // The cell format marks its texts as entered with an apostrophe.
    bool quotePrefix(int index) const;
    // The cell format's number format shows dates or times (its numbers read as dates).
    bool showsDates(int index) const;

private:
    struct Entry {
        CellFormat format;
        bool quotePrefix = false;
        bool showsDates = false;
    };
    std::vector<Entry> m_formats;
    CellFormat m_default;
};

} // namespace xl
