/*
 * Sets up and updates the row state that a Recordset reads. stream() keeps a statement for
 * forward-only reading, and hold() reads all rows into cells. movedTo() and close() keep position,
 * atEof and reached consistent with each other.
 */
#include "jet/engine/RecordsetCore.h"

#include "jet/engine/Values.h"

namespace jet::detail {

RecordsetCore::RecordsetCore(std::shared_ptr<Connection> c, int t, bool f, std::vector<sql::ResultColumn> cols)
    : connection(std::move(c))
    , type(t)
    , forwardOnly(f)
    , columns(std::move(cols))
    , fields(this)
{
}

RecordsetCore::~RecordsetCore() = default;

void RecordsetCore::stream(std::unique_ptr<Statement> s, bool rowReady)
{
    statement = std::move(s);
    streamRow = rowReady;
    // Without a first row the statement ends at once and the recordset starts at EOF. With one,
    // position 0 is current and one row counts as reached.
    if (!rowReady)
        statement->finalize();
    position = 0;
    atEof = !rowReady;
    reached = rowReady ? 1 : 0;
}

bool RecordsetCore::advanceStream()
{
    if (!statement) {
        streamRow = false;
        return false;
    }
    streamRow = statement->step();
    if (!streamRow)
        statement->finalize();
    return streamRow;
}

void RecordsetCore::hold(Statement& s, bool rowReady)
{
    const int n = int(columns.size());
    for (bool row = rowReady; row; row = s.step()) {
        sqlite3_stmt* stmt = s.handle();
        // Cells are stored row after row, columns.size() per row, as cell() indexes them.
        for (int i = 0; i < n; ++i)
            cells.push_back(readColumn(stmt, i, columns[std::size_t(i)].type));
        ++rowCount;
    }
    s.finalize();
    order.resize(std::size_t(rowCount));
    positionOfRow.resize(std::size_t(rowCount));
    for (int i = 0; i < rowCount; ++i)
        order[std::size_t(i)] = positionOfRow[std::size_t(i)] = i;
    if (rowCount > 0)
        movedTo(0);
    else
        atEof = true;
}

void RecordsetCore::failClosed()
{
    throw value::Error(value::err::ObjectInvalid);
}

void RecordsetCore::failNoRecord()
{
    throw value::Error(value::err::NoCurrentRecord);
}

void RecordsetCore::movedTo(int pos)
{
    position = pos;
    atEof = pos >= rowCount;
    // reached holds one past the furthest row visited. Moving to BOF or EOF leaves it unchanged.
    if (pos >= 0 && pos < rowCount)
        reached = std::max(reached, pos + 1);
}

void RecordsetCore::close()
{
    closed = true;
    if (statement)
        statement->finalize();
    if (criteriaStatement)
        criteriaStatement->finalize();
    cells.clear();
    cells.shrink_to_fit();
}

} // namespace jet::detail
