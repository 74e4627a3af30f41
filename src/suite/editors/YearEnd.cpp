/*
 * Runs the two year-end steps of the open year. doDefinitive stamps the unposted book entries up
 * to a chosen date with a new definitive journal number and records that journal. execute finds or
 * creates the next year's file and registers the next year in the year files that are not closed,
 * setting this year to state 1. It then computes closing balances by account code and writes them
 * as the next year's opening and saved opening balances. yearPath places every year file beside
 * the open one, and each file is written in its own transaction.
 */
#include "suite/editors/YearEnd.h"

#include "platform/Clock.h"
#include "suite/dialogs/AskForm.h"
#include "suite/engine/BusinessYearList.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/FinanceYear.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "suite/store/StoredValues.h"
#include "ui/MessageBox.h"
#include "value/DayText.h"
#include "value/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>

namespace suite {

namespace {

using value::Currency;
using value::Date;

QString yearPath(const FinanceYear& year, const QString& baseName)
{
    // Example: an open file Books.fin with base name Books2 gives Books2.fin in the same
    // directory. The suffix always comes from the open year's file.
    const QFileInfo open(year.path());
    return open.dir().filePath(baseName + QLatin1Char('.') + open.suffix());
}

// Opening balance and own movements of every account that is no group, by code.
std::map<QString, FinanceYear::Sums> closingBalances(FinanceYear& year)
{
    // Each non-sum account starts at its opening balances. Movement sums are added per account ID,
    // and an ID first seen in Movements starts from zero.
    std::map<int, FinanceYear::Sums> byId;
    for (const AccountRecord& a : year.accounts())
        if (!a.isSum)
            byId[a.id] = {a.opening, a.openingFC};
    auto query = year.db().prepare(
        QStringLiteral("SELECT AccountID, SUM(Amount), SUM(FCAmount) FROM Movements GROUP BY AccountID"));
    while (query.step()) {
        // Entries are keyed by ID here; an ID that year.account does not know is dropped when the
        // map is rekeyed by code.
        FinanceYear::Sums& sums = byId[stored::longAt(query, 0)];
        sums.amount += stored::currencyAt(query, 1);
        sums.foreign += stored::currencyAt(query, 2);
    }
    // Keyed by code because the next year's accounts are matched by code, not by ID.
    std::map<QString, FinanceYear::Sums> byCode;
    for (const auto& [id, sums] : byId)
        if (const AccountRecord* a = year.account(id))
            byCode[a->code] = sums;
    return byCode;
}

// A copy of this year's file with its master data and chart, without bookings and without the
// accounts deleted at the closing, holding the new year.
void createYearFile(FinanceYear& year, const QString& path, int newYearId)
{
    // QFile::copy does not overwrite an existing file, so an existing path fails here with the
    // error below.
    if (!QFile::copy(year.path(), path))
        throw value::Error(value::err::PathFileAccessError,
            QStringLiteral("Die Datei des Folgejahres kann nicht angelegt werden: %1").arg(path));
    try {
        SqliteDb db(path);
        SqliteTransaction transaction(db);
        // Clears all bookings, clipboard entries, definitive journals and rate history. Accounts
        // flagged DeleteOnCloture are deleted, together with the accounts whose MasterID names one
        // of them.
        db.exec(QStringLiteral("DELETE FROM Movements; DELETE FROM BookEntries; DELETE FROM ClipboardEntries; "
                               "DELETE FROM DefinitiveJournals; DELETE FROM ForeinCurrencyHistories;"
                               "DELETE FROM Accounts WHERE DeleteOnCloture <> 0 OR MasterID IN "
                               "(SELECT ID FROM Accounts WHERE DeleteOnCloture <> 0);"));
        // Every Setup row now points to the new year's ID.
        db.prepare(QStringLiteral("UPDATE Setup SET BusinessYearID = ?")).bind(1, newYearId).run();
        auto periods = db.prepare(QStringLiteral("SELECT ID, DateFrom, DateTo FROM Periods"));
        auto shift = db.prepare(QStringLiteral("UPDATE Periods SET DateFrom = ?, DateTo = ? WHERE ID = ?"));
        // Periods are read into a list first and updated afterwards, so no update runs while the
        // select is still stepping over the same table.
        std::vector<std::tuple<int, Date, Date>> rows;
        while (periods.step())
            rows.emplace_back(stored::longAt(periods, 0), stored::dateAt(periods, 1), stored::dateAt(periods, 2));
        for (const auto& [id, from, to] : rows)
            shift.bind(1, stored::fromDate(Date::fromQDate(from.toQDate().addYears(1))))
                .bind(2, stored::fromDate(Date::fromQDate(to.toQDate().addYears(1))))
                .bind(3, id)
                .run();
        transaction.commit();
        // VACUUM runs after the commit because SQLite cannot vacuum inside a transaction; it
        // shrinks the file after the deletes.
        db.exec(QStringLiteral("VACUUM"));
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

// The year a file holds is closed (or archived): its file is never written again.
bool holdsClosedYear(const QString& path)
{
    // The file is opened read-only. A file with no Setup row, or with no matching BusinessYears
    // row, counts as state 0 and so is not closed.
    SqliteDb db(path, SqliteDb::Mode::ReadOnly);
    return db.scalarInt(QStringLiteral("SELECT COALESCE((SELECT y.State FROM Setup s JOIN BusinessYears y ON y.ID = "
                                       "s.BusinessYearID ORDER BY s.ID LIMIT 1), 0)"))
        >= 2;
}

void setYearRows(const QString& path, const BusinessYearList::Year& added, int closedYearId)
{
    SqliteDb db(path);
    SqliteTransaction transaction(db);
    // INSERT OR IGNORE leaves any existing row with that ID as it is, so a year that is already
    // listed is not added again.
    db.prepare(QStringLiteral("INSERT OR IGNORE INTO BusinessYears (ID, Beginn, Ende, dbname, State) "
                              "VALUES (?, ?, ?, ?, 0)"))
        .bind(1, added.id)
        .bind(2, stored::fromDate(added.begin))
        .bind(3, stored::fromDate(added.end))
        .bind(4, added.baseName)
        .run();
    // Raises the closed year to state 1 only from a lower state, so a year already at 2 or higher
    // is never set back.
    db.prepare(QStringLiteral("UPDATE BusinessYears SET State = 1 WHERE ID = ? AND State < 1"))
        .bind(1, closedYearId)
        .run();
    transaction.commit();
}

} // namespace

void YearEnd::doDefinitive(FinanceEngine& engine)
{
    const std::shared_ptr<FinanceYear> year = engine.year();
    // Fails before the dialog opens when the year cannot be changed.
    year->requireChangeable();
    DialogForm form(QStringLiteral("ClotureDoDefinitive"), QStringLiteral("Definitiv verbuchen"));
    form.add(QStringLiteral("DateTo"), QStringLiteral("Buchungen bis"), FieldKind::Date, year->end());
    if (!askForm(form, [](const DialogForm& f) {
            return f.value(QStringLiteral("DateTo")).hasValue() ? QString() : QStringLiteral("Geben Sie ein Datum an.");
        }))
        return;
    const Date last = form.value(QStringLiteral("DateTo")).dateValue().datePart();
    SqliteDb& db = year->db();
    auto pending = db.prepare(
        QStringLiteral("SELECT COUNT(*), MIN(Date), MAX(Date) FROM BookEntries WHERE Definitive IS NULL AND Date < ?"));
    // Adding one day to the serial takes in every booking of the last day, whatever its time.
    // Example: a last date at serial 45000 binds 45001, so an entry at 45000.5 is counted.
    pending.bind(1, last.serial() + 1.0);
    pending.step();
    if (pending.int64(0) == 0) {
        ui::MsgBox(QStringLiteral("Es gibt keine unverbuchten Buchungen bis %1.").arg(value::dayText(last)),
            ui::style::Information, form.caption());
        return;
    }
    // Read before reset, which ends the counting query ahead of the transaction.
    const Date first = stored::dateAt(pending, 1);
    const Date latest = stored::dateAt(pending, 2);
    pending.reset();
    int number = 0;
    {
        SqliteTransaction transaction(db);
        // Taken inside the transaction from both the journal table and the entries, so the number
        // is one higher than any number used in either.
        number = int(db.scalarInt(QStringLiteral("SELECT MAX(COALESCE((SELECT MAX(ID) FROM DefinitiveJournals), 0), "
                                                 "COALESCE((SELECT MAX(Definitive) FROM BookEntries), 0))")))
            + 1;
        // Uses the same cut-off as the count above.
        db.prepare(QStringLiteral("UPDATE BookEntries SET Definitive = ?1, DefinitiveJournal = ?1 "
                                  "WHERE Definitive IS NULL AND Date < ?2"))
            .bind(1, number)
            .bind(2, last.serial() + 1.0)
            .run();
        db.prepare(QStringLiteral(
                       "INSERT INTO DefinitiveJournals (ID, DateFrom, DateTo, Created, CreatedBy) VALUES (?,?,?,?,?)"))
            .bind(1, number)
            .bind(2, stored::fromDate(first))
            .bind(3, stored::fromDate(std::max(latest, last)))
            .bind(4, stored::fromDate(platform::clock().now()))
            .bindTextOrNull(5, year->userName())
            .run();
        transaction.commit();
    }
    // The engine is told only after the commit, once the posting is stored.
    engine.notifyDefinitiveDone(number);
}

void YearEnd::execute(FinanceEngine& engine)
{
    const std::shared_ptr<FinanceYear> year = engine.year();
    year->requireChangeable();
    QString retained;
    // Proposes the first class-1 account that is neither a sum nor a master and whose name
    // contains Gewinnvortrag in any letter case. The proposal stays empty when no account matches.
    for (const AccountRecord& a : year->accounts())
        if (retained.isEmpty() && a.accountClass == 1 && !a.isSum && !a.isMaster
            && a.name.contains(QStringLiteral("Gewinnvortrag"), Qt::CaseInsensitive))
            retained = a.code;
    DialogForm form(QStringLiteral("ClotureExecute"), QStringLiteral("Jahresabschluss"));
    form.add(QStringLiteral("RetainedEarnings"), QStringLiteral("Gewinnvortrag auf Konto"), FieldKind::Text, retained);
    const bool confirmed = askForm(form, [&year](const DialogForm& f) {
        // The typed code must name a class-1 account that is neither a sum nor a master; otherwise
        // the check returns the German message.
        const AccountRecord* a
            = year->accountByCode(f.value(QStringLiteral("RetainedEarnings")).stringValue().trimmed());
        if (!a || a->accountClass != 1 || a->isSum || a->isMaster)
            return QStringLiteral("Wählen Sie ein Bilanzkonto für den Gewinnvortrag.");
        return QString();
    });
    if (!confirmed)
        return;
    const QString retainedCode = form.value(QStringLiteral("RetainedEarnings")).stringValue().trimmed();

    // The next year: listed, or made now beside this one.
    const BusinessYearList years(*year);
    // The next year starts on the day after the date part of this year's end.
    const Date nextBegin(year->end().datePart().serial() + 1.0);
    BusinessYearList::Year next;
    int highestId = 0;
    QString thisBaseName;
    // One pass finds the highest year ID, the listed year that begins on that day, and this year's
    // base name.
    for (const BusinessYearList::Year& y : years.years()) {
        highestId = std::max(highestId, y.id);
        if (y.begin.datePart() == nextBegin)
            next = y;
        if (y.id == year->businessYearId())
            thisBaseName = y.baseName;
    }
    // The files of the other years learn of the next one, except those of closed years.
    QStringList yearFiles;
    // Years at state 2 or more in the list are left out; the loop further down also checks each
    // file's own Setup.
    for (const BusinessYearList::Year& y : years.years())
        if (y.state < 2)
            yearFiles.append(yearPath(*year, y.baseName));
    // A listed next year whose file exists and holds a closed year stops the closing before
    // anything is written.
    if (const QString listed = next.id ? yearPath(*year, next.baseName) : QString();
        QFileInfo::exists(listed) && holdsClosedYear(listed))
        throw value::Error(value::err::InvalidProcedureCall,
            QStringLiteral("Das Geschäftsjahr %1 ist abgeschlossen; die Schlusssalden können nicht übernommen werden.")
                .arg(nextBegin.year()));
    if (!next.id) {
        const QString thisYear = QString::number(year->begin().year());
        const QString nextYear = QString::number(nextBegin.year());
        // A new year takes the next free ID and runs for one calendar year less a day.
        next.id = highestId + 1;
        next.begin = nextBegin;
        next.end = Date::fromQDate(nextBegin.toQDate().addYears(1).addDays(-1));
        // Example: a base name holding the begin year's number N gets N+1 in its place; otherwise
        // a space and N+1 are appended.
        next.baseName = thisBaseName.contains(thisYear) ? QString(thisBaseName).replace(thisYear, nextYear)
                                                        : thisBaseName + QLatin1Char(' ') + nextYear;
        const QString path = yearPath(*year, next.baseName);
        // An existing file under the new name belongs to no listed year, so it is refused rather
        // than overwritten.
        if (QFileInfo::exists(path))
            throw value::Error(value::err::FileAlreadyExists,
                QStringLiteral("Die Datei des Folgejahres besteht schon, gehört aber nicht zu "
                               "diesem Mandanten: %1")
                    .arg(path));
        createYearFile(*year, path, next.id);
        yearFiles.append(path);
    }
    // This year's own file is skipped here and written last, below. Files that are missing, or
    // that hold a closed year, are passed over.
    for (const QString& file : yearFiles)
        if (QFileInfo::exists(file) && file != year->path() && !holdsClosedYear(file))
            setYearRows(file, next, year->businessYearId());
    setYearRows(year->path(), next, year->businessYearId());

    // The balances.
    const std::map<QString, FinanceYear::Sums> closing = closingBalances(*year);
    // The result is the sum of the closing amounts of this year's non-sum class-2 accounts.
    Currency result;
    for (const AccountRecord& a : year->accounts())
        if (!a.isSum && a.accountClass == 2)
            result += closing.count(a.code) ? closing.at(a.code).amount : Currency();
    FinanceYear nextYear(yearPath(*year, next.baseName));
    {
        SqliteDb& db = nextYear.db();
        SqliteTransaction transaction(db);
        auto write = db.prepare(
            QStringLiteral("UPDATE Accounts SET OpeningBalance = ?1, FCOpeningBalance = ?2, SavedOpeningBalance = ?1, "
                           "SavedFCOpeningBalance = ?2 WHERE ID = ?3"));
        // Every non-sum account of the next year is written. Class-1 accounts found by code take
        // this year's closing sums, and all others start at zero.
        for (const AccountRecord& a : nextYear.accounts()) {
            if (a.isSum)
                continue;
            FinanceYear::Sums sums;
            if (a.accountClass == 1 && closing.count(a.code))
                sums = closing.at(a.code);
            // Example: a result of -5000.00 and a retained-earnings account closing at -20000.00
            // give an opening of -25000.00. The foreign amount is not changed by the result.
            if (a.code == retainedCode)
                sums.amount += result;
            write.bind(1, stored::fromCurrency(sums.amount))
                .bind(2, stored::fromCurrency(sums.foreign))
                .bind(3, a.id)
                .run();
        }
        // Reload and refresh run before the commit, inside the transaction.
        nextYear.reload();
        nextYear.refreshStoredBalances();
        transaction.commit();
    }
    // The closed year is reloaded after the year rows have been written to its file.
    year->reload();
    ui::MsgBox(QStringLiteral("Die Eröffnungsbilanz des Geschäftsjahres %1 wurde aus den Schlusssalden übernommen.")
                   .arg(nextBegin.year()),
        ui::style::Information, form.caption());
}

} // namespace suite
