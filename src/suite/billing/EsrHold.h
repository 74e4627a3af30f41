#pragma once
// Which open ESR record a booking run of every open record holds.
//
// A record imported before the file was brought up to the bank's own values (Sent* Null, see
// ModuleSchema::checkFile) may have been corrected since, so that the same bank file read again is not
// found as its duplicate. An open record of the bank's values is held when such an upgraded record of
// the same sign (a reversal is no copy of a payment) pays the invoice the bank sent (system ID, ESR
// index, invoice number) or equals what the bank's transaction is (amount, payment and credit date),
// and is not equal to it in all of these and the account (an exact repeat is a repeat: the import
// skips it). The held record is named with the upgraded one it matches on the most of those seven
// fields, the lowest ID of equals. A record that its import marked held (BesrData.HeldFor, see
// EsrKnownFile: its file came again) is held for the marked record too, if that one is closer. The reason
// names the upgraded record with the invoice it pays (EsrInvoiceRule). Upgraded records themselves are
// never held.
//
// Only files that hold upgraded records pay for it: on a file without any the hold costs one look at
// an index per run and adds nothing to the query of the open records; otherwise that query looks the
// candidates of each open record up by the indexes of the upgraded records.

#include <QString>

#include <cstdint>

namespace suite {

class SqliteDb;
class SqliteStatement;

class EsrHold {
public:
    // The upgraded record an open one resembles most so far.
    struct Resembled {
        std::int64_t id = 0; // 0: none
        std::int64_t matched = 0; // fields shared
    };

    // Over the time-and-fee database attached to `db` as "rp"; a run that is not `wanted` (a record
    // booked on its own) holds nothing.
    EsrHold(SqliteDb& db, bool wanted);

    bool active() const { return m_active; }
    // What a query over the open records, as `d`, adds: Columns columns after its own, and the joins
    // finding the candidates (an open record then comes in a row for each pair of them). Empty when
    // the hold is not active.
    static constexpr int Columns = 6;
    QString columns() const;
    QString joins() const;
    // Takes the candidates of a row, in the columns from `first` on, into `best`.
    static void consider(const SqliteStatement& row, int first, Resembled& best);

    // Why a record that resembles the upgraded record of that ID is held.
    QString reason(std::int64_t upgradedId) const;

private:
    SqliteDb& m_db;
    bool m_active = false;
};

} // namespace suite
