#pragma once
// The form of the schema files (schema/*.sql): SQLite statements that create the tables, then, after
// a line "-- stored queries", the saved queries in the Access dialect, each starting with a line
// "-- query NAME". The queries are saved through the database layer so that the add-in reads them as
// Access queries.

#include <QList>
#include <QString>

namespace jet {
class Database;
}

namespace suite {

class SchemaText {
public:
    struct StoredQuery {
        QString name;
        QString sql;
    };

    // The table part: the whole text when it has no stored queries.
    static QString tablesSql(const QString& text);
    // The stored queries in file order, each as one Access statement.
    static QList<StoredQuery> storedQueries(const QString& text);
    // Saves the stored queries of the text; raises the database layer's errors.
    static void saveQueries(const QString& text, jet::Database& db);
};

} // namespace suite
