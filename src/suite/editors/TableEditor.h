#pragma once
// Edits the rows of one table of the open year (or of a module's database) through the current SuiteUi and writes the changes
// in one transaction. Rows that are still in use are not removed; a required text left empty, or a
// change the definition refuses, is not stored: each is reported and the table is asked again. A
// changed row whose change the definition does not confirm keeps what it had; the others are stored.

namespace suite {

class FinanceYear;
class SqliteDb;
struct TableEditorDefinition;

class TableEditor {
public:
    // True when changes were stored, false when cancelled or when no change is left once the unconfirmed
    // ones are kept back (nothing is written then). Errors: 5 when the year is closed, the database's
    // errors while writing (nothing is stored then).
    static bool edit(FinanceYear& year, const TableEditorDefinition& definition);
    // The same on a module's database (the definition's afterSave is not run).
    static bool edit(SqliteDb& db, const TableEditorDefinition& definition);
};

} // namespace suite
