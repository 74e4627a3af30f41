// Whole statements (SELECT, INSERT, UPDATE, DELETE) and Find criteria.

#include "jet/sql/Parser.h"
#include "jet/sql/SqlError.h"
#include "jet/sql/TranslatorImpl.h"

namespace jet::sql {

namespace {

// Looks the statement's target up in the catalog. A name with a database part is refused with the
// same not-found error even when the catalog knows it, so only tables of the current database are
// changed. A saved query is refused because a change must go to its tables.
const SourceInfo& targetTable(Catalog& catalog, const TableRef& ref)
{
    const SourceInfo* info = catalog.find(ref.database, ref.name);
    if (!info || !ref.database.isEmpty())
        throw sqlError(value::err::InputTableNotFound,
            QStringLiteral("Die Eingabetabelle oder -abfrage ") + quoteFragment(ref.name)
                + QStringLiteral(" wurde nicht gefunden."));
    if (info->isQuery)
        throw sqlError(value::err::OperationNotSupported,
            QStringLiteral("Die Abfrage ") + quoteFragment(ref.name)
                + QStringLiteral(" kann nicht geändert werden; Änderungen gehen an ihre Tabellen."));
    return *info;
}

// Matches the column name without regard to case and returns the catalog's spelling, so "kunde"
// yields "Kunde" for the quoted output. The first match wins, and an unknown name raises
// UnknownFieldName with the statement's words in the message.
QString columnOf(const SourceInfo& table, const QString& name, const QString& statement)
{
    for (const ColumnInfo& c : table.columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return c.name;
    throw sqlError(value::err::UnknownFieldName,
        QStringLiteral("Die Anweisung ") + statement + QStringLiteral(" enthält den unbekannten Feldnamen ")
            + quoteFragment(name) + QStringLiteral("."));
}

// Walks a join tree left before right, collecting the named tables in FROM order and adding each
// ON condition after those of its operands. For example, (A INNER JOIN B ON c1) INNER JOIN C ON c2
// gives tables A, B, C and conditions c1, c2. Any other join kind or source raises
// OperationNotSupported.
void flattenInnerJoin(const TableRef& ref, std::vector<const TableRef*>& tables, std::vector<const Expr*>& conditions)
{
    if (ref.kind == TableRef::Kind::Named) {
        tables.push_back(&ref);
        return;
    }
    if (ref.kind != TableRef::Kind::Join || ref.join != TableRef::JoinKind::Inner)
        throw sqlError(value::err::OperationNotSupported,
            QStringLiteral("UPDATE unterstützt nur Tabellen, die mit INNER JOIN verbunden sind."));
    flattenInnerJoin(*ref.left, tables, conditions);
    flattenInnerJoin(*ref.right, tables, conditions);
    conditions.push_back(ref.on.get());
}

} // namespace

Translation Translator::statement(const Statement& st)
{
    Translation t;
    switch (st.kind) {
    case Statement::Kind::Select: {
        SelectResult r = select(*st.select, nullptr);
        t.kind = Translation::Kind::Select;
        t.sql = r.sql;
        t.columns = std::move(r.columns);
        t.boundedSql = r.boundedSql;
        t.top = r.top;
        break;
    }
    case Statement::Kind::Insert: {
        t.kind = Translation::Kind::Insert;
        const SourceInfo& table = targetTable(*m_catalog, *st.target);
        QString sql = QStringLiteral("INSERT INTO ") + quoteName(table.name);
        if (!st.columns.isEmpty()) {
            QStringList cols;
            for (const QString& c : st.columns)
                cols << quoteName(columnOf(table, c, QStringLiteral("INSERT INTO")));
            sql += QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QStringLiteral(")");
        }
        // Without a column list, every table column is a target. INSERT INTO T (A, B) VALUES (1,
        // 2, 3) has 2 targets and 3 values, so it raises ValueCountMismatch. For INSERT ...
        // SELECT, the count is the number of the sub-select's result columns.
        const std::size_t targets = st.columns.isEmpty() ? table.columns.size() : std::size_t(st.columns.size());
        std::size_t given = st.values.size();
        if (st.select) {
            const SelectResult sub = select(*st.select, nullptr);
            given = sub.columns.size();
            sql += QStringLiteral(" ") + sub.sql;
        } else {
            // VALUES expressions get a scope with no sources.
            Scope scope;
            QStringList values;
            for (const auto& v : st.values)
                values << expression(*v, scope).sql;
            sql += QStringLiteral(" VALUES (") + values.join(QStringLiteral(", ")) + QStringLiteral(")");
        }
        if (given != targets)
            throw sqlError(value::err::ValueCountMismatch);
        t.sql = sql;
        break;
    }
    case Statement::Kind::Update: {
        t.kind = Translation::Kind::Update;
        std::vector<const TableRef*> tables;
        std::vector<const Expr*> conditions;
        flattenInnerJoin(*st.target, tables, conditions);
        // Each joined table becomes a source named by its alias, or by its name when it has no
        // alias. Its sqlName is that same alias, because the UPDATE and FROM clauses below write
        // each table AS that name.
        Scope scope;
        std::vector<const SourceInfo*> infos;
        for (const TableRef* ref : tables) {
            infos.push_back(&targetTable(*m_catalog, *ref));
            Source src;
            src.alias = ref->alias.isEmpty() ? ref->name : ref->alias;
            src.sqlName = src.alias;
            src.columns = infos.back()->columns;
            scope.sources.push_back(std::move(src));
        }
        // The updated table is the one the assignments name.
        int updated = -1;
        QStringList sets;
        for (const Assignment& a : st.assignments) {
            Expr target;
            target.kind = Expr::Kind::Name;
            target.parts = a.column;
            // Each assignment's column is resolved as a name over all joined tables. The source
            // whose alias matches the column's source becomes the updated table, and every later
            // assignment must resolve to that same source.
            Typed column = name(target, scope);
            int index = -1;
            for (int i = 0; i < int(scope.sources.size()); ++i)
                if (scope.sources[i].alias == column.sourceAlias)
                    index = i;
            if (updated >= 0 && index != updated)
                throw sqlError(value::err::OperationNotSupported,
                    QStringLiteral("UPDATE kann nur die Felder einer Tabelle ändern."));
            updated = index;
            sets << quoteName(column.column->name) + QStringLiteral(" = ") + expression(*a.value, scope).sql;
        }
        const Source& target = scope.sources[updated];
        QString sql = QStringLiteral("UPDATE ") + quoteName(infos[updated]->name) + QStringLiteral(" AS ")
            + quoteName(target.sqlName) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
        // The other joined tables go into SQLite's UPDATE ... FROM clause, and their ON conditions
        // join the WHERE clause with AND.
        QStringList others;
        for (int i = 0; i < int(tables.size()); ++i)
            if (i != updated)
                others << quoteName(infos[i]->name) + QStringLiteral(" AS ") + quoteName(scope.sources[i].sqlName);
        if (!others.isEmpty())
            sql += QStringLiteral(" FROM ") + others.join(QStringLiteral(", "));
        QStringList where;
        for (const Expr* c : conditions)
            where << operand(expression(*c, scope), Precedence::And);
        if (st.where)
            where << operand(expression(*st.where, scope), Precedence::And);
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        t.sql = sql;
        break;
    }
    case Statement::Kind::Delete: {
        t.kind = Translation::Kind::Delete;
        const SourceInfo& table = targetTable(*m_catalog, *st.target);
        Scope scope;
        // Unlike UPDATE, DELETE FROM writes the table without an alias. So sqlName is the table's
        // own name, and a column named through the statement's alias is written with the table's
        // name.
        Source src;
        src.alias = st.target->alias.isEmpty() ? st.target->name : st.target->alias;
        src.sqlName = table.name;
        src.columns = table.columns;
        scope.sources.push_back(std::move(src));
        t.sql = QStringLiteral("DELETE FROM ") + quoteName(table.name);
        if (st.where)
            t.sql += QStringLiteral(" WHERE ") + expression(*st.where, scope).sql;
        break;
    }
    }
    // The files of [file].Table sources gathered during translation are reported with every kind
    // of statement.
    t.databases = m_databases;
    return t;
}

Translation translate(const QString& accessSql, Catalog& catalog)
{
    // A fresh Translator is made for each call, so the collected database files start empty and
    // the depth counters start at zero.
    const Statement st = parseStatement(accessSql);
    Translator translator(&catalog);
    return translator.statement(st);
}

CriteriaTranslation translateCriteria(const QString& criteria, const std::vector<ResultColumn>& fields)
{
    const auto expr = parseExpression(criteria);
    CriteriaTranslation result;
    Scope scope;
    // Names in the criteria resolve against one query-flagged source that holds the recordset's
    // fields in order. Each field used is recorded through this pointer into result.fields, and no
    // catalog is given.
    scope.parameters = &result.fields;
    Source src;
    src.isQuery = true;
    for (const ResultColumn& f : fields)
        src.columns.push_back(ColumnInfo {f.name, f.type, f.origins, f.originColumn});
    scope.sources.push_back(std::move(src));
    Translator translator(nullptr);
    result.sql = translator.expression(*expr, scope).sql;
    return result;
}

} // namespace jet::sql
