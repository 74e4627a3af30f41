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
// fields, the lowest ID of equals. Upgraded records themselves are never held.
//
// Only files that hold upgraded records pay for it: a file without any costs one look at an index
// per run; otherwise each open record is looked up by the indexes of the upgraded records.

#include "suite/store/SqliteStatement.h"

#include <QString>

#include <optional>

namespace suite {

class SqliteDb;

class EsrHold {
public:
    // The hold over the time-and-fee database attached to `db` as "rp"; none when it holds no upgraded
    // record.
    static std::optional<EsrHold> of(SqliteDb& db);

    // Why the open record of that ID is held, with the upgraded record it resembles; "" when it is not.
    QString reason(long id);

private:
    explicit EsrHold(SqliteDb& db);

    SqliteDb* m_db;
    SqliteStatement m_resembled;
};

} // namespace suite
