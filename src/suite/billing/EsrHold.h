#pragma once
// Which open ESR record a booking run of every open record holds.
//
// A record imported before the file was brought up to the bank's own values (Sent* Null, see
// ModuleSchema::checkFile: an "upgraded" record) may have been corrected since, so that the same bank
// file read again is not found as its duplicate. The upgrade kept the last day of those records
// (Setup.UpgradedUntil, B) and the day it ran (Setup.UpgradedOn, D). An open record of the bank's
// values, its day the credit date as the bank sent it (else the payment date), is held when
//   (a) its day is on or before B, or
//   (b) its day is on or before D and it equals an upgraded record of the same sign in all but one of
//       six fields: the key (system ID and ESR index), invoice number, client account (spaces around
//       and leading zeros aside, as a slip carries it), amount, payment date and credit date.
// A held record is named with the upgraded record it resembles most (PaymentResemblance: one that pays
// the invoice the bank sent, key and number, or equals the bank's transaction, amount and both dates;
// the most fields shared, then the nearest day and amount, one not named by an earlier record of the
// run, the lowest ID), else with the day B. Upgraded records themselves are never held.
//
// Cost: on a file without upgraded records one look at the Setup row per run; the query of the open
// records gets no column more. Otherwise it brings the bank's values, and only when a record may be
// held the hold passes once over the upgraded records that share the invoice or the transaction with
// one (found by their indexes): linear in those records, however many of them one held record
// resembles.

#include "suite/schema/PaymentResemblance.h"
#include "suite/schema/UpgradeDays.h"
#include "suite/store/SqliteStatement.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace suite {

class SqliteDb;

class EsrHold {
public:
    // What the run decides for an open record.
    struct Holding {
        bool held = false;
        std::int64_t resembled = 0; // the upgraded record it is named with; 0: none
    };

    // Over the time-and-fee database attached to `db` as "rp"; a run that is not `wanted` (a record
    // booked on its own) holds nothing.
    EsrHold(SqliteDb& db, bool wanted);

    bool active() const { return m_upgrade.has_value(); }
    // What a query over the open records, as `d`, adds after its own columns: whether the record may be
    // held, and the bank's values. Empty when the hold is not active.
    QString columns() const;
    // Takes an open record's row (the columns from `first` on), in the order of the run, when the hold
    // is active: the index of the candidate it is, -1 for a record that is never held.
    int consider(const SqliteStatement& row, int first);
    // After the last open record: the holding of each candidate, in the order they were taken (the
    // held ones named in that order).
    std::vector<Holding> decide();

    // Why the record is held.
    QString reason(const Holding& holding);

private:
    // Whether the open record `record` (an alias of BesrData) may be held, SQL.
    QString candidate(const QString& record) const;

    SqliteDb& m_db;
    std::optional<UpgradeDays> m_upgrade; // B and D
    QString m_boundary; // the reason naming B
    std::optional<SqliteStatement> m_resembled; // what the reason tells of the named record
    PaymentResemblance m_resemblance;
    std::vector<std::int64_t> m_days; // of each candidate
};

} // namespace suite
