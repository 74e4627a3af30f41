// Expressions: names, operators, functions and aggregates.

#include "jet/Constants.h"
#include "jet/sql/SqlError.h"
#include "jet/sql/TranslatorImpl.h"

#include <QHash>

#include <cmath>

namespace jet::sql {

// Turns parsed expression nodes into SQLite SQL text, each carried as a Typed holding the SQL
// fragment, its binding precedence, a type code, and bookkeeping for aggregates and for names not
// covered by GROUP BY. expression() dispatches on the node kind and recurses through name(),
// binary(), call() and aggregate(). operand() compares precedences to decide where parentheses are
// needed. Names resolve through the Scope chain from the innermost scope outward. Text comparisons
// take the engine's collation via collated(), and dates pass through jet_text before text
// functions see them. quoteName doubles embedded double quotes, so a"b becomes "a""b".
QString quoteName(const QString& name)
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return QStringLiteral("\"") + n + QStringLiteral("\"");
}

// Builds a single-quoted literal by doubling embedded quotes, so it's becomes 'it''s'.
QString quoteText(const QString& text)
{
    if (text.contains(QChar(0))) {
        // SQLite ends its statement text at a NUL; write such a text as its bytes.
        return QStringLiteral("CAST(X'") + QString::fromLatin1(text.toUtf8().toHex()) + QStringLiteral("' AS TEXT)");
    }
    QString t = text;
    t.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral("'") + t + QStringLiteral("'");
}

bool isTextType(int type)
{
    return type == dbText || type == dbMemo;
}

// A higher precedence number binds tighter: a fragment already at or above the required level goes
// in bare, and anything looser is wrapped in parentheses.
QString operand(const Typed& t, int min)
{
    return t.prec >= min ? t.sql : QStringLiteral("(") + t.sql + QStringLiteral(")");
}

QString collated(const Typed& t)
{
    // The operand is required at Atom level so COLLATE applies to the whole operand, not just its
    // last term.
    return operand(t, Precedence::Atom) + QStringLiteral(" COLLATE ") + QString::fromLatin1(TextCollation);
}

QString upperName(const QString& s)
{
    return s.toUpper();
}

int numericResultType(int a, int b)
{
    // Ranks the type families: integer kinds 1, currency 2, single or double 3, anything else 4.
    // The wider rank wins, so dbInteger with dbCurrency gives dbCurrency, and dbText with dbLong
    // reaches rank 4 and gives dbDouble.
    auto rank = [](int t) {
        switch (t) {
        case dbBoolean:
        case dbByte:
        case dbInteger:
        case dbLong: return 1;
        case dbCurrency: return 2;
        case dbSingle:
        case dbDouble: return 3;
        default: return 4;
        }
    };
    const int r = std::max(rank(a), rank(b));
    return r == 1 ? dbLong : r == 2 ? dbCurrency : dbDouble;
}

namespace {

bool same(const QString& a, const QString& b)
{
    // Names are compared without regard to case throughout resolution.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The qualifiers name sources the column came through, in order (outermost first).
bool cameThrough(const ColumnInfo& c, const QStringList& qualifiers)
{
    // Qualifiers must appear among the origins as an in-order subsequence, and extra origins are
    // skipped. For origins [viewBookEntries, BookEntries] and qualifiers [BookEntries], next
    // advances on the second origin and ends at 1, so the match holds. Empty qualifiers always
    // match.
    int next = 0;
    for (const QString& o : c.origins)
        if (next < qualifiers.size() && same(o, qualifiers[next]))
            ++next;
    return next == qualifiers.size();
}

// Columns of one source that a name (parts) means; rank 1 when the name starts with the source's
// alias, rank 2 when it names the column through a source inside a saved query.
void matchSource(
    const QStringList& parts, const Source& src, int sourceIndex, std::vector<std::tuple<int, int, int>>& found)
{
    // Each hit is (rank, source index, column index), collected across all sources of one scope.
    auto add = [&](int rank, int column) { found.emplace_back(rank, sourceIndex, column); };
    auto matchRest = [&](const QStringList& rest, int rank) {
        bool any = false;
        // The remaining parts are first tried as one dotted name, so a column whose own name
        // contains a dot can still match.
        const QString joined = rest.join(u'.');
        for (int i = 0; i < int(src.columns.size()); ++i) {
            if (same(src.columns[i].name, joined)) {
                add(rank, i);
                any = true;
            }
        }
        // The origin fallback runs only when no column matched directly and the source is a query.
        if (any || !src.isQuery)
            return;
        // Through the column's origins: BookEntries.Date, viewBookEntries.BookEntries.Date, or a bare
        // Date that is unique in the query.
        std::vector<int> hits;
        for (int i = 0; i < int(src.columns.size()); ++i) {
            const ColumnInfo& c = src.columns[i];
            // The last part must equal the column's origin column, and the earlier parts must be
            // sources it came through.
            if (same(c.originColumn, rest.last()) && cameThrough(c, rest.mid(0, rest.size() - 1)))
                hits.push_back(i);
        }
        for (int i : hits)
            add(rank, i);
    };
    // With an alias prefix the rest is matched at rank 1, and no other reading of the name is
    // tried.
    if (parts.size() >= 2 && same(parts[0], src.alias)) {
        matchRest(parts.mid(1), 1);
        return;
    }
    // A bare name matches at rank 1; a multi-part name that does not start with the alias can only
    // reach a query source at rank 2.
    if (parts.size() == 1)
        matchRest(parts, 1);
    else if (src.isQuery)
        matchRest(parts, 2);
}

} // namespace

Typed Translator::name(const Expr& e, Scope& scope)
{
    const QString written = e.parts.join(u'.');
    // Walks from the innermost scope outward and stops at the first scope with any match, so a
    // source in an inner query hides a same-named one outside.
    for (Scope* s = &scope; s; s = s->parent) {
        std::vector<std::tuple<int, int, int>> found;
        for (int i = 0; i < int(s->sources.size()); ++i)
            matchSource(e.parts, s->sources[i], i, found);
        if (found.empty())
            continue;
        // Starts above every real rank, so the minimum is the best rank found. Only hits at that
        // rank count: an alias-qualified match (1) beats one reached through a saved query (2).
        int best = 3;
        for (auto& f : found)
            best = std::min(best, std::get<0>(f));
        std::vector<std::pair<int, int>> hits;
        for (auto& f : found)
            if (std::get<0>(f) == best)
                hits.emplace_back(std::get<1>(f), std::get<2>(f));
        // Two hits at the best rank are ambiguous, even when both are columns of the same source.
        if (hits.size() > 1)
            throw sqlError(value::err::AmbiguousField,
                QStringLiteral("Das angegebene Feld ") + quoteFragment(written)
                    + QStringLiteral(" kann sich auf mehrere Tabellen im FROM-Abschnitt beziehen."));
        const Source& src = s->sources[hits[0].first];
        const ColumnInfo& col = src.columns[hits[0].second];
        Typed t;
        t.type = col.type;
        t.column = &col;
        t.sourceAlias = src.alias;
        // In parameter mode the column is emitted as a 1-based numbered placeholder, and its index
        // is recorded: column index 2 becomes ?3.
        if (s->parameters) {
            const int index = hits[0].second;
            s->parameters->push_back(index);
            t.sql = QStringLiteral("?") + QString::number(index + 1);
        } else {
            t.sql = quoteName(src.sqlName) + QStringLiteral(".") + quoteName(col.name);
        }
        // Only names resolved in the current scope of a grouped query are recorded as ungrouped;
        // names taken from an outer scope are not.
        if (s == &scope && scope.grouped)
            t.ungrouped << written;
        return t;
    }
    // ORDER BY may name a result column by its alias.
    if (scope.aliases && e.parts.size() == 1) {
        for (const OutputItem& item : *scope.aliases) {
            if (same(item.name, e.parts[0])) {
                // The alias's translated value is reused as written in the select list; the column
                // link is cleared so the key is not treated as a direct column reference.
                Typed t = item.value;
                t.column = nullptr;
                return t;
            }
        }
    }
    throw sqlError(value::err::TooFewParameters,
        QStringLiteral("Zu wenige Parameter. Erwartet: 1. Unbekannter Name ") + quoteFragment(written)
            + QStringLiteral("."));
}

void Translator::checkGrouped(Typed& t, const Scope& scope) const
{
    // Coverage is a textual test: the expression's SQL must equal a GROUP BY expression's SQL
    // exactly, so a + b does not cover b + a.
    if (scope.grouped && !t.ungrouped.isEmpty() && scope.groupBy.contains(t.sql))
        t.ungrouped.clear();
}

QString Translator::asText(const Typed& t) const
{
    // Dates are rendered through jet_text with the date type code, so text operations see
    // formatted dates rather than serial numbers; every other type passes through unchanged.
    if (t.type == dbDate)
        return QStringLiteral("jet_text(") + t.sql + QStringLiteral(", ") + QString::number(dbDate)
            + QStringLiteral(")");
    return t.sql;
}

Typed Translator::expression(const Expr& e, Scope& scope)
{
    // Tracks recursion depth in m_expressionDepth against a limit of 400, raising the given
    // message for over-deep expressions.
    const Nesting nesting(m_expressionDepth, 400, QStringLiteral("Der Ausdruck ist zu komplex."));

    Typed t;
    switch (e.kind) {
    case Expr::Kind::Null: t.sql = QStringLiteral("NULL"); break;
    case Expr::Kind::Number: {
        t.sql = e.text;
        // A literal is integral if it has no decimal point and no exponent. It stays dbLong only
        // within the 32-bit range: 3000000000 is integral but becomes dbDouble.
        const bool integral = !e.text.contains(u'.') && !e.text.contains(u'e', Qt::CaseInsensitive);
        t.type = integral && std::fabs(e.number) <= 2147483647.0 ? dbLong : dbDouble;
        // Whole numbers past 9e18 are rewritten in floating-point form, so 1e19 is read as a real
        // rather than as an integer literal beyond the 64-bit range.
        if (integral && std::fabs(e.number) > 9.0e18)
            t.sql = QString::number(e.number, 'g', 17);
        break;
    }
    case Expr::Kind::String:
        t.sql = quoteText(e.text);
        t.type = dbText;
        break;
    case Expr::Kind::Date:
        t.sql = QString::number(e.number, 'g', 17);
        // A negative serial number starts with a minus sign, so it binds only at Unary level.
        t.prec = e.number < 0 ? Precedence::Unary : Precedence::Atom;
        t.type = dbDate;
        break;
    case Expr::Kind::Boolean:
        // True is written as -1, which also carries a leading minus and thus Unary precedence.
        t.sql = e.number != 0 ? QStringLiteral("-1") : QStringLiteral("0");
        t.prec = e.number != 0 ? Precedence::Unary : Precedence::Atom;
        t.type = dbBoolean;
        break;
    case Expr::Kind::Name: t = name(e, scope); break;
    // A bare star is accepted only in the select list and in COUNT(*), which never reach this
    // switch.
    case Expr::Kind::Star: throw syntaxError(QStringLiteral("*"));
    case Expr::Kind::Unary: {
        Typed a = expression(*e.args[0], scope);
        if (e.text == QLatin1String("NOT")) {
            t.sql = QStringLiteral("NOT ") + operand(a, Precedence::Not);
            t.prec = Precedence::Not;
            t.type = dbBoolean;
        } else if (e.text == QLatin1String("-")) {
            // "- " with its blank: two minus signs never make SQL's comment mark.
            t.sql = QStringLiteral("- ") + operand(a, Precedence::Unary);
            t.prec = Precedence::Unary;
            // Negating a Boolean yields dbInteger; other operand types keep their type.
            t.type = a.type == dbBoolean ? dbInteger : a.type;
        } else {
            // Any other unary operator leaves the operand's SQL, precedence and type unchanged.
            t.sql = a.sql;
            t.prec = a.prec;
            t.type = a.type;
        }
        t.hasAggregate = a.hasAggregate;
        t.ungrouped = a.ungrouped;
        break;
    }
    case Expr::Kind::Binary: t = binary(e, scope); break;
    case Expr::Kind::Between: {
        Typed v = expression(*e.args[0], scope);
        Typed lo = expression(*e.args[1], scope);
        Typed hi = expression(*e.args[2], scope);
        // If any of the three parts is text, the tested value is collated so the range check
        // compares text the engine's way.
        const bool text = isTextType(v.type) || isTextType(lo.type) || isTextType(hi.type);
        // Operands are required one level above Equality, so a comparison used as a bound gets its
        // own parentheses.
        const int side = Precedence::Equality + 1;
        t.sql = (text ? collated(v) : operand(v, side)) + (e.negated ? QStringLiteral(" NOT") : QString())
            + QStringLiteral(" BETWEEN ") + operand(lo, side) + QStringLiteral(" AND ") + operand(hi, side);
        t.prec = Precedence::Equality;
        t.type = dbBoolean;
        t.hasAggregate = v.hasAggregate || lo.hasAggregate || hi.hasAggregate;
        t.ungrouped = v.ungrouped + lo.ungrouped + hi.ungrouped;
        break;
    }
    case Expr::Kind::InList:
    case Expr::Kind::InSelect: {
        Typed v = expression(*e.args[0], scope);
        bool text = isTextType(v.type);
        t.ungrouped = v.ungrouped;
        t.hasAggregate = v.hasAggregate;
        QString list;
        if (e.kind == Expr::Kind::InSelect) {
            const SelectResult sub = singleFieldSelect(*e.select, scope);
            // The list side counts as text when the subquery's only column is text.
            text = text || isTextType(sub.columns[0].type);
            list = sub.sql;
        } else {
            QStringList items;
            for (std::size_t i = 1; i < e.args.size(); ++i) {
                Typed item = expression(*e.args[i], scope);
                text = text || isTextType(item.type);
                items << item.sql;
                t.ungrouped += item.ungrouped;
                t.hasAggregate = t.hasAggregate || item.hasAggregate;
            }
            list = items.join(QStringLiteral(", "));
        }
        t.sql = (text ? collated(v) : operand(v, Precedence::Equality + 1))
            + (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + list + QStringLiteral(")");
        t.prec = Precedence::Equality;
        t.type = dbBoolean;
        break;
    }
    case Expr::Kind::Exists: {
        // The scope is passed as parent, so names in the subquery can refer to this query's
        // sources; the subquery's aggregate and ungrouped state does not flow into t.
        SelectResult sub = select(*e.select, &scope);
        t.sql = QStringLiteral("EXISTS (") + sub.sql + QStringLiteral(")");
        t.type = dbBoolean;
        break;
    }
    case Expr::Kind::IsNull: {
        Typed v = expression(*e.args[0], scope);
        t.sql = operand(v, Precedence::Equality + 1)
            + (e.negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL"));
        t.prec = Precedence::Equality;
        t.type = dbBoolean;
        t.ungrouped = v.ungrouped;
        t.hasAggregate = v.hasAggregate;
        break;
    }
    case Expr::Kind::Like: {
        Typed v = expression(*e.args[0], scope);
        Typed p = expression(*e.args[1], scope);
        // The value is converted by asText, so a date is matched as its formatted text; the
        // pattern goes in unchanged.
        t.sql = QStringLiteral("jet_like(") + asText(v) + QStringLiteral(", ") + p.sql + QStringLiteral(")");
        if (e.negated) {
            t.sql = QStringLiteral("NOT ") + t.sql;
            t.prec = Precedence::Not;
        }
        t.type = dbBoolean;
        t.ungrouped = v.ungrouped + p.ungrouped;
        t.hasAggregate = v.hasAggregate || p.hasAggregate;
        break;
    }
    case Expr::Kind::Call: t = call(e, scope); break;
    case Expr::Kind::Subquery: t = subquery(*e.select, scope); break;
    }
    // Runs after every node, so a whole expression that equals a GROUP BY expression clears the
    // ungrouped names of its parts. With GROUP BY Year(d), SELECT Year(d) passes even though d
    // alone is not grouped.
    checkGrouped(t, scope);
    return t;
}

Translator::SelectResult Translator::singleFieldSelect(const Select& s, Scope& scope)
{
    SelectResult sub = select(s, &scope);
    // Any subquery used as a value or as an IN list must yield exactly one column.
    if (sub.columns.size() != 1)
        throw sqlError(value::err::SyntaxErrorInExpression,
            QStringLiteral("Eine Unterabfrage in einem Ausdruck darf nur ein Feld liefern."));
    return sub;
}

Typed Translator::subquery(const Select& s, Scope& scope)
{
    const SelectResult sub = singleFieldSelect(s, scope);
    Typed t;
    t.sql = QStringLiteral("(") + sub.sql + QStringLiteral(")");
    // The scalar subquery takes the type of its only column.
    t.type = sub.columns[0].type;
    return t;
}

Typed Translator::binary(const Expr& e, Scope& scope)
{
    const QString& op = e.text;
    Typed a = expression(*e.args[0], scope);
    Typed b = expression(*e.args[1], scope);
    Typed t;
    t.hasAggregate = a.hasAggregate || b.hasAggregate;
    t.ungrouped = a.ungrouped + b.ungrouped;
    // Left-associative: the left operand may bind as loosely as the operator itself.
    auto infix = [&](const QString& sqlOp, int prec) {
        t.sql = operand(a, prec) + QStringLiteral(" ") + sqlOp + QStringLiteral(" ") + operand(b, prec + 1);
        t.prec = prec;
    };
    auto call2 = [&](const char* f) {
        // Operands go in as function arguments, so they never need parentheses.
        t.sql
            = QString::fromLatin1(f) + QStringLiteral("(") + a.sql + QStringLiteral(", ") + b.sql + QStringLiteral(")");
    };
    if (op == QLatin1String("AND") || op == QLatin1String("OR")) {
        infix(op, op == QLatin1String("AND") ? Precedence::And : Precedence::Or);
        t.type = dbBoolean;
    } else if (op == QLatin1String("XOR") || op == QLatin1String("EQV")) {
        // Each side is tested against zero, so any nonzero value counts as true. For 5 XOR -1 this
        // gives (5 <> 0) <> (-1 <> 0), which is 1 <> 1 and so false; EQV compares the two truth
        // values with = instead.
        t.sql = QStringLiteral("(") + operand(a, Precedence::Equality + 1) + QStringLiteral(" <> 0) ")
            + (op == QLatin1String("XOR") ? QStringLiteral("<>") : QStringLiteral("=")) + QStringLiteral(" (")
            + operand(b, Precedence::Equality + 1) + QStringLiteral(" <> 0)");
        t.prec = Precedence::Equality;
        t.type = dbBoolean;
    } else if (op == QLatin1String("IMP")) {
        // Implication is written as NOT a OR b, and the right side is wrapped if it binds looser
        // than OR.
        t.sql = QStringLiteral("NOT ") + operand(a, Precedence::Not) + QStringLiteral(" OR ")
            + operand(b, Precedence::Or + 1);
        t.prec = Precedence::Or;
        t.type = dbBoolean;
    } else if (op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("<")
        || op == QLatin1String(">") || op == QLatin1String("<=") || op == QLatin1String(">=")) {
        const int prec
            = (op == QLatin1String("=") || op == QLatin1String("<>")) ? Precedence::Equality : Precedence::Relation;
        // When either side is text, only the left operand carries COLLATE, and SQLite uses it for
        // the whole comparison.
        const bool text = isTextType(a.type) || isTextType(b.type);
        t.sql = (text ? collated(a) : operand(a, prec + 1)) + QStringLiteral(" ") + op + QStringLiteral(" ")
            + operand(b, prec + 1);
        t.prec = prec;
        t.type = dbBoolean;
    } else if (op == QLatin1String("&")) {
        // A chain of & is one call: its parts in order.
        t.parts = a.parts.isEmpty() ? QStringList {asText(a)} : a.parts;
        t.parts << (b.parts.isEmpty()
                ? asText(b)
                : QStringLiteral("jet_cat(") + b.parts.join(QStringLiteral(", ")) + QStringLiteral(")"));
        // Folding the list into one nested call keeps the argument count low: at the 100th part
        // the list collapses to a single element, and the next & makes it two.
        if (t.parts.size() >= 100) // SQLite takes at most 127 arguments
            t.parts
                = QStringList {QStringLiteral("jet_cat(") + t.parts.join(QStringLiteral(", ")) + QStringLiteral(")")};
        t.sql = QStringLiteral("jet_cat(") + t.parts.join(QStringLiteral(", ")) + QStringLiteral(")");
        t.type = dbText;
    } else if (op == QLatin1String("+")) {
        // Two text operands concatenate with ||. Otherwise + is arithmetic, and the result is a
        // date when either side is a date.
        if (isTextType(a.type) && isTextType(b.type)) {
            infix(QStringLiteral("||"), Precedence::Concat);
            t.type = dbText;
        } else {
            infix(op, Precedence::Additive);
            t.type = (a.type == dbDate || b.type == dbDate) ? dbDate : numericResultType(a.type, b.type);
        }
    } else if (op == QLatin1String("-")) {
        infix(op, Precedence::Additive);
        // Date minus number gives a date; date minus date gives a plain dbDouble.
        if (a.type == dbDate && b.type != dbDate)
            t.type = dbDate;
        else if (a.type == dbDate)
            t.type = dbDouble;
        else
            t.type = numericResultType(a.type, b.type);
    } else if (op == QLatin1String("*")) {
        infix(op, Precedence::Multiplicative);
        t.type = numericResultType(a.type, b.type);
    } else if (op == QLatin1String("/")) {
        // Division, integer division, MOD and power go through engine functions, with fixed result
        // types regardless of the operand types.
        call2("jet_div");
        t.type = dbDouble;
    } else if (op == QLatin1String("\\")) {
        call2("jet_intdiv");
        t.type = dbLong;
    } else if (op == QLatin1String("MOD")) {
        call2("jet_mod");
        t.type = dbLong;
    } else if (op == QLatin1String("^")) {
        call2("jet_power");
        t.type = dbDouble;
    } else {
        throw syntaxError(op);
    }
    return t;
}

namespace {

int countArgs(const Expr& e)
{
    return int(e.args.size());
}

void requireArgs(const Expr& e, int min, int max)
{
    // Both bounds are inclusive.
    if (countArgs(e) < min || countArgs(e) > max)
        throw sqlError(value::err::SyntaxErrorInExpression,
            QStringLiteral("Falsche Anzahl von Argumenten für die Funktion ") + quoteFragment(e.text)
                + QStringLiteral("."));
}

bool isAggregateName(const QString& upper)
{
    // This holds the same names that containsAggregate checks before translation begins.
    static const QStringList names = {QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("AVG"),
        QStringLiteral("MIN"), QStringLiteral("MAX"), QStringLiteral("FIRST"), QStringLiteral("LAST")};
    return names.contains(upper);
}

} // namespace

Typed Translator::aggregate(const Expr& e, const QString& upper, Scope& scope)
{
    requireArgs(e, 1, 1);
    Typed t;
    t.hasAggregate = true;
    // The display name comes from the text as written with the case normalised, so sum becomes
    // Sum; nameOutputs uses it to build names like SumOfAmount.
    t.aggregateName = e.text.left(1).toUpper() + e.text.mid(1).toLower();
    // COUNT(*) is the only aggregate whose argument may be a star.
    if (upper == QLatin1String("COUNT") && e.args[0]->kind == Expr::Kind::Star) {
        t.sql = QStringLiteral("count(*)");
        t.type = dbLong;
        return t;
    }
    // The argument's ungrouped names are not copied into t, since columns inside an aggregate need
    // no GROUP BY.
    Typed a = expression(*e.args[0], scope);
    if (a.hasAggregate)
        throw sqlError(value::err::SyntaxErrorInExpression,
            QStringLiteral("Eine Aggregatfunktion darf keine Aggregatfunktion enthalten."));
    // Only a direct column reference records a column name for the default output name.
    if (a.column)
        t.aggregateColumn = a.column->name;
    auto call1 = [&](const char* f, const QString& arg) {
        return QString::fromLatin1(f) + QStringLiteral("(") + arg + QStringLiteral(")");
    };
    if (upper == QLatin1String("COUNT")) {
        t.sql = call1("count", a.sql);
        t.type = dbLong;
    } else if (upper == QLatin1String("SUM")) {
        // Currency sums go through jet_sumcur and stay dbCurrency. Integer kinds sum to dbLong,
        // and everything else sums to dbDouble.
        if (a.type == dbCurrency) {
            t.sql = call1("jet_sumcur", a.sql);
            t.type = dbCurrency;
        } else {
            t.sql = call1("sum", a.sql);
            t.type = (a.type == dbBoolean || a.type == dbByte || a.type == dbInteger || a.type == dbLong) ? dbLong
                                                                                                          : dbDouble;
        }
    } else if (upper == QLatin1String("AVG")) {
        t.sql = call1("avg", a.sql);
        t.type = a.type == dbCurrency ? dbCurrency : dbDouble;
    } else if (upper == QLatin1String("MIN") || upper == QLatin1String("MAX")) {
        // Text minimum and maximum are collated so they follow the engine's text order.
        t.sql = call1(upper == QLatin1String("MIN") ? "min" : "max", isTextType(a.type) ? collated(a) : a.sql);
        t.type = a.type;
    } else {
        t.sql = call1(upper == QLatin1String("FIRST") ? "jet_first" : "jet_last", a.sql);
        t.type = a.type;
    }
    return t;
}

Typed Translator::call(const Expr& e, Scope& scope)
{
    const QString upper = upperName(e.text);
    // Aggregates are handled before the arguments are translated here, because their arguments
    // follow different rules.
    if (isAggregateName(upper))
        return aggregate(e, upper, scope);

    std::vector<Typed> args;
    Typed t;
    for (const auto& a : e.args) {
        if (a->kind == Expr::Kind::Star)
            throw syntaxError(QStringLiteral("*"));
        args.push_back(expression(*a, scope));
        t.hasAggregate = t.hasAggregate || args.back().hasAggregate;
        t.ungrouped += args.back().ungrouped;
    }
    // With textArgs only the first argument, at index from, is converted through asText; the
    // others go in as translated.
    auto joined = [&](const char* f, bool textArgs, int from = 0) {
        QStringList list;
        for (int i = from; i < int(args.size()); ++i)
            list << (textArgs && i == from ? asText(args[i]) : args[i].sql);
        return QString::fromLatin1(f) + QStringLiteral("(") + list.join(QStringLiteral(", ")) + QStringLiteral(")");
    };

    if (upper == QLatin1String("IIF")) {
        requireArgs(e, 3, 3);
        t.sql = QStringLiteral("CASE WHEN ") + args[0].sql + QStringLiteral(" THEN ") + args[1].sql
            + QStringLiteral(" ELSE ") + args[2].sql + QStringLiteral(" END");
        // The result type is the then-type when both branches agree or the else-branch is a NULL
        // literal, and the else-type when the then-branch is NULL. Two nonzero non-text types are
        // widened by numericResultType; any other mix leaves the type unset.
        if (args[1].type == args[2].type || e.args[2]->kind == Expr::Kind::Null)
            t.type = args[1].type;
        else if (e.args[1]->kind == Expr::Kind::Null)
            t.type = args[2].type;
        else if (!isTextType(args[1].type) && !isTextType(args[2].type) && args[1].type && args[2].type)
            t.type = numericResultType(args[1].type, args[2].type);
    } else if (upper == QLatin1String("NZ")) {
        requireArgs(e, 1, 2);
        QString fallback;
        // Without a second argument the fallback is '' for text or for an unknown type (0), and 0
        // for everything else.
        if (args.size() == 2)
            fallback = args[1].sql;
        else
            fallback = (isTextType(args[0].type) || args[0].type == 0) ? QStringLiteral("''") : QStringLiteral("0");
        t.sql = QStringLiteral("coalesce(") + args[0].sql + QStringLiteral(", ") + fallback + QStringLiteral(")");
        // A known first-argument type wins; otherwise the fallback's type is used, or dbText when
        // no fallback was given.
        t.type = args[0].type ? args[0].type : (args.size() == 2 ? args[1].type : dbText);
    } else if (upper == QLatin1String("LEFT") || upper == QLatin1String("RIGHT")) {
        requireArgs(e, 2, 2);
        t.sql = joined(upper == QLatin1String("LEFT") ? "jet_left" : "jet_right", true);
        t.type = dbText;
    } else if (upper == QLatin1String("MID")) {
        requireArgs(e, 2, 3);
        t.sql = joined("jet_mid", true);
        t.type = dbText;
    } else if (upper == QLatin1String("LEN")) {
        requireArgs(e, 1, 1);
        t.sql = joined("jet_len", true);
        t.type = dbLong;
    } else if (upper == QLatin1String("INSTR")) {
        requireArgs(e, 2, 4);
        QStringList list;
        // Every Instr argument goes through asText, not just the first.
        for (const Typed& a : args)
            list << asText(a);
        t.sql = QStringLiteral("jet_instr(") + list.join(QStringLiteral(", ")) + QStringLiteral(")");
        t.type = dbLong;
    } else if (upper == QLatin1String("UCASE") || upper == QLatin1String("LCASE") || upper == QLatin1String("TRIM")) {
        requireArgs(e, 1, 1);
        t.sql = joined(upper == QLatin1String("UCASE") ? "jet_ucase"
                : upper == QLatin1String("LCASE")      ? "jet_lcase"
                                                       : "jet_trim",
            true);
        t.type = dbText;
    } else if (upper == QLatin1String("FORMAT")) {
        requireArgs(e, 1, 2);
        // The missing format becomes '', and the first argument's type code is passed as a third
        // argument.
        t.sql = QStringLiteral("jet_format(") + args[0].sql + QStringLiteral(", ")
            + (args.size() > 1 ? args[1].sql : QStringLiteral("''")) + QStringLiteral(", ")
            + QString::number(args[0].type) + QStringLiteral(")");
        t.type = dbText;
    } else if (upper == QLatin1String("YEAR") || upper == QLatin1String("MONTH") || upper == QLatin1String("DAY")) {
        requireArgs(e, 1, 1);
        t.sql = joined(upper == QLatin1String("YEAR") ? "jet_year"
                : upper == QLatin1String("MONTH")     ? "jet_month"
                                                      : "jet_day",
            false);
        t.type = dbInteger;
    } else if (upper == QLatin1String("DATESERIAL")) {
        requireArgs(e, 3, 3);
        t.sql = joined("jet_dateserial", false);
        t.type = dbDate;
    } else if (upper == QLatin1String("DATE") || upper == QLatin1String("NOW")) {
        requireArgs(e, 0, 0);
        t.sql = upper == QLatin1String("DATE") ? QStringLiteral("jet_date()") : QStringLiteral("jet_now()");
        t.type = dbDate;
    } else if (upper == QLatin1String("ABS")) {
        requireArgs(e, 1, 1);
        t.sql = joined("abs", false);
        // A Boolean argument gives dbInteger, and other types keep their type; INT below follows
        // the same rule.
        t.type = args[0].type == dbBoolean ? dbInteger : args[0].type;
    } else if (upper == QLatin1String("INT")) {
        requireArgs(e, 1, 1);
        t.sql = joined("jet_int", false);
        t.type = args[0].type == dbBoolean ? dbInteger : args[0].type;
    } else {
        // Any name not handled above is an undefined function.
        throw sqlError(value::err::UndefinedFunction,
            QStringLiteral("Undefinierte Funktion ") + quoteFragment(e.text) + QStringLiteral(" in Ausdruck."));
    }
    return t;
}

} // namespace jet::sql
