/*
 * QueryDef pairs a name with Access SQL text on the shared connection; an empty name marks an
 * unsaved query. Saving, translating and listing are done by the connection, and opening and
 * executing go through the same detail helpers as Database. QueryDefs holds no list of its own.
 * Each Count and Item asks the connection, and each Item builds a new QueryDef, so QueryDef
 * objects for the same saved query do not see each other's setSQL.
 */
#include "jet/QueryDef.h"

#include "jet/Recordset.h"
#include "jet/engine/Connection.h"
#include "jet/engine/DaoOperations.h"
#include "jet/sql/SqlError.h"
#include "value/Conversions.h"

namespace jet {

QueryDef::QueryDef(std::shared_ptr<detail::Connection> connection, const QString& name, const QString& sqlText)
    : m_connection(std::move(connection))
    , m_name(name)
    , m_sql(sqlText)
{
}

void QueryDef::setSQL(const QString& sqlText)
{
    m_connection->checkOpen();
    // An unsaved query is only translated, to raise SQL errors; a saved one is saved again (true
    // as the third argument here, false in CreateQueryDef).
    if (m_name.isEmpty())
        m_connection->translate(sqlText);
    else
        m_connection->saveQuery(m_name, sqlText, true);
    // Assigned last, so a translation or save that throws leaves the old text.
    m_sql = sqlText;
}

std::shared_ptr<Recordset> QueryDef::OpenRecordset(const value::Variant& type, const value::Variant& options)
{
    // Only Missing becomes dbOpenDynaset (2); Empty or Null types are passed on as given.
    const value::Variant t = type.isMissing() ? value::Variant(2) : type;
    // A saved query opens by its bracketed name, so the stored query is used; an unsaved one opens
    // its own text.
    return detail::openRecordset(
        m_connection, m_name.isEmpty() ? m_sql : QStringLiteral("[") + m_name + QStringLiteral("]"), t, options);
}

void QueryDef::Execute(const value::Variant& options)
{
    // Runs the text held by this object, for saved queries too; the count of rows changed is
    // discarded.
    detail::executeStatement(*m_connection, m_sql, options);
}

void QueryDef::Close() { }

QueryDefs::QueryDefs(std::shared_ptr<detail::Connection> connection)
    : m_connection(std::move(connection))
{
}

int QueryDefs::Count() const
{
    return int(m_connection->savedQueries().size());
}

std::shared_ptr<QueryDef> QueryDefs::Item(const value::Variant& nameOrIndex) const
{
    if (nameOrIndex.isString()) {
        if (const auto q = m_connection->savedQuery(nameOrIndex.stringValue()))
            return std::make_shared<QueryDef>(m_connection, q->name, q->sql);
    } else if (nameOrIndex.isNumber()) {
        const auto all = m_connection->savedQueries();
        // Positions count from 0 in the order savedQueries returns them; numbers are converted
        // with CLng.
        const int i = value::CLng(nameOrIndex);
        if (i >= 0 && i < int(all.size()))
            return std::make_shared<QueryDef>(m_connection, all[std::size_t(i)].name, all[std::size_t(i)].sql);
    }
    // 3265; for a name, the message quotes it through sql::quoteFragment.
    throw value::Error(value::err::ItemNotFound,
        QStringLiteral("Element ")
            + (nameOrIndex.isString() ? sql::quoteFragment(nameOrIndex.stringValue()) + QStringLiteral(" ") : QString())
            + QStringLiteral("in dieser Auflistung nicht gefunden."));
}

void QueryDefs::Delete(const QString& name)
{
    m_connection->deleteQuery(name);
}

} // namespace jet
