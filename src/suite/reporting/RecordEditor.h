#pragma once
// The editor of the rows of one table of the time-and-fee database (RecordTable): asks a record's
// columns through the current SuiteUi and writes the answer in one statement; lists the rows to
// choose one. The code-table, project, client and entry editors stand on it.

#include "suite/reporting/RecordTable.h"
#include "value/Variant.h"

#include <QVariantMap>
#include <functional>

namespace suite {

// The path of the open time-and-fee database, asked at each use ("" while it is closed).
using DatabasePath = std::function<QString()>;
// The path; Error 91 while the database is closed.
QString requiredPath(const DatabasePath& path);

class RecordEditor {
public:
    // path: the open time-and-fee database file.
    RecordEditor(QString path, const RecordTable& table);

    // Asks the record's columns and stores the answer; False when cancelled. Error 3021 when there
    // is no record of that ID; the database's errors while writing (nothing is stored then).
    bool edit(long id);
    // Asks a new record, starting from the presets (column name to value); its ID, or 0 when
    // cancelled.
    long create(const QVariantMap& presets = {});
    // The rows by their name column, to choose one: its ID, -1 for "* Alle" (offered when withAll),
    // or -2 when cancelled or when there is no row to choose (said in a message). name receives the
    // chosen row's name ("* Alle" for all).
    long choose(const QString& title, bool withAll, QString* name = nullptr);
    // The value of one column of a row; Null when the row or the value is missing.
    value::Variant value(long id, const QString& column) const;

private:
    value::Variant read(long id, const RecordColumn& column) const;
    void write(long id, const class DialogForm& form);

    QString m_path;
    const RecordTable& m_table;
};

} // namespace suite
