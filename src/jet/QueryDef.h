#pragma once
// QueryDef: a saved (named) or unsaved query of a Database, and the QueryDefs collection.

#include "value/Variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace jet {

namespace detail {
class Connection;
}
class Recordset;

class QueryDef {
public:
    QueryDef(std::shared_ptr<detail::Connection> connection, const QString& name, const QString& sqlText);

    // "" for an unsaved query.
    const QString& Name() const { return m_name; }
    // The Access SQL text as written.
    const QString& SQL() const { return m_sql; }
    // Changes the text; a saved query is saved again (translation errors leave it unchanged).
    void setSQL(const QString& sqlText);

    // As Database::OpenRecordset on this query (type left out: dbOpenDynaset).
    std::shared_ptr<Recordset> OpenRecordset(const value::Variant& type = value::Variant::missing(),
        const value::Variant& options = value::Variant::missing());
    // As Database::Execute on this query.
    void Execute(const value::Variant& options = value::Variant::missing());
    // Releases the object; a saved query stays saved.
    void Close();

private:
    std::shared_ptr<detail::Connection> m_connection;
    QString m_name;
    QString m_sql;
};

class QueryDefs {
public:
    explicit QueryDefs(std::shared_ptr<detail::Connection> connection);

    int Count() const;
    // By name (case-insensitive) or by position from 0; 3265 when there is none.
    std::shared_ptr<QueryDef> Item(const value::Variant& nameOrIndex) const;
    std::shared_ptr<QueryDef> operator()(const value::Variant& nameOrIndex) const { return Item(nameOrIndex); }
    // Deletes a saved query (its view and its text); 3265 when there is none.
    void Delete(const QString& name);
    // The list is always current; kept for callers that refresh.
    void Refresh() { }

private:
    std::shared_ptr<detail::Connection> m_connection;
};

} // namespace jet
