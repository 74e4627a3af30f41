// Find: criteria evaluated by SQLite over the held rows, one row at a time.

#include "jet/Recordset.h"

#include "jet/engine/RecordsetCore.h"
#include "jet/engine/Values.h"

#include <set>

namespace jet {

namespace {

enum class Direction { First, Last, Next, Previous };

// Keeps one prepared statement per criteria text, so a FindNext loop with the same criteria
// prepares only once. The old statement is dropped before translating, so if translation or
// prepare throws, the empty statement forces a new prepare on the next call.
void prepareCriteria(detail::RecordsetCore& c, const QString& criteria)
{
    if (c.criteriaStatement && c.criteria == criteria)
        return;
    c.criteriaStatement.reset();
    const sql::CriteriaTranslation t = sql::translateCriteria(criteria, c.columns);
    c.criteriaStatement = c.connection->prepare(QStringLiteral("SELECT ") + t.sql);
    // A field named twice in the criteria is bound once; parameter f + 1 carries field f.
    const std::set<int> unique(t.fields.begin(), t.fields.end());
    c.criteriaFields.assign(unique.begin(), unique.end());
    c.criteria = criteria;
}

// A row matches only when the expression gives a non-Null, non-zero value, so Null counts as no
// match. The reset after each row clears the bindings for the next one.
bool matches(detail::RecordsetCore& c, int position)
{
    detail::Statement& s = *c.criteriaStatement;
    const int row = c.rowAt(position);
    for (int f : c.criteriaFields)
        detail::bindValue(s.handle(), f + 1, c.cell(row, f));
    const bool hit
        = s.step() && sqlite3_column_type(s.handle(), 0) != SQLITE_NULL && sqlite3_column_double(s.handle(), 0) != 0.0;
    s.reset();
    return hit;
}

void find(detail::RecordsetCore& c, const QString& criteria, Direction direction)
{
    c.checkUsable();
    if (c.forwardOnly)
        throw value::Error(value::err::OperationNotSupported);
    prepareCriteria(c, criteria);
    int from = 0, step = 1;
    switch (direction) {
    case Direction::First: break;
    case Direction::Last: from = c.rowCount - 1, step = -1; break;
    // Next starts after the current record and from row 0 when the position lies before the first
    // row; Previous starts before it, and a position past the end, such as 5 with 5 rows, starts
    // at 4.
    case Direction::Next: from = std::max(c.position + 1, 0); break;
    case Direction::Previous: from = std::min(c.position - 1, c.rowCount - 1), step = -1; break;
    }
    for (int p = from; p >= 0 && p < c.rowCount; p += step) {
        if (matches(c, p)) {
            c.movedTo(p);
            c.noMatch = false;
            return;
        }
    }
    // Nothing found leaves the current record where it was.
    c.noMatch = true;
}

} // namespace

void Recordset::FindFirst(const QString& criteria)
{
    find(*m_core, criteria, Direction::First);
}

void Recordset::FindLast(const QString& criteria)
{
    find(*m_core, criteria, Direction::Last);
}

void Recordset::FindNext(const QString& criteria)
{
    find(*m_core, criteria, Direction::Next);
}

void Recordset::FindPrevious(const QString& criteria)
{
    find(*m_core, criteria, Direction::Previous);
}

} // namespace jet
