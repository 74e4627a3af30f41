#pragma once
// Keeps the history of a tax code when its rate changes: the record that held the old rate ends the
// day before the change (its description says until when), and a record of the new rate starts on
// the day of the change. The sheet of tax codes shows each record with its own rate.

#include <QDate>

namespace suite {

class SqliteDb;

class TaxHistory {
public:
    // The tax `taxId` now holds its new rate, name and account in Taxes; `oldRate` (percent) was in
    // force until the day before `since`. Writes nothing when the rates are equal.
    static void rateChanged(SqliteDb& db, int taxId, double oldRate, QDate since, QDate yearBegin);
};

} // namespace suite
