#pragma once
// Inside the translator: scopes of sources, typed SQL fragments and the translating class, whose
// members live in TranslateSelect.cpp, TranslateExpr.cpp and TranslateStatement.cpp.

#include "jet/sql/Ast.h"
#include "jet/sql/Translator.h"

#include <functional>

namespace jet::sql {

// One source of a FROM clause (table, saved query, derived table) or the fields of a recordset.
struct Source {
    QString alias; // the name it is known by in the statement
    QString sqlName; // how SQLite names it: "alias" or a parameter prefix for criteria
    bool isQuery = false;
    std::vector<ColumnInfo> columns;
};

struct OutputItem;

struct Scope {
    Scope* parent = nullptr;
    std::vector<Source> sources;
    // Criteria: a name becomes the parameter ?(index+1) and is recorded here.
    std::vector<int>* parameters = nullptr;
    // ORDER BY may name a result column by its alias.
    const std::vector<OutputItem>* aliases = nullptr;
    // A grouped query: SQL of the GROUP BY expressions, to check what is neither grouped nor aggregated.
    bool grouped = false;
    QStringList groupBy;
    // How each named or derived source of the FROM clause is written.
    std::vector<std::pair<const TableRef*, QString>> fromSql;
};

// An expression written out: its SQL, its type and what naming and grouping need to know of it.
struct Typed {
    QString sql;
    int prec = 100; // how tightly the SQL binds in SQLite (Precedence); 100 for an operand that needs no parentheses
    int type = 0;
    bool hasAggregate = false;
    QStringList ungrouped; // names of this query's columns used outside an aggregate
    const ColumnInfo* column = nullptr; // a plain column reference
    QString sourceAlias; // its source
    QString aggregateName; // "Sum" for Sum(column)
    QString aggregateColumn; // and its column's name
    QStringList parts; // the operands of a & chain, written as one jet_cat
};

// SQLite's operator precedence, as the writer parenthesizes: only where SQLite would bind
// otherwise, since SQLite's parser refuses deeply nested parentheses.
namespace Precedence {
inline constexpr int Or = 20;
inline constexpr int And = 30;
inline constexpr int Not = 40;
inline constexpr int Equality = 45; // = <> IS IN LIKE BETWEEN
inline constexpr int Relation = 50; // < > <= >=
inline constexpr int Additive = 60;
inline constexpr int Multiplicative = 70;
inline constexpr int Concat = 80;
inline constexpr int Unary = 90;
inline constexpr int Collate = 95;
inline constexpr int Atom = 100;
} // namespace Precedence

// The operand's SQL, in parentheses when it binds less tightly than `min`.
QString operand(const Typed& t, int min);

struct OutputItem {
    Typed value;
    QString name;
    bool qualifiable = false; // named after its column: qualified when names collide
    ResultColumn result;
};

class Translator {
public:
    explicit Translator(Catalog* catalog)
        : m_catalog(catalog)
    {
    }

    Translation statement(const Statement& st);
    Typed expression(const Expr& e, Scope& scope);
    QStringList databases() const { return m_databases; }

    struct SelectResult {
        QString sql;
        std::vector<ResultColumn> columns;
        QString boundedSql; // see Translation
        qint64 top = -1;
    };
    SelectResult select(const Select& s, Scope* parent);

private:
    Catalog* m_catalog;
    QStringList m_databases;
    int m_expressionDepth = 0;
    int m_selectDepth = 0;

    // TranslateSelect.cpp
    void addSources(const TableRef& ref, Scope& scope, Scope* outer);
    QString fromText(const TableRef& ref, Scope& scope);
    std::vector<OutputItem> selectItems(const Select& s, Scope& scope);
    void nameOutputs(std::vector<OutputItem>& items);

    // TranslateExpr.cpp
    Typed name(const Expr& e, Scope& scope);
    Typed binary(const Expr& e, Scope& scope);
    Typed call(const Expr& e, Scope& scope);
    Typed aggregate(const Expr& e, const QString& upper, Scope& scope);
    Typed subquery(const Select& s, Scope& scope);
    // A sub-select that stands for one value or a list of values (a scalar subquery, IN): one field.
    SelectResult singleFieldSelect(const Select& s, Scope& scope);
    // Text of a value for string functions: dates as their text.
    QString asText(const Typed& t) const;
    void checkGrouped(Typed& t, const Scope& scope) const;
};

bool isTextType(int type);
// A comparison operand that compares text without regard to case.
QString collated(const Typed& t);
// Field types of arithmetic results.
int numericResultType(int a, int b);
QString upperName(const QString& s);

} // namespace jet::sql
