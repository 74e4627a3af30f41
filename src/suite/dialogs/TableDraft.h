#pragma once
// What a table editor's window edits: the rows of one table of the open year, with the columns that
// may be changed. Rows keep their ID; new rows carry ID 0, removed rows are marked.

#include "suite/dialogs/DialogForm.h"

#include <vector>

namespace suite {

struct TableColumn {
    QString name; // the column of the table
    QString label; // German
    FieldKind kind = FieldKind::Text;
    bool optional = false;
    bool readOnly = false;
};

struct TableRow {
    int id = 0; // 0: a new row
    std::vector<value::Variant> values; // one per column, of the column's kind
    bool removed = false;
};

struct TableDraft {
    QString kind; // the editor's name, by which scripts answer it ("JournalsEdit")
    QString caption; // German
    QString table;
    std::vector<TableColumn> columns;
    std::vector<TableRow> rows;
    bool canInsert = true;
    bool canRemove = true;

    int columnIndex(const QString& name) const
    {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
};

} // namespace suite
