/*
 * Records a tax rate change in TaxHistories. It reads the tax's current values from Taxes and
 * finds the latest-starting history record. If that record starts on or after the change day, it
 * is rewritten in place. Otherwise the old rate's record is closed and a record for the new rate
 * is inserted. When no record holds the old rate, one is created for it first.
 */
#include "suite/editors/TaxHistory.h"

#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "value/DayText.h"

namespace suite {

void TaxHistory::rateChanged(SqliteDb& db, int taxId, double oldRate, QDate since, QDate yearBegin)
{
    auto tax = db.prepare(QStringLiteral("SELECT Name, Rate, AccountID FROM Taxes WHERE ID = ?"));
    tax.bind(1, taxId);
    // Comparing the rates is an exact comparison of doubles. A tax ID missing from Taxes also
    // writes nothing.
    if (!tax.step() || tax.real(1) == oldRate)
        return;
    const QString name = tax.text(0);
    const double rate = tax.real(1);
    const int accountId = tax.isNull(2) ? 0 : int(stored::longAt(tax, 2)); // 0: stored as Null
    const double sinceDay = stored::fromDate(value::Date::fromQDate(since));
    // The suffix names the day before the change, which is the last day the old rate held.
    const QString until = QStringLiteral(" (bis %1)").arg(value::dayText(since.addDays(-1)));

    // The record in force: the latest that started.
    auto current = db.prepare(QStringLiteral("SELECT ID, HistoryRate, DateFrom, IsNetAmount FROM TaxHistories "
                                             "WHERE TaxID = ? ORDER BY DateFrom DESC, ID DESC LIMIT 1"));
    current.bind(1, taxId);
    const bool found = current.step();
    const int currentId = found ? int(stored::longAt(current, 0)) : 0;
    const double currentFrom = found ? current.real(2) : 0.0;
    // With no history record yet, the records written below are marked as net amounts.
    const bool isNet = found ? stored::boolAt(current, 3) : true;
    const bool holdsOldRate = found && current.real(1) == oldRate;

    // This covers a record starting on the change day or later. Example: two changes on the same
    // day leave one record for that day, holding the last rate, while the old rate's record keeps
    // its suffix.
    if (found && currentFrom >= sinceDay) {
        // Changed again on the day its record started: that record takes the new rate.
        auto update = db.prepare(
            QStringLiteral("UPDATE TaxHistories SET HistoryRate = ?, Description = ?, HistoryAccountID = ? WHERE ID = ?"));
        update.bind(1, rate).bind(2, name);
        update.bindIdOrNull(3, accountId);
        update.bind(4, currentId).run();
        return;
    }
    // Appends the until suffix to the record in force instead of inserting a copy of it.
    if (holdsOldRate) {
        db.prepare(QStringLiteral("UPDATE TaxHistories SET Description = Description || ? WHERE ID = ?"))
            .bind(1, until)
            .bind(2, currentId)
            .run();
    }
    auto insert = db.prepare(QStringLiteral("INSERT INTO TaxHistories (TaxID, DateFrom, Description, HistoryRate, "
                                            "IsNetAmount, HistoryAccountID) VALUES (?, ?, ?, ?, ?, ?)"));
    if (!holdsOldRate) {
        // No record held the old rate: it stands from the year's begin (or the day before the change).
        const QDate from = yearBegin < since ? yearBegin : since.addDays(-1);
        insert.bind(1, taxId)
            .bind(2, stored::fromDate(value::Date::fromQDate(from)))
            .bind(3, name + until)
            .bind(4, oldRate)
            .bind(5, stored::fromBool(isNet));
        insert.bindIdOrNull(6, accountId);
        insert.run();
        // reset lets the same prepared statement run the second insert below.
        insert.reset();
    }
    // The new rate's record starts on the change day with the plain name, without the until
    // suffix, and keeps the previous IsNetAmount.
    insert.bind(1, taxId).bind(2, sinceDay).bind(3, name).bind(4, rate).bind(5, stored::fromBool(isNet));
    insert.bindIdOrNull(6, accountId);
    insert.run();
}

} // namespace suite
