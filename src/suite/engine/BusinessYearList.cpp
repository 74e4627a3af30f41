/*
 * Reads every business year row of the open file into memory, ordered by begin date, and lets
 * callers step through them with a cursor. Each accessor returns a field of the current year, or
 * an empty value when there is none.
 */
#include "suite/engine/BusinessYearList.h"

#include "suite/engine/FinanceYear.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"

#include <QFileInfo>

namespace suite {

BusinessYearList::BusinessYearList(const FinanceYear& year)
{
    const QString suffix = QFileInfo(year.path()).suffix();
    // The open file's extension is appended to each stored name: path books.db with name books2
    // gives books2.db, and a file without an extension adds nothing.
    m_extension = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    auto query = year.db().prepare(
        QStringLiteral("SELECT ID, Beginn, Ende, dbname, State FROM BusinessYears ORDER BY Beginn, ID"));
    while (query.step())
        m_years.append({stored::longAt(query, 0), stored::dateAt(query, 1), stored::dateAt(query, 2), query.text(3),
            stored::longAt(query, 4)});
}

void BusinessYearList::MoveNext()
{
    // The cursor stops at one past the end, and MovePrevious stops at -1, so stepping further
    // leaves it where it is.
    if (m_position < int(m_years.size()))
        ++m_position;
}

void BusinessYearList::MovePrevious()
{
    if (m_position >= 0)
        --m_position;
}

QString BusinessYearList::FileName() const
{
    return current() ? current()->baseName + m_extension : QString();
}

int BusinessYearList::ID() const
{
    return current() ? current()->id : 0;
}

int BusinessYearList::State() const
{
    return current() ? current()->state : 0;
}

value::Variant BusinessYearList::DateBegin() const
{
    return current() ? value::Variant(current()->begin) : value::Variant();
}

value::Variant BusinessYearList::DateEnd() const
{
    return current() ? value::Variant(current()->end) : value::Variant();
}

} // namespace suite
