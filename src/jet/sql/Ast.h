#pragma once
// The parsed form of an Access SQL statement: what the parser builds and the translator writes out.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace jet::sql {

struct Select;

struct Expr {
    enum class Kind {
        Null,
        Number, // text: the number as written
        String, // text: the value
        Date, // number: the day count
        Boolean, // number: -1 or 0
        Name, // parts: a.b.c
        Star, // parts: the qualifier of t.* (empty for *)
        Unary, // text: "-", "+", "NOT"; args[0]
        Binary, // text: the operator in upper case ("=", "<>", "AND", "MOD", "&", ...); args[0], args[1]
        Between, // args: value, low, high
        InList, // args: value, items...
        InSelect, // args[0] value; select
        Exists, // select
        IsNull, // args[0]
        Like, // args: value, pattern
        Call, // text: the function name as written; args
        Subquery, // select
    };

    Kind kind = Kind::Null;
    int position = 0; // offset in the statement, for messages
    QString text;
    double number = 0;
    QStringList parts;
    bool negated = false; // NOT BETWEEN, NOT IN, IS NOT NULL, NOT LIKE
    std::vector<std::unique_ptr<Expr>> args;
    std::unique_ptr<Select> select;
    QString source; // the statement text this expression was parsed from
};

struct TableRef {
    enum class Kind { Named, Subquery, Join };
    enum class JoinKind { Inner, Left, Right };

    Kind kind = Kind::Named;
    QString database; // [file].Table: the file; empty for the statement's own database
    QString name;
    QString alias; // as written; empty when none
    std::unique_ptr<Select> select;
    JoinKind join = JoinKind::Inner;
    std::unique_ptr<TableRef> left;
    std::unique_ptr<TableRef> right;
    std::unique_ptr<Expr> on;
    int position = 0;
};

struct SelectItem {
    std::unique_ptr<Expr> expr; // Kind::Star for * and t.*
    QString alias;
};

struct OrderItem {
    std::unique_ptr<Expr> expr;
    bool descending = false;
};

struct Select {
    enum class Quantifier { All, Distinct, DistinctRow };

    Quantifier quantifier = Quantifier::All;
    qint64 top = -1; // TOP n; -1 when none
    std::vector<SelectItem> items;
    std::vector<std::unique_ptr<TableRef>> from; // the comma-separated list
    std::unique_ptr<Expr> where;
    std::vector<std::unique_ptr<Expr>> groupBy;
    std::unique_ptr<Expr> having;
    std::vector<OrderItem> orderBy;
};

struct Assignment {
    QStringList column; // the target name as written (t.c or c)
    std::unique_ptr<Expr> value;
};

struct Statement {
    enum class Kind { Select, Insert, Update, Delete };

    Kind kind = Kind::Select;
    std::unique_ptr<Select> select; // Select; INSERT ... SELECT
    std::unique_ptr<TableRef> target; // Insert, Update, Delete: the table (Update: may be a join)
    QStringList columns; // Insert: the column list; empty for all columns
    std::vector<std::unique_ptr<Expr>> values; // INSERT ... VALUES
    std::vector<Assignment> assignments; // Update
    std::unique_ptr<Expr> where; // Update, Delete
};

} // namespace jet::sql
