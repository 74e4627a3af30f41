// SELECT: sources, result columns and their names, grouping, order and TOP with ties.

#include "jet/Constants.h"
#include "jet/sql/SqlError.h"
#include "jet/sql/TranslatorImpl.h"

#include <algorithm>

namespace jet::sql {

namespace {

bool containsAggregate(const Expr* e)
{
    if (!e)
        return false;
    if (e->kind == Expr::Kind::Call) {
        static const QStringList names = {QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("AVG"),
            QStringLiteral("MIN"), QStringLiteral("MAX"), QStringLiteral("FIRST"), QStringLiteral("LAST")};
        if (names.contains(e->text.toUpper()))
            return true;
    }
    for (const auto& a : e->args)
        if (containsAggregate(a.get()))
            return true;
    return false;
}

void noteUngrouped(const Typed& t)
{
    // Only the first offending name is reported.
    if (!t.ungrouped.isEmpty())
        throw sqlError(value::err::NotPartOfAggregate,
            QStringLiteral("Die Abfrage schliesst den Ausdruck ") + quoteFragment(t.ungrouped.first())
                + QStringLiteral(" weder in eine Aggregatfunktion noch in GROUP BY ein."));
}

// Each source of a FROM clause needs a name of its own.
void requireNewAlias(const Scope& scope, const QString& alias)
{
    for (const Source& other : scope.sources)
        if (other.alias.compare(alias, Qt::CaseInsensitive) == 0)
            throw sqlError(value::err::SyntaxErrorInFrom,
                QStringLiteral("Die Tabelle oder Abfrage ") + quoteFragment(alias)
                    + QStringLiteral(" steht mehrmals im FROM-Abschnitt."));
}

// SQLite reads a whole number in ORDER BY and GROUP BY as a column's position; the engine reads
// it as a value (which orders nothing).
QString keyText(const Typed& t)
{
    // A leading "- " is stripped before the digit test, so -3 is treated like 3. ORDER BY 2
    // becomes CAST(2 AS NUMERIC), a constant key rather than a column position.
    const QString core = t.sql.startsWith(QLatin1String("- ")) ? t.sql.mid(2) : t.sql;
    const bool number = !core.isEmpty() && std::all_of(core.begin(), core.end(), [](QChar c) { return c.isDigit(); });
    const QString sql = number ? QStringLiteral("CAST(") + t.sql + QStringLiteral(" AS NUMERIC)") : t.sql;
    if (!isTextType(t.type))
        return sql;
    Typed key;
    key.sql = sql;
    // The CAST form is a complete call, so it counts as an atom when collated.
    key.prec = number ? Precedence::Atom : t.prec;
    return collated(key);
}

QString internalName(int i)
{
    // Index i becomes the quoted name jet$ followed by i + 1, so item 0 is "jet$1".
    return quoteName(QStringLiteral("jet$") + QString::number(i + 1));
}

} // namespace

void Translator::addSources(const TableRef& ref, Scope& scope, Scope* outer)
{
    switch (ref.kind) {
    case TableRef::Kind::Join:
        // Both sides of a join are added flat to the same scope, so join nesting does not affect
        // name lookup.
        addSources(*ref.left, scope, outer);
        addSources(*ref.right, scope, outer);
        return;
    case TableRef::Kind::Named: {
        if (!m_catalog)
            throw sqlError(
                value::err::OperationNotSupported, QStringLiteral("Ein Suchkriterium kann keine Tabelle abfragen."));
        const SourceInfo* info = m_catalog->find(ref.database, ref.name);
        if (!info)
            throw sqlError(value::err::InputTableNotFound,
                QStringLiteral("Die Eingabetabelle oder -abfrage ") + quoteFragment(ref.name)
                    + QStringLiteral(" wurde nicht gefunden."));
        Source src;
        // Without an alias the table or query name serves as the source name and must be unique
        // within the scope.
        src.alias = ref.alias.isEmpty() ? ref.name : ref.alias;
        requireNewAlias(scope, src.alias);
        src.sqlName = src.alias;
        src.isQuery = info->isQuery;
        src.columns = info->columns;
        QString from = quoteName(info->name);
        // A source in another database is qualified by its schema, and that database is recorded
        // once in m_databases.
        if (!info->schema.isEmpty()) {
            from = quoteName(info->schema) + QStringLiteral(".") + from;
            if (!m_databases.contains(ref.database))
                m_databases << ref.database;
        }
        // The FROM text is keyed by the ref's address so fromText can find it again when it
        // rebuilds the join tree.
        scope.fromSql.emplace_back(&ref, from + QStringLiteral(" AS ") + quoteName(src.sqlName));
        scope.sources.push_back(std::move(src));
        return;
    }
    case TableRef::Kind::Subquery: {
        // A derived table sees neither its siblings nor the query around it.
        SelectResult sub = select(*ref.select, outer);
        Source src;
        src.alias
            = ref.alias.isEmpty() ? QStringLiteral("jet$") + QString::number(scope.sources.size() + 1) : ref.alias;
        requireNewAlias(scope, src.alias);
        src.sqlName = src.alias;
        src.isQuery = true;
        for (const ResultColumn& c : sub.columns)
            src.columns.push_back(ColumnInfo {c.name, c.type, c.origins, c.originColumn});
        scope.fromSql.emplace_back(
            &ref, QStringLiteral("(") + sub.sql + QStringLiteral(") AS ") + quoteName(src.sqlName));
        scope.sources.push_back(std::move(src));
        return;
    }
    }
}

QString Translator::fromText(const TableRef& ref, Scope& scope)
{
    if (ref.kind != TableRef::Kind::Join) {
        // A plain source is looked up by address; an unregistered ref yields empty text.
        for (const auto& [r, sql] : scope.fromSql)
            if (r == &ref)
                return sql;
        return QString();
    }
    auto side = [&](const TableRef& r) {
        const QString text = fromText(r, scope);
        // Nested joins are wrapped in parentheses so each ON stays with its own join.
        return r.kind == TableRef::Kind::Join ? QStringLiteral("(") + text + QStringLiteral(")") : text;
    };
    // The array is indexed by the join kind's integer value.
    static const char* kinds[] = {" INNER JOIN ", " LEFT JOIN ", " RIGHT JOIN "};
    // ON is translated here, after the select list, with grouping switched off by select().
    const Typed on = expression(*ref.on, scope);
    return side(*ref.left) + QString::fromLatin1(kinds[int(ref.join)]) + side(*ref.right) + QStringLiteral(" ON ")
        + on.sql;
}

std::vector<OutputItem> Translator::selectItems(const Select& s, Scope& scope)
{
    std::vector<OutputItem> items;
    auto addColumn = [&](const Source& src, const ColumnInfo& col) {
        OutputItem item;
        item.value.sql = quoteName(src.sqlName) + QStringLiteral(".") + quoteName(col.name);
        item.value.type = col.type;
        item.value.column = &col;
        item.value.sourceAlias = src.alias;
        // A star-expanded column is ungrouped unless its exact SQL appears among the GROUP BY
        // expressions.
        if (scope.grouped && !scope.groupBy.contains(item.value.sql))
            item.value.ungrouped << src.alias + QStringLiteral(".") + col.name;
        items.push_back(std::move(item));
    };
    for (const SelectItem& si : s.items) {
        if (si.expr->kind == Expr::Kind::Star) {
            const QStringList& q = si.expr->parts;
            bool any = false;
            for (const Source& src : scope.sources) {
                // A bare * takes every source; Alias.* takes only the source with that alias.
                if (q.isEmpty() || (q.size() == 1 && src.alias.compare(q[0], Qt::CaseInsensitive) == 0)) {
                    for (const ColumnInfo& col : src.columns)
                        addColumn(src, col);
                    any = true;
                }
            }
            if (!any && q.size() == 1) {
                // BookEntries.* of a saved query: the columns that came from BookEntries.
                for (const Source& src : scope.sources) {
                    if (!src.isQuery)
                        continue;
                    for (const ColumnInfo& col : src.columns) {
                        for (const QString& o : col.origins) {
                            if (o.compare(q[0], Qt::CaseInsensitive) == 0) {
                                addColumn(src, col);
                                any = true;
                                // The break adds each column once, even when several of its
                                // origins match.
                                break;
                            }
                        }
                    }
                }
            }
            // A qualified star that matched nothing names a missing table; an unqualified one
            // means there were no sources at all.
            if (!any && !q.isEmpty())
                throw sqlError(value::err::InputTableNotFound,
                    QStringLiteral("Die Eingabetabelle oder -abfrage ") + quoteFragment(q.join(u'.'))
                        + QStringLiteral(" wurde nicht gefunden."));
            if (!any)
                throw sqlError(value::err::InvalidOperation,
                    QStringLiteral("SELECT * ohne Tabelle oder Abfrage im FROM-Abschnitt."));
            continue;
        }
        OutputItem item;
        item.value = expression(*si.expr, scope);
        item.name = si.alias;
        items.push_back(std::move(item));
    }
    for (const OutputItem& item : items)
        noteUngrouped(item.value);
    return items;
}

void Translator::nameOutputs(std::vector<OutputItem>& items)
{
    // Unnamed computed columns are numbered from 1000 in select-list order: Expr1000, Expr1001,
    // and so on.
    int exprNumber = 1000;
    for (OutputItem& item : items) {
        const Typed& v = item.value;
        if (!item.name.isEmpty()) {
        } else if (v.column) {
            item.name = v.column->name;
            item.qualifiable = true;
        } else if (!v.aggregateName.isEmpty() && !v.aggregateColumn.isEmpty()) {
            item.name = v.aggregateName + QStringLiteral("Of") + v.aggregateColumn;
        } else {
            item.name = QStringLiteral("Expr") + QString::number(exprNumber++);
        }
    }
    std::vector<QString> finalNames;
    // Final names are computed only after every default is set. Duplicates are counted without
    // regard to case, each name counting itself, and only plain column names are qualified: two
    // sources a and b with ID give a.ID and b.ID.
    for (const OutputItem& item : items) {
        int count = 0;
        for (const OutputItem& other : items)
            count += other.name.compare(item.name, Qt::CaseInsensitive) == 0 ? 1 : 0;
        finalNames.push_back(
            item.qualifiable && count > 1 ? item.value.sourceAlias + QStringLiteral(".") + item.name : item.name);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        OutputItem& item = items[i];
        item.name = finalNames[i];
        item.result.name = item.name;
        item.result.type = item.value.type;
        if (const ColumnInfo* c = item.value.column) {
            // The source alias goes in front of the column's origins, keeping them outermost
            // first, and the origin column stays the innermost name.
            item.result.origins = QStringList {item.value.sourceAlias} + c->origins;
            item.result.originColumn = c->originColumn.isEmpty() ? c->name : c->originColumn;
        }
    }
}

Translator::SelectResult Translator::select(const Select& s, Scope* parent)
{
    // Tracks query nesting in m_selectDepth against a limit of 100.
    const Nesting nesting(m_selectDepth, 100, QStringLiteral("Die Abfrage ist zu tief verschachtelt."));

    Scope scope;
    scope.parent = parent;
    for (const auto& ref : s.from)
        addSources(*ref, scope, parent);

    // Aggregates are found by name in HAVING, the select list and ORDER BY; WHERE is not checked
    // here.
    bool aggregates = containsAggregate(s.having.get());
    for (const SelectItem& item : s.items)
        aggregates = aggregates || containsAggregate(item.expr.get());
    for (const OrderItem& item : s.orderBy)
        aggregates = aggregates || containsAggregate(item.expr.get());
    // HAVING groups the query as GROUP BY does; without either and without an aggregate it has
    // nothing to filter.
    if (s.having && s.groupBy.empty() && !aggregates)
        throw sqlError(
            value::err::NotPartOfAggregate, QStringLiteral("HAVING ohne GROUP BY verlangt eine Aggregatfunktion."));
    // An aggregate anywhere in those clauses groups the whole query, even without GROUP BY.
    const bool grouped = !s.groupBy.empty() || aggregates;

    QStringList groupSql;
    for (const auto& g : s.groupBy) {
        Typed t = expression(*g, scope);
        if (t.hasAggregate)
            throw sqlError(
                value::err::SyntaxErrorInExpression, QStringLiteral("GROUP BY darf keine Aggregatfunktion enthalten."));
        // The plain SQL is kept for matching in checkGrouped, while the emitted GROUP BY uses
        // keyText.
        scope.groupBy << t.sql;
        groupSql << keyText(t);
    }

    scope.grouped = grouped;
    std::vector<OutputItem> items = selectItems(s, scope);
    nameOutputs(items);

    // Join conditions and WHERE filter rows before grouping, so their names are not checked
    // against GROUP BY.
    scope.grouped = false;
    QStringList fromParts;
    for (const auto& ref : s.from)
        fromParts << fromText(*ref, scope);
    QString where;
    if (s.where) {
        Typed w = expression(*s.where, scope);
        if (w.hasAggregate)
            throw sqlError(value::err::SyntaxErrorInExpression,
                QStringLiteral("Eine Aggregatfunktion ist in der WHERE-Klausel nicht zulässig."));
        where = w.sql;
    }
    scope.grouped = grouped;

    QString having;
    if (s.having) {
        Typed h = expression(*s.having, scope);
        noteUngrouped(h);
        having = h.sql;
    }

    const bool distinct = s.quantifier == Select::Quantifier::Distinct;
    // Result aliases become visible to name lookup only while ORDER BY is translated.
    scope.aliases = &items;
    QStringList orderKeys;
    std::vector<bool> textKeys;
    QStringList distinctKeys;
    for (const OrderItem& o : s.orderBy) {
        Typed k = expression(*o.expr, scope);
        noteUngrouped(k);
        const QString suffix = o.descending ? QStringLiteral(" DESC") : QString();
        orderKeys << keyText(k) + suffix;
        textKeys.push_back(isTextType(k.type));
        if (distinct) {
            int found = -1;
            // Under DISTINCT an order key must equal a select item's SQL exactly, and it is then
            // referred to by that item's internal name.
            for (int i = 0; i < int(items.size()) && found < 0; ++i)
                if (items[i].value.sql == k.sql)
                    found = i;
            if (found < 0)
                throw sqlError(value::err::OrderByConflictsWithDistinct,
                    QStringLiteral("Die ORDER BY-Klausel ") + quoteFragment(k.sql)
                        + QStringLiteral(" steht in Konflikt mit DISTINCT."));
            distinctKeys << internalName(found)
                    + (isTextType(k.type) ? QStringLiteral(" COLLATE ") + QString::fromLatin1(TextCollation)
                                          : QString())
                    + suffix;
        }
    }
    scope.aliases = nullptr;

    auto itemList = [&](bool internal) {
        QStringList list;
        for (int i = 0; i < int(items.size()); ++i) {
            const Typed& v = items[i].value;
            // Under DISTINCT text items are collated, so duplicates are judged by the engine's
            // text rules.
            const QString sql = distinct && isTextType(v.type) ? collated(v) : v.sql;
            list << sql + QStringLiteral(" AS ") + (internal ? internalName(i) : quoteName(items[i].name));
        }
        return list.join(QStringLiteral(", "));
    };
    QString rest;
    if (!fromParts.isEmpty())
        rest += QStringLiteral(" FROM ") + fromParts.join(QStringLiteral(", "));
    if (!where.isEmpty())
        rest += QStringLiteral(" WHERE ") + where;
    if (!groupSql.isEmpty())
        rest += QStringLiteral(" GROUP BY ") + groupSql.join(QStringLiteral(", "));
    if (!having.isEmpty())
        rest += QStringLiteral(" HAVING ") + having;
    const QString selectWord = distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");

    SelectResult result;
    for (const OutputItem& item : items)
        result.columns.push_back(item.result);

    // A negative top means no TOP. Without an order, TOP n becomes a plain LIMIT n.
    if (s.top < 0 || orderKeys.isEmpty()) {
        result.sql = selectWord + itemList(false) + rest;
        if (!orderKeys.isEmpty())
            result.sql += QStringLiteral(" ORDER BY ") + orderKeys.join(QStringLiteral(", "));
        if (s.top >= 0)
            result.sql += QStringLiteral(" LIMIT ") + QString::number(s.top);
        return result;
    }

    // TOP n with an order keeps the rows tied with the n-th: rank() counts ties alike.
    QStringList outer;
    for (int i = 0; i < int(items.size()); ++i)
        outer << internalName(i) + QStringLiteral(" AS ") + quoteName(items[i].name);
    const QString outerList = outer.join(QStringLiteral(", "));
    const QString rank = quoteName(QStringLiteral("jet$rank"));
    // Keeps ranks up to n, in rank order. For TOP 2 over keys 10, 20, 20, 30 the ranks are 1, 2,
    // 2, 4, so three rows are kept.
    const QString kept = QStringLiteral(") WHERE ") + rank + QStringLiteral(" <= ") + QString::number(s.top)
        + QStringLiteral(" ORDER BY ") + rank;
    const auto ranked = [&](const QStringList& keys) {
        return QStringLiteral("SELECT *, rank() OVER (ORDER BY ") + keys.join(QStringLiteral(", "))
            + QStringLiteral(") AS ") + rank + QStringLiteral(" FROM (");
    };
    // The bounded form ranks only the first n+1 rows in order (their ranks are those over all rows)
    // and counts the rows it keeps: more than n means the ties reach past row n+1.
    const QString limit = QStringLiteral(" LIMIT ") + QString::number(s.top + 1) + QStringLiteral(")");
    // The bounded query also returns the count of kept rows through a window over all of them.
    result.boundedSql = QStringLiteral("SELECT ") + outerList + QStringLiteral(", count(*) OVER () FROM (");
    if (distinct) {
        // With DISTINCT the rows are made distinct first under internal names, and ranking happens
        // in the outer query over those names.
        const QString rows = selectWord + itemList(true) + rest;
        result.sql = QStringLiteral("SELECT ") + outerList + QStringLiteral(" FROM (") + ranked(distinctKeys) + rows
            + QStringLiteral(")") + kept;
        result.boundedSql += ranked(distinctKeys) + rows + QStringLiteral(" ORDER BY ")
            + distinctKeys.join(QStringLiteral(", ")) + limit + kept;
    } else {
        // Without DISTINCT the rank is computed in the same select as the items, over the original
        // order keys.
        result.sql = QStringLiteral("SELECT ") + outerList + QStringLiteral(" FROM (") + selectWord + itemList(true)
            + QStringLiteral(", rank() OVER (ORDER BY ") + orderKeys.join(QStringLiteral(", "))
            + QStringLiteral(") AS ") + rank + rest + kept;
        // The order keys ride along as hidden columns for the rank over the bounded rows.
        QStringList hidden;
        QStringList hiddenKeys;
        for (int i = 0; i < int(orderKeys.size()); ++i) {
            const QString name = quoteName(QStringLiteral("jet$key") + QString::number(i + 1));
            const QString suffix = s.orderBy[std::size_t(i)].descending ? QStringLiteral(" DESC") : QString();
            // The direction suffix is cut off, because the hidden column carries only the key's
            // value.
            hidden << orderKeys[i].chopped(int(suffix.size())) + QStringLiteral(" AS ") + name;
            hiddenKeys << name
                    + (textKeys[std::size_t(i)] ? QStringLiteral(" COLLATE ") + QLatin1String(TextCollation)
                                                : QString())
                    + suffix;
        }
        result.boundedSql += ranked(hiddenKeys) + selectWord + itemList(true) + QStringLiteral(", ")
            + hidden.join(QStringLiteral(", ")) + rest + QStringLiteral(" ORDER BY ")
            + orderKeys.join(QStringLiteral(", ")) + limit + kept;
    }
    // The requested count travels with the result alongside both SQL forms.
    result.top = s.top;
    return result;
}

} // namespace jet::sql
