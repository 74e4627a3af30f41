#pragma once
// Translates Access SQL to SQLite SQL: text in, text out, with a Catalog for the names of tables and
// saved queries. Nothing here touches a database.
//
// What the dialect covers: #MM/DD/YYYY# date literals (with times, years below 1000) as day counts;
// "double-quoted" and 'single-quoted' text; [bracketed] names; True/False as -1/0; & concatenation
// (Null counts as ""); Like with * ? # [list] [!list]; DISTINCT, DISTINCTROW (one source: no
// effect), TOP n with the engine's ties; Not, Is [Not] Null, [Not] In (list or subquery), [Not]
// Between; the functions IIf, Nz, Left, Right, Mid, Len, InStr, UCase, LCase, Trim, Format, Year,
// Month, Day, DateSerial, Date(), Now(), Abs, Int and the operators Mod, \, /, ^; the aggregates
// Count, Sum, Avg, Min, Max, First, Last with GROUP BY and HAVING; nested parenthesised joins
// (INNER, LEFT, RIGHT); subqueries; [file].Table for a table of another database; a ";" that ends
// the statement, also inside the parentheses of a subquery. Text compares without regard to case.
//
// Names resolve as the engine resolves them: a saved query's columns bare ("Date"), through the
// source they came from ("BookEntries.Date", "viewBookEntries.BookEntries.Date") or by their full
// name ("BookEntries.ID"); result columns are named as the engine names them (see Field::Name).
// Every name is quoted in the output, so names SQLite reserves and names that begin with a digit
// need nothing special.

#include "jet/sql/Catalog.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace jet::sql {

struct ResultColumn {
    QString name; // the field name
    int type = 0; // dbBoolean ... dbMemo, 0 when unknown
    QStringList origins; // the sources the column came through, outermost first; empty for expressions
    QString originColumn; // its column in the table it comes from
};

struct Translation {
    enum class Kind { Select, Insert, Update, Delete };

    Kind kind = Kind::Select;
    QString sql;
    std::vector<ResultColumn> columns; // Select: the result columns in order
    QStringList databases; // the files of [file].Table sources, each once

    // TOP n with an order (Select): `sql` ranks all rows; `boundedSql` yields the same rows from the
    // first n+1 in order, each with the count of rows it keeps as a column after `columns`. A count
    // above `top` means rows beyond those tie the n-th: then only `sql` answers.
    QString boundedSql;
    qint64 top = -1;
};

// Raises value::Error with the engine's numbers (Parser.h; 3061 unknown name, 3078 unknown table
// or query, 3079 ambiguous name, 3085 unknown function, 3093 ORDER BY not in a DISTINCT list, 3122
// a column neither grouped nor aggregated).
Translation translate(const QString& accessSql, Catalog& catalog);

// Find criteria: a Jet expression over a recordset's fields. Field n is written as the parameter
// ?(n+1); `fields` lists the positions used.
struct CriteriaTranslation {
    QString sql;
    std::vector<int> fields;
};
CriteriaTranslation translateCriteria(const QString& criteria, const std::vector<ResultColumn>& fields);

// SQLite text for a name and for a text literal.
QString quoteName(const QString& name);
QString quoteText(const QString& text);

// The collation and the SQL functions the translation calls; the connection registers them.
inline constexpr const char* TextCollation = "JETTEXT";

} // namespace jet::sql
