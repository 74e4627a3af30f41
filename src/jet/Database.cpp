/*
 * Database is a thin front over one detail::Connection, which it shares with its QueryDefs
 * collection and with every QueryDef and Recordset it hands out. Opening, executing and query
 * handling are delegated to the connection and to detail::openRecordset and
 * detail::executeStatement. Members other than Name and RecordsAffected check that the connection
 * is still open first.
 */
#include "jet/Database.h"

#include "jet/QueryDef.h"
#include "jet/Recordset.h"
#include "jet/engine/Connection.h"
#include "jet/engine/DaoOperations.h"
#include "jet/sql/SqlError.h"

namespace jet {

Database::Database(std::shared_ptr<detail::Connection> connection)
    : m_connection(std::move(connection))
    , m_queryDefs(std::make_unique<jet::QueryDefs>(m_connection))
{
}

// The file stays open while recordsets or queries of it live; Close ends it for all of them.
Database::~Database() = default;

const QString& Database::Name() const
{
    return m_connection->name();
}

bool Database::Updatable() const
{
    // Raises 3420 after Close, unlike Name, which stays readable.
    m_connection->checkOpen();
    return !m_connection->readOnly();
}

std::shared_ptr<Recordset> Database::OpenRecordset(
    const QString& source, const value::Variant& type, const value::Variant& options, const value::Variant& lockEdit)
{
    // The lock mode is accepted for compatibility and not passed on.
    Q_UNUSED(lockEdit);
    return detail::openRecordset(m_connection, source, type, options);
}

void Database::Execute(const QString& query, const value::Variant& options)
{
    // Reset first, so an Execute that throws leaves 0 rather than the count of an earlier
    // statement.
    m_recordsAffected = 0;
    m_recordsAffected = detail::executeStatement(*m_connection, query, options);
}

int Database::RecordsAffected() const
{
    return m_recordsAffected;
}

jet::QueryDefs& Database::QueryDefs()
{
    m_connection->checkOpen();
    return *m_queryDefs;
}

std::shared_ptr<QueryDef> Database::CreateQueryDef(const QString& name, const QString& sqlText)
{
    m_connection->checkOpen();
    // An unsaved query is translated only to raise SQL errors now; blank text skips that, so an
    // empty unsaved query is allowed.
    if (name.isEmpty()) {
        if (!sqlText.trimmed().isEmpty())
            m_connection->translate(sqlText);
        return std::make_shared<QueryDef>(m_connection, QString(), sqlText);
    }
    // A named query needs text; saving blank text raises 3129 (invalid SQL statement).
    if (sqlText.trimmed().isEmpty())
        throw value::Error(value::err::InvalidSqlStatement);
    m_connection->saveQuery(name, sqlText, false);
    // The returned QueryDef takes the name as the connection stored it, and the given name only
    // when the lookup finds nothing.
    const auto saved = m_connection->savedQuery(name);
    return std::make_shared<QueryDef>(m_connection, saved ? saved->name : name, sqlText);
}

void Database::Close()
{
    m_connection->close();
}

std::shared_ptr<detail::Connection> Database::connection() const
{
    return m_connection;
}

} // namespace jet
