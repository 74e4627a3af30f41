#pragma once
// Which open ESR record a booking run of every open record holds.
//
// A record imported before the file was brought up to the bank's own values (Sent* Null, see
// ModuleSchema::checkFile) may have been corrected since, so that the same bank file read again is not
// found as its duplicate. The upgrade kept the last credit day of those records (Setup.UpgradedUntil,
// ModuleSchema::upgradedUntil): an open record of the bank's values credited on or before that day (as
// the bank sent it) may be such a payment again and is held; one credited after it never is. A held
// record is named with the upgraded record of the same sign (a reversal is no copy of a payment) that
// it resembles most, where one pays the invoice the bank sent (system ID, ESR index, invoice number)
// or equals what the bank's transaction is (amount, payment and credit date): the one that matches on
// the most of those seven fields and the account; of equals the one no earlier record of the run
// named, then the lowest ID, so that two held copies of two equal records name one each. Without
// one, the reason names the day. Upgraded records themselves are never held.
//
// Only files that hold upgraded records pay for it: on a file without any the hold costs one look at
// the Setup row per run and adds nothing to the query of the open records; otherwise that query looks
// the candidates of each held record up by the indexes of the upgraded records.

#include "suite/store/SqliteStatement.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>

namespace suite {

class SqliteDb;

class EsrHold {
public:
    // What the run's query found for an open record.
    struct Holding {
        bool held = false;
        std::int64_t resembled = 0; // the upgraded record it names; 0: none
        std::int64_t matched = -1; // fields shared with it
        bool taken = false; // an earlier held record of the run names it
    };

    // Over the time-and-fee database attached to `db` as "rp"; a run that is not `wanted` (a record
    // booked on its own) holds nothing.
    EsrHold(SqliteDb& db, bool wanted);

    bool active() const { return m_until.has_value(); }
    // What a query over the open records, as `d`, adds: Columns columns after its own, and the join
    // finding the candidates (a held record then comes in a row for each of them, one after the
    // other). Empty when the hold is not active.
    static constexpr int Columns = 3;
    QString columns() const;
    QString joins() const;
    // Takes a row of a record, in the columns from `first` on, into its `holding`.
    void consider(const SqliteStatement& row, int first, Holding& holding) const;
    // After the last row of a record, in the order of the run: the upgraded record it names is taken.
    void settle(const Holding& holding);

    // Why the record is held.
    QString reason(const Holding& holding);

private:
    std::optional<double> m_until; // the last day of the upgraded records
    QString m_held; // the condition on the open record `d`
    QString m_boundary; // the reason naming that day
    std::optional<SqliteStatement> m_resembled; // what the reason tells of the named record
    QSet<std::int64_t> m_taken;
};

} // namespace suite
