/*
 * Checks and compacts a SQLite database file through SqliteDb, and in the report variants shows
 * the outcome in a German message box titled by the caller. verify and compact raise value::Error.
 * verifyAndReport and compactAndReport catch that error and show it as a critical message box, so
 * it does not reach their caller.
 */
#include "suite/store/DatabaseMaintenance.h"

#include "suite/store/SqliteDb.h"
#include "ui/MessageBox.h"
#include "value/Error.h"

namespace suite {

namespace {

const QString CRLF = QStringLiteral("\r\n");

} // namespace

QStringList DatabaseMaintenance::verify(const QString& path)
{
    SqliteDb db(path, SqliteDb::Mode::ReadOnly);
    QStringList problems;
    auto check = db.prepare(QStringLiteral("PRAGMA integrity_check"));
    while (check.step()) {
        const QString line = check.text(0);
        if (line != QLatin1String("ok"))
            problems.append(line);
    }
    return problems;
}

void DatabaseMaintenance::compact(const QString& path)
{
    SqliteDb db(path);
    db.exec(QStringLiteral("VACUUM"));
}

void DatabaseMaintenance::verifyAndReport(const QString& path, const QString& title)
{
    try {
        const QStringList problems = verify(path);
        // The box lists at most ten problems: with 25 found, it shows the first 10.
        if (problems.isEmpty())
            ui::MsgBox(QStringLiteral("Die Datenbank wurde überprüft, es wurden keine Fehler gefunden:") + CRLF + path,
                ui::style::Information, title);
        else
            ui::MsgBox(QStringLiteral("Die Datenbank ist beschädigt:") + CRLF + path + CRLF + CRLF
                    + problems.mid(0, 10).join(CRLF),
                ui::style::Critical, title);
    } catch (const value::Error& e) {
        ui::MsgBox(QStringLiteral("Die Datenbank konnte nicht überprüft werden:") + CRLF + path + CRLF + CRLF
                + e.description(),
            ui::style::Critical, title);
    }
}

bool DatabaseMaintenance::compactAndReport(const QString& path, const QString& title)
{
    try {
        compact(path);
        return true;
    } catch (const value::Error& e) {
        ui::MsgBox(QStringLiteral("Die Datenbank konnte nicht komprimiert werden:") + CRLF + path + CRLF + CRLF
                + e.description(),
            ui::style::Critical, title);
        return false;
    }
}

} // namespace suite
