#pragma once
// What the translator needs to know of a database: its tables and saved queries with their columns.
// The translator asks; the connection answers from its schema (tests answer from a fixed list).

#include <QString>
#include <QStringList>
#include <vector>

namespace jet::sql {

struct ColumnInfo {
    QString name; // the column's name in SQLite (for a saved query: the name the engine gives it)
    int type = 0; // dbBoolean ... dbMemo; 0 when unknown
    QStringList origins; // saved queries: the sources the column came through, outermost first
                         // ("BookEntries" for viewBookEntries' "BookEntries.ID"); empty for tables
    QString originColumn; // the column's name in the table it finally comes from
};

struct SourceInfo {
    QString schema; // the SQLite schema to name it with ("" for the statement's own database)
    QString name; // its name in SQLite, as stored
    bool isQuery = false;
    std::vector<ColumnInfo> columns;
};

class Catalog {
public:
    virtual ~Catalog() = default;
    // A table or saved query by name, without regard to case; `database` is "" for the statement's
    // own database or the file name of [file].Name. nullptr when there is none. May raise
    // value::Error (a file that cannot be opened).
    virtual const SourceInfo* find(const QString& database, const QString& name) = 0;
};

} // namespace jet::sql
