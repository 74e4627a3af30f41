#pragma once
// The outline of a worksheet: groups are the rows (columns) with an outline level above 1
// (Range::setOutlineLevel); ShowLevels folds and unfolds them.

namespace xl {

class Worksheet;

class Outline {
public:
    explicit Outline(Worksheet& sheet)
        : m_sheet(sheet)
    {
    }

    // Rows whose outline level is above rowLevels are hidden, the others shown; the same for
    // columns. 0 leaves that axis as it is. Error 1004 outside 0 to 8.
    void ShowLevels(int rowLevels = 0, int columnLevels = 0);

private:
    Worksheet& m_sheet;
};

}  // namespace xl
