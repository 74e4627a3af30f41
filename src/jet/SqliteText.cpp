#include "jet/SqliteText.h"

#include <sqlite3.h>

namespace jet {

QString sqliteFailureText(sqlite3* db, int code)
{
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
    default:
        return QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    }
}

QString sqliteFileName(sqlite3* db)
{
    const char* name = db ? sqlite3_db_filename(db, "main") : nullptr;
    return name ? QString::fromUtf8(name) : QString();
}

} // namespace jet
