/*
 * Turns SQLite's failures into German text for users and into error values, and builds the file
 * URIs and temporary-folder name that the engine and its messages use. sqliteFailureText picks a
 * text by the primary result code and otherwise falls back to sqliteMessageText, which translates
 * SQLite's English message through fixed tables and patterns and keeps the original in
 * parentheses. sqliteStatementError and checkSqliteBind wrap that text in a DatabaseEngine error
 * with the statement, and tempFolderFull names the folder that sqliteTempFolder finds.
 */
#include "jet/SqliteText.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>
#include <unistd.h>

namespace jet {

QString sqliteFailureText(sqlite3* db, int code)
{
    // The low byte is the primary code, so extended codes such as SQLITE_IOERR_READ land on their
    // kind's case.
    switch (code & 0xff) {
    case SQLITE_FULL:
        return QStringLiteral("der Datenträger ist voll. Schaffen Sie Platz und wiederholen Sie den Vorgang.");
    case SQLITE_IOERR:
        return QStringLiteral("Lese- oder Schreibfehler des Datenträgers. Prüfen Sie den Datenträger oder die "
                              "Netzwerkverbindung und wiederholen Sie den Vorgang.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("die Datei kann nicht geöffnet werden. Prüfen Sie, ob Datei und Ordner vorhanden und "
                              "zugänglich sind.");
    case SQLITE_PERM:
    case SQLITE_AUTH: return QStringLiteral("der Zugriff ist nicht erlaubt. Prüfen Sie die Rechte der Datei.");
    case SQLITE_READONLY:
        return QStringLiteral("die Datei ist schreibgeschützt. Prüfen Sie die Schreibrechte der Datei und ihres "
                              "Ordners.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("die Datenbank ist von einem anderen Vorgang gesperrt. Versuchen Sie es später noch "
                              "einmal.");
    case SQLITE_NOMEM:
        return QStringLiteral("der Arbeitsspeicher reicht nicht. Schliessen Sie andere Programme und wiederholen Sie "
                              "den Vorgang.");
    case SQLITE_CORRUPT: return QStringLiteral("die Datei ist beschädigt. Stellen Sie eine Sicherung wieder her.");
    case SQLITE_NOTADB: return QStringLiteral("die Datei ist keine Datenbank.");
    case SQLITE_TOOBIG: return QStringLiteral("ein Wert ist zu gross für die Datenbank.");
    // Other kinds use the connection's latest message, or the generic text of the code when no
    // connection is given.
    default: return sqliteMessageText(QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
    }
}

QString sqliteMessageText(const QString& message)
{
    // SQLite's messages that name an object: the prefix and the German text around the name.
    static const struct {
        const char* prefix;
        const char* meaning; // %1: the rest of the message
    } named[] = {
        {"no such table: ", "die Tabelle %1 gibt es nicht"},
        {"no such column: ", "das Feld %1 gibt es nicht"},
        {"no such function: ", "die Funktion %1 gibt es nicht"},
        {"no such index: ", "den Index %1 gibt es nicht"},
        {"no such view: ", "die Abfrage %1 gibt es nicht"},
        {"ambiguous column name: ", "der Feldname %1 ist mehrdeutig"},
        {"UNIQUE constraint failed: ", "der Wert von %1 kommt schon vor"},
        {"NOT NULL constraint failed: ", "das Feld %1 darf nicht leer sein"},
        {"CHECK constraint failed: ", "ein Wert verletzt die Regel %1"},
        {"wrong number of arguments to function ", "die Funktion %1 erhält nicht die richtige Zahl von Argumenten"},
    };
    static const struct {
        const char* text;
        const char* meaning;
    } whole[] = {
        {"FOREIGN KEY constraint failed", "ein verknüpfter Datensatz fehlt oder wird noch gebraucht"},
        {"incomplete input", "die Anweisung ist unvollständig"},
        {"database is locked", "die Datenbank ist von einem anderen Vorgang gesperrt"},
        {"database table is locked", "die Tabelle ist von einem anderen Vorgang gesperrt"},
        {"attempt to write a readonly database", "die Datenbank ist schreibgeschützt"},
        {"datatype mismatch", "der Datentyp eines Werts passt nicht"},
        {"string or blob too big", "ein Wert ist zu gross für die Datenbank"},
        {"too many SQL variables", "die Anweisung hat zu viele Parameter"},
        {"interrupted", "der Vorgang wurde abgebrochen"},
        {"disk I/O error", "Lese- oder Schreibfehler des Datenträgers"},
        {"unable to open database file", "die Datei kann nicht geöffnet werden"},
        {"file is not a database", "die Datei ist keine Datenbank"},
        {"database disk image is malformed", "die Datei ist beschädigt"},
        {"out of memory", "der Arbeitsspeicher reicht nicht"},
    };
    // The checks run in order and the first that gives a meaning wins: object prefixes, whole
    // messages, the syntax-error pattern, "already exists", then the generic refusal.
    QString meaning;
    for (const auto& n : named) {
        const QLatin1String prefix(n.prefix);
        if (message.startsWith(prefix)) {
            // The rest after the prefix fills %1: "no such column: Betrag" gives "das Feld Betrag
            // gibt es nicht".
            meaning = QString::fromUtf8(n.meaning).arg(message.mid(prefix.size()));
            break;
        }
    }
    if (meaning.isEmpty())
        for (const auto& w : whole)
            if (message == QLatin1String(w.text))
                meaning = QString::fromUtf8(w.meaning);
    // "near "FROM": syntax error" drops "near " (5 characters) and ": syntax error" (14
    // characters), leaving "FROM" with its quotes.
    if (meaning.isEmpty() && message.startsWith(QLatin1String("near ")) && message.endsWith(QLatin1String(": syntax error")))
        meaning = QStringLiteral("Syntaxfehler bei %1").arg(message.mid(5).chopped(14));
    // " already exists" is 15 characters; the first word names the kind and the rest, spaces
    // included, is the name: "table Konten already exists" gives Konten. Other kinds, such as a
    // trigger, fall through to the generic text.
    if (meaning.isEmpty() && message.endsWith(QLatin1String(" already exists"))) {
        const QString object = message.chopped(15);
        const QString name = object.section(QLatin1Char(' '), 1);
        if (object.startsWith(QLatin1String("table ")))
            meaning = QStringLiteral("die Tabelle %1 besteht bereits").arg(name);
        else if (object.startsWith(QLatin1String("index ")))
            meaning = QStringLiteral("der Index %1 besteht bereits").arg(name);
        else if (object.startsWith(QLatin1String("view ")))
            meaning = QStringLiteral("die Abfrage %1 besteht bereits").arg(name);
    }
    if (meaning.isEmpty())
        meaning = QStringLiteral("die Datenbank hat die Anweisung abgelehnt");
    // An empty message gives the meaning alone, without the parenthesized detail.
    return message.isEmpty() ? meaning : meaning + QStringLiteral(" (SQLite: ") + message + QLatin1Char(')');
}

value::Error sqliteStatementError(const QString& message, const QString& sql)
{
    return value::Error(value::err::DatabaseEngine,
        QStringLiteral("Datenbankfehler: %1; Anweisung: %2").arg(sqliteMessageText(message), sql.left(200)));
}

void checkSqliteBind(sqlite3_stmt* stmt, int rc)
{
    if (rc != SQLITE_OK)
        throw sqliteStatementError(QString::fromUtf8(sqlite3_errstr(rc)), QString::fromUtf8(sqlite3_sql(stmt)));
}

QByteArray sqliteFileUri(const QString& path, const char* mode)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Every character but '/' is percent-encoded, so '?', '#' or '%' in a file name cannot start a
    // query or fragment: "/d/a?b.db" becomes "file:/d/a%3Fb.db".
    QByteArray uri = QByteArrayLiteral("file:") + QUrl::toPercentEncoding(absolute, "/");
    if (mode)
        uri += QByteArrayLiteral("?mode=") + mode;
    return uri;
}

QString sqliteFileName(sqlite3* db)
{
    // Asks for the main schema's file; a null handle or a null name gives an empty string.
    const char* name = db ? sqlite3_db_filename(db, "main") : nullptr;
    return name ? QString::fromUtf8(name) : QString();
}

QString sqliteTempFolder()
{
    QStringList candidates;
    // sqlite3_temp_directory, when the program has set it, is tried first.
    if (sqlite3_temp_directory)
        candidates << QString::fromUtf8(sqlite3_temp_directory);
    for (const char* variable : {"SQLITE_TMPDIR", "TMPDIR"})
        if (const QByteArray value = qgetenv(variable); !value.isEmpty())
            candidates << QFile::decodeName(value);
    candidates << QStringLiteral("/var/tmp") << QStringLiteral("/usr/tmp") << QStringLiteral("/tmp");
    // A candidate counts only if it is a directory this process may write in and enter; when none
    // qualifies, the current directory is returned.
    for (const QString& folder : std::as_const(candidates))
        if (QFileInfo(folder).isDir() && ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0)
            return folder;
    return QDir::currentPath();
}

value::Error tempFolderFull()
{
    return value::Error(value::err::DiskOrNetworkError,
        QStringLiteral("Der Ordner für temporäre Dateien %1 ist voll; die Datenbank braucht ihn für grosse "
                       "Abfragen. Schaffen Sie dort Platz oder setzen Sie TMPDIR auf einen Ordner mit genug Platz, "
                       "und wiederholen Sie den Vorgang.")
            .arg(sqliteTempFolder()));
}

} // namespace jet
