/*
 * Copies existing bookings of the open year into ClipboardEntries as debit/credit pairs. Add first
 * loads every listed booking, so a bad or unknown ID throws before anything is written. It then
 * writes the pairs of all the bookings inside one transaction.
 */
#include "suite/dialogs/EntryClipboardTags.h"

#include "suite/engine/BookingStore.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/FinanceYear.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "suite/store/StoredValues.h"
#include "value/Error.h"

namespace suite {

namespace {

struct ClipboardPair {
    int debit = 0;
    int credit = 0;
    value::Currency amount;
    QString text;
};

// The debit/credit pairs of a booking: the movements that name their counter account, each from
// the side it stands on; when every movement names one, the debit movements alone (the credit ones
// repeat them).
std::vector<ClipboardPair> pairsOf(const BookingData& booking)
{
    // A booking counts as split when any movement has no counter account (balancingId 0).
    bool split = false;
    for (const MovementData& m : booking.movements)
        split = split || m.balancingId == 0;
    std::vector<ClipboardPair> pairs;
    for (const MovementData& m : booking.movements) {
        // Skipped here are movements without a counter account, zero amounts, and, in an unsplit
        // booking, the negative side that mirrors a positive one. For example, +50 on 1000 against
        // 3000 plus -50 on 3000 against 1000 gives one pair: debit 1000, credit 3000, 50.
        if (m.balancingId == 0 || (!split && (m.amount < value::Currency())) || m.amount.isZero())
            continue;
        // A negative movement is turned around so the stored amount is positive, with its counter
        // account as the debit.
        if ((m.amount < value::Currency()))
            pairs.push_back({m.balancingId, m.accountId, -m.amount, m.text});
        else
            pairs.push_back({m.accountId, m.balancingId, m.amount, m.text});
    }
    return pairs;
}

} // namespace

void EntryClipboardTags::Add(const QString& idList)
{
    const std::shared_ptr<FinanceYear> year = m_engine->year();
    year->requireOpen();
    BookingStore store(*year);
    std::vector<BookingData> bookings;
    // Empty items, as in "17,,12", are dropped; a repeated ID loads and adds that booking twice.
    for (const QString& item : idList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = item.trimmed().toInt(&ok);
        if (!ok)
            throw value::Error(value::err::TypeMismatch);
        std::optional<BookingData> booking = store.load(id);
        if (!booking)
            throw value::Error(
                value::err::InvalidProcedureCall, QStringLiteral("Die Buchung %1 besteht nicht.").arg(id));
        bookings.push_back(std::move(*booking));
    }
    SqliteDb& db = year->db();
    SqliteTransaction transaction(db);
    auto insert = db.prepare(QStringLiteral("INSERT INTO ClipboardEntries (EntryDate, DebitAccountID, "
                                            "CreditAccountID, EntryAmount, EntryText) VALUES (?,?,?,?,?)"));
    for (const BookingData& booking : bookings)
        for (const ClipboardPair& pair : pairsOf(booking)) {
            insert.bind(1, stored::fromDate(booking.date)).bind(2, pair.debit).bind(3, pair.credit);
            insert.bind(4, stored::fromCurrency(pair.amount)).bindTextOrNull(5, pair.text).run();
        }
    transaction.commit();
}

} // namespace suite
