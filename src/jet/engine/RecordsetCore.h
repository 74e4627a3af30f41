#pragma once
// The state behind a Recordset: its columns, its rows (held, or streaming from a statement), the
// current position and the searches. Recordset's members (Recordset*.cpp) work on it.

#include "jet/Field.h"
#include "jet/engine/Connection.h"
#include "jet/engine/Values.h"
#include "jet/sql/Translator.h"
#include "value/Variant.h"

#include <QHash>
#include <memory>
#include <vector>

namespace jet::detail {

class RecordsetCore {
public:
    RecordsetCore(
        std::shared_ptr<Connection> connection, int type, bool forwardOnly, std::vector<sql::ResultColumn> columns);
    ~RecordsetCore();

    // Rows stream from the statement (forward-only) or are all read now; the statement has been
    // stepped once, `rowReady` telling whether that gave a row.
    void stream(std::unique_ptr<Statement> statement, bool rowReady);
    void hold(Statement& statement, bool rowReady);

    // 3420 after Close or when the database was closed.
    void checkUsable() const
    {
        if (closed || !connection->isOpen())
            failClosed();
    }
    [[noreturn]] static void failClosed();
    // 3021 without a current record.
    void checkCurrent() const
    {
        checkUsable();
        if (forwardOnly ? !streamRow : (position < 0 || position >= rowCount))
            failNoRecord();
    }
    [[noreturn]] static void failNoRecord();
    value::Variant value(int column) const
    {
        checkCurrent();
        if (forwardOnly)
            return readColumn(statement->handle(), column, columns[std::size_t(column)].type);
        return cell(rowAt(position), column);
    }
    bool empty() const { return forwardOnly ? (!streamRow && position == 0) : rowCount == 0; }
    int rowAt(int pos) const { return order[std::size_t(pos)]; }
    const value::Variant& cell(int row, int column) const
    {
        return cells[std::size_t(row) * columns.size() + std::size_t(column)];
    }
    // Forward-only: the next row of the statement; false at the end (the statement then ends).
    bool advanceStream();
    void movedTo(int pos);
    void close();

    std::shared_ptr<Connection> connection;
    int type;
    bool forwardOnly;
    bool closed = false;
    std::vector<sql::ResultColumn> columns;
    jet::Fields fields;
    QHash<QString, int> fieldIndex; // qualified names resolved so far (lower case) -> position or -1

    // Forward-only.
    std::unique_ptr<Statement> statement;
    bool streamRow = false;

    // Held rows; `order` maps positions to rows (a table's Index reorders it).
    std::vector<value::Variant> cells;
    int rowCount = 0;
    std::vector<int> order;
    std::vector<int> positionOfRow;

    // -1 is BOF; rowCount (held) or past the last streamed row is EOF.
    int position = -1;
    bool atEof = true;
    int reached = 0;
    bool noMatch = false;

    // Table recordsets.
    QString tableName;
    QString index;
    std::vector<int> indexColumns;

    // The last Find criteria, prepared.
    QString criteria;
    std::unique_ptr<Statement> criteriaStatement;
    std::vector<int> criteriaFields;
};

} // namespace jet::detail
