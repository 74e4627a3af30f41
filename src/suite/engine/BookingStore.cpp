/*
 * Loads, checks, stores and deletes the bookings of the open year and keeps the accounts' stored
 * balances in step. save and remove each work inside one transaction. They gather per-account
 * differences in a map (old movements subtracted, new ones added), rewrite the rows, and pass the
 * map to addToStoredBalances before they commit. validate holds all the checks of save, including
 * the closed-period check through definitivePeriodOf.
 */
#include "suite/engine/BookingStore.h"

#include "platform/Clock.h"
#include "suite/engine/AmountRules.h"
#include "suite/engine/FinanceYear.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "suite/store/StoredValues.h"
#include "value/Conversions.h"
#include "value/DayText.h"
#include "value/Error.h"

#include <map>

namespace suite {

namespace {

[[noreturn]] void refuse(const QString& text)
{
    throw value::Error(value::err::InvalidProcedureCall, text);
}

void requireBookable(const FinanceYear& year, int id)
{
    const AccountRecord* a = year.account(id);
    if (!a)
        refuse(QStringLiteral("Das Konto mit der ID %1 besteht nicht.").arg(id));
    // The account is checked for existence first, before its flags are read. Sum and master
    // accounts are refused.
    if (a->isSum || a->isMaster)
        refuse(QStringLiteral("Auf das Sammelkonto %1 %2 kann nicht gebucht werden.").arg(a->code, a->name));
}

} // namespace

std::optional<BookingStore::DefinitivePeriod> BookingStore::definitivePeriodOf(value::Date date) const
{
    // Each definitive run posts every booking up to its last date: the journal's period runs from the
    // day after the one before it (the year's first day for the first) to its last date.
    const value::Date day = date.datePart();
    auto journals = m_year.db().prepare(QStringLiteral(
        "SELECT ID, DateFrom, DateTo FROM DefinitiveJournals WHERE DateTo IS NOT NULL ORDER BY DateTo, ID"));
    // Journals are walked in order of their last date, and begin carries the day after the
    // previous one. Take a year from 1 Jan with journals ending 31 Mar and 30 Jun. For 15 Apr the
    // first journal is passed, begin becomes 1 Apr, and the second returns its ID with 1 Apr to 30
    // Jun.
    value::Date begin = m_year.begin().datePart();
    while (journals.step()) {
        const value::Date to = stored::dateAt(journals, 2).datePart();
        // A stored DateFrom earlier than the running start widens the period back to it. A NULL
        // DateFrom uses the running start.
        value::Date from = journals.isNull(1) ? begin : std::min(begin, stored::dateAt(journals, 1).datePart());
        if (day <= to)
            return DefinitivePeriod {stored::longAt(journals, 0), from, to};
        begin = value::Date(to.serial() + 1.0);
    }
    // A day after the last journal's end, or a year without ended journals, leaves the day open.
    return std::nullopt;
}

void BookingStore::requireOpenPeriod(value::Date date) const
{
    if (const std::optional<DefinitivePeriod> period = definitivePeriodOf(date))
        refuse(QStringLiteral("Das Datum %1 liegt im definitiven Journal %2 (%3 - %4) und kann nicht mehr gebucht "
                              "werden.")
                   .arg(value::dayText(date.datePart()))
                   .arg(period->journal)
                   .arg(value::dayText(period->from), value::dayText(period->to)));
}

std::optional<BookingData> BookingStore::load(int id) const
{
    SqliteDb& db = m_year.db();
    auto entry = db.prepare(QStringLiteral(
        "SELECT Date, DocumentID, JournalID, Reference, Valuta, Kind, Tag, Tags, Definitive FROM BookEntries "
        "WHERE ID = ?"));
    entry.bind(1, id);
    if (!entry.step())
        return std::nullopt;
    BookingData b;
    b.id = id;
    b.date = stored::dateAt(entry, 0);
    if (!entry.isNull(1))
        b.documentId = stored::longAt(entry, 1);
    b.journalId = stored::longAt(entry, 2);
    b.reference = entry.text(3);
    if (!entry.isNull(4))
        b.valuta = stored::dateAt(entry, 4);
    b.kind = stored::longAt(entry, 5);
    b.tag = entry.text(6);
    b.tags = entry.text(7);
    if (!entry.isNull(8))
        b.definitive = stored::longAt(entry, 8);
    auto moves = db.prepare(QStringLiteral(
        "SELECT AccountID, BalancingAccountID, Amount, FCAmount, Text, TaxID FROM Movements WHERE EntryID = ? "
        "ORDER BY ID"));
    moves.bind(1, id);
    // Movements come back in ID order, the order in which save inserts them.
    while (moves.step())
        b.movements.push_back({stored::longAt(moves, 0), stored::longAt(moves, 1), stored::currencyAt(moves, 2),
            stored::currencyAt(moves, 3), moves.text(4), stored::longAt(moves, 5)});
    return b;
}

void BookingStore::remove(int id)
{
    m_year.requireChangeable();
    SqliteDb& db = m_year.db();
    SqliteTransaction transaction(db);
    // The booking is read inside the transaction. A refusal throws before commit, and the
    // interface promises that nothing changes then.
    const std::optional<BookingData> old = load(id);
    if (!old)
        refuse(QStringLiteral("Die Buchung %1 besteht nicht.").arg(id));
    if (old->definitive)
        refuse(QStringLiteral("Die Buchung %1 ist definitiv verbucht und kann nicht gelöscht werden.").arg(id));
    // Each movement is taken off its own account. Several movements on one account add up in one
    // map entry.
    std::map<int, FinanceYear::Sums> changes;
    for (const MovementData& m : old->movements) {
        changes[m.accountId].amount -= m.amount;
        changes[m.accountId].foreign -= m.fcAmount;
    }
    db.prepare(QStringLiteral("DELETE FROM Movements WHERE EntryID = ?")).bind(1, id).run();
    db.prepare(QStringLiteral("DELETE FROM BookEntries WHERE ID = ?")).bind(1, id).run();
    m_year.addToStoredBalances(changes);
    transaction.commit();
}

int BookingStore::nextDocumentNumber() const
{
    // COALESCE lets a year without documents start at 1.
    return int(m_year.db().scalarInt(QStringLiteral("SELECT COALESCE(MAX(DocumentID), 0) FROM BookEntries"))) + 1;
}

void BookingStore::validate(const BookingData& b) const
{
    m_year.requireChangeable();
    if (b.movements.size() < 2)
        refuse(QStringLiteral("Eine Buchung braucht mindestens zwei Bewegungen."));
    value::Currency total;
    for (const MovementData& m : b.movements) {
        // The total is checked for overflow at each step. A balanced booking sums to exactly zero,
        // for example 100.00, -60.00, -40.00.
        const std::optional<value::Currency> sum = checkedSum(total, m.amount);
        if (!sum)
            refuse(QStringLiteral("Die Summe der Bewegungen ist grösser, als die Buchhaltung fassen kann (Überlauf)."));
        total = *sum;
    }
    if (!total.isZero())
        refuse(QStringLiteral("Die Buchung ist nicht ausgeglichen (Differenz %1).").arg(total.toInvariantString()));
    const value::Date day = b.date.datePart();
    // Only the day counts, so a time on the year's last day still passes.
    if (day < m_year.begin().datePart() || day > m_year.end().datePart())
        refuse(QStringLiteral("Das Datum %1 liegt nicht im Geschäftsjahr.").arg(value::CStr(value::Variant(day))));
    for (const MovementData& m : b.movements) {
        requireBookable(m_year, m.accountId);
        // A counter account only has to exist. Unlike the movement's own account, it may be a sum
        // or master account.
        if (m.balancingId && !m_year.account(m.balancingId))
            refuse(QStringLiteral("Das Gegenkonto mit der ID %1 besteht nicht.").arg(m.balancingId));
    }
    requireOpenPeriod(day);
}

int BookingStore::save(const BookingData& b)
{
    validate(b);
    SqliteDb& db = m_year.db();
    // One timestamp serves the whole save.
    const double now = stored::fromDate(platform::clock().now());
    std::map<int, FinanceYear::Sums> changes;
    SqliteTransaction transaction(db);
    int id = b.id;
    // A stored booking is replaced in place: its old movements are subtracted and deleted, and the
    // new ones are then inserted as for a new booking.
    if (id) {
        const std::optional<BookingData> old = load(id);
        if (!old)
            refuse(QStringLiteral("Die Buchung %1 besteht nicht.").arg(id));
        if (old->definitive)
            refuse(
                QStringLiteral("Die Buchung %1 ist definitiv verbucht und kann nicht mehr geändert werden.").arg(id));
        for (const MovementData& m : old->movements) {
            changes[m.accountId].amount -= m.amount;
            changes[m.accountId].foreign -= m.fcAmount;
        }
        db.prepare(QStringLiteral("DELETE FROM Movements WHERE EntryID = ?")).bind(1, id).run();
    }
    // Both statements use numbered parameters, so the bindings below serve either one. The update
    // has no ?7, so Tag is written only on insert, and an existing booking keeps its stored Tag.
    // Insert fills CreatedBy/CreatedAt; update fills ChangedBy/ChangedAt.
    auto entry = db.prepare(
        id ? QStringLiteral("UPDATE BookEntries SET Date = ?1, DocumentID = ?2, JournalID = ?3, Reference = ?4, "
                            "Valuta = ?5, Kind = ?6, Tags = ?8, ChangedBy = ?9, ChangedAt = ?10 WHERE ID = ?11")
           : QStringLiteral("INSERT INTO BookEntries (Date, DocumentID, JournalID, Reference, Valuta, Kind, Tag, Tags, "
                            "CreatedBy, CreatedAt) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"));
    entry.bind(1, stored::fromDate(b.date));
    if (b.documentId)
        entry.bind(2, *b.documentId);
    else
        entry.bindNull(2);
    entry.bind(3, b.journalId).bindTextOrNull(4, b.reference);
    if (b.valuta)
        entry.bind(5, stored::fromDate(*b.valuta));
    else
        entry.bindNull(5);
    entry.bind(6, b.kind).bindTextOrNull(8, b.tags).bindTextOrNull(9, m_year.userName()).bind(10, now);
    if (id)
        entry.bind(11, id);
    else
        entry.bindTextOrNull(7, b.tag);
    entry.run();
    // The new row's ID is needed as EntryID for the movements inserted next.
    if (!id)
        id = int(db.lastInsertId());
    auto insert = db.prepare(
        QStringLiteral("INSERT INTO Movements (EntryID, AccountID, BalancingAccountID, Amount, FCAmount, Text, TaxID) "
                       "VALUES (?,?,?,?,?,?,?)"));
    for (const MovementData& m : b.movements) {
        insert.bind(1, id).bind(2, m.accountId).bindIdOrNull(3, m.balancingId);
        insert.bind(4, stored::fromCurrency(m.amount)).bind(5, stored::fromCurrency(m.fcAmount));
        insert.bindTextOrNull(6, m.text).bindIdOrNull(7, m.taxId).run();
        // New amounts are added on top of any subtraction of old ones, so an account with
        // unchanged movements nets to zero.
        changes[m.accountId].amount += m.amount;
        changes[m.accountId].foreign += m.fcAmount;
    }
    try {
        m_year.addToStoredBalances(changes);
    } catch (const value::Error& e) {
        // Only an overflow gets the booking-specific text. Other errors pass on as raised, and in
        // every case the throw skips the commit.
        if (e.number() != value::err::Overflow)
            throw;
        throw value::Error(value::err::Overflow,
            QStringLiteral("Der Saldo eines Kontos würde grösser, als die Buchhaltung fassen kann (Überlauf); die "
                           "Buchung wurde nicht gespeichert."));
    }
    transaction.commit();
    return id;
}

} // namespace suite
