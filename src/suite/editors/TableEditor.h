#pragma once
// Edits the rows of one table of the open year through the current SuiteUi and writes the changes
// in one transaction. Rows that are still in use are not removed; a required text left empty is
// not stored: both are reported and the table is asked again.

namespace suite {

class FinanceYear;
struct TableEditorDefinition;

class TableEditor {
public:
    // True when changes were stored, false when cancelled. Errors: 5 when the year is closed, the
    // database's errors while writing (nothing is stored then).
    static bool edit(FinanceYear& year, const TableEditorDefinition& definition);
};

} // namespace suite
