// Table recordsets: Index orders the held rows, Seek searches them in that order.

#include "jet/Recordset.h"

#include "jet/Constants.h"
#include "jet/engine/RecordsetCore.h"
#include "jet/engine/TextCompare.h"
#include "value/Conversions.h"

#include <algorithm>

namespace jet {

namespace {

// Checks that the recordset is usable first, then refuses every type but dbOpenTable with
// OperationNotSupported.
void tableOnly(const detail::RecordsetCore& c)
{
    c.checkUsable();
    if (c.type != dbOpenTable)
        throw value::Error(value::err::OperationNotSupported);
}

bool isTextColumn(int type)
{
    return type == dbText || type == dbMemo;
}

// Keys compare as the column's type: numbers as numbers, text without regard to case; Null first.
int compareKey(const value::Variant& a, const value::Variant& b, int type)
{
    // Null and Empty count as the same and sort before every value: (Null, 5) gives -1, (Empty,
    // Null) gives 0.
    if (a.isNull() || b.isNull() || a.isEmpty() || b.isEmpty()) {
        const bool an = a.isNull() || a.isEmpty();
        const bool bn = b.isNull() || b.isEmpty();
        return an == bn ? 0 : (an ? -1 : 1);
    }
    // Values compare as numbers only when the column is not text and neither value is a string,
    // dates by their serial; anything else compares as text through compareText, so a string "10"
    // in a number column compares as text.
    if (!isTextColumn(type) && !a.isString() && !b.isString()) {
        const double x = a.kind() == value::Variant::Kind::Date ? a.dateValue().serial() : value::CDbl(a);
        const double y = b.kind() == value::Variant::Kind::Date ? b.dateValue().serial() : value::CDbl(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return detail::compareText(value::CStr(a), value::CStr(b));
}

// Converts a Seek key to its column's type so compareKey takes the numeric branch for number
// columns; Null, Empty and Missing become Null, which compareKey ranks with Null cells. Type 0
// keeps the key unchanged.
value::Variant keyOfType(const value::Variant& key, int type)
{
    if (key.isNull() || key.isEmpty() || key.isMissing())
        return value::Variant::null();
    switch (type) {
    case dbText:
    case dbMemo: return value::Variant(value::CStr(key));
    case dbDate: return value::Variant(value::CDate(key));
    case 0: return key;
    default: return value::Variant(value::CDbl(key));
    }
}

} // namespace

const QString& Recordset::Index() const
{
    m_core->checkUsable();
    return m_core->index;
}

void Recordset::setIndex(const QString& name)
{
    detail::RecordsetCore& c = *m_core;
    tableOnly(c);
    // An unknown index throws here, before the order is touched, so a failed setIndex keeps the
    // previous order and Index.
    const std::vector<int> columns = c.connection->indexColumns(c.tableName, name);
    // Sorts the row numbers by the index columns, column by column; the stable sort keeps the
    // previous order among rows with equal keys.
    std::stable_sort(c.order.begin(), c.order.end(), [&](int x, int y) {
        for (int col : columns) {
            const int r = compareKey(c.cell(x, col), c.cell(y, col), c.columns[std::size_t(col)].type);
            if (r != 0)
                return r < 0;
        }
        return false;
    });
    // positionOfRow is the inverse of order and has to be rebuilt after every reorder.
    for (int p = 0; p < c.rowCount; ++p)
        c.positionOfRow[std::size_t(c.order[std::size_t(p)])] = p;
    c.index = name;
    c.indexColumns = columns;
    c.movedTo(c.rowCount > 0 ? 0 : -1);
}

void Recordset::Seek(const QString& comparison, const value::Variant& key)
{
    Seek(comparison, std::vector<value::Variant> {key});
}

void Recordset::Seek(const QString& comparison, const std::vector<value::Variant>& keys)
{
    detail::RecordsetCore& c = *m_core;
    tableOnly(c);
    if (c.indexColumns.empty())
        throw value::Error(value::err::InvalidOperation, QStringLiteral("Ungültige Operation ohne aktuellen Index."));
    // Spaces around the comparison are allowed: " >= " works.
    const QString op = comparison.trimmed();
    if (op != QLatin1String("=") && op != QLatin1String(">=") && op != QLatin1String(">") && op != QLatin1String("<=")
        && op != QLatin1String("<"))
        throw value::Error(value::err::InvalidProcedureCall);
    // Keys beyond the index's columns are ignored; fewer keys compare only the leading columns, so
    // several rows may equal the key.
    const std::size_t width = std::min(keys.size(), c.indexColumns.size());
    std::vector<value::Variant> typed;
    for (std::size_t i = 0; i < width; ++i)
        typed.push_back(keyOfType(keys[i], c.columns[std::size_t(c.indexColumns[i])].type));
    // <0 when the row's key lies before the sought key.
    auto compareRow = [&](int position) {
        const int row = c.rowAt(position);
        for (std::size_t i = 0; i < width; ++i) {
            const int col = c.indexColumns[i];
            const int r = compareKey(c.cell(row, col), typed[i], c.columns[std::size_t(col)].type);
            if (r != 0)
                return r;
        }
        return 0;
    };
    // The first position whose key is not before the sought key, and the first that lies after it.
    auto partition = [&](auto before) {
        // The binary search relies on order being sorted by compareKey over indexColumns, as
        // setIndex leaves it.
        int lo = 0, hi = c.rowCount;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (before(mid))
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    };
    const int lower = partition([&](int p) { return compareRow(p) < 0; });
    const int upper = partition([&](int p) { return compareRow(p) <= 0; });
    int found = -1;
    // With index keys 1, 3, 3, 5 and key 3: lower is 1, upper 3; "=" and ">=" give 1, ">" gives 3,
    // "<=" gives 2, "<" gives 0. Key 4: lower = upper = 3, so "=" finds nothing and "<" gives 2;
    // key 0 with "<" gives -1.
    if (op == QLatin1String("="))
        found = lower < upper ? lower : -1;
    else if (op == QLatin1String(">="))
        found = lower < c.rowCount ? lower : -1;
    else if (op == QLatin1String(">"))
        found = upper < c.rowCount ? upper : -1;
    else if (op == QLatin1String("<="))
        found = upper - 1;
    else
        found = lower - 1;
    // A Seek that finds nothing leaves the current record where it was.
    c.noMatch = found < 0;
    if (!c.noMatch)
        c.movedTo(found);
}

} // namespace jet
